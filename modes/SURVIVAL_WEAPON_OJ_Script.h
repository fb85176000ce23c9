#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The main-menu scene's turntable of survival weapon models: it turns
// Rotate_OJ and shows the one model named after the weapon index.
class SURVIVAL_WEAPON_OJ_Script : public engine::Component {
  public:
    static constexpr float Turn_Speed = 30.0f;

    // Hides every model and shows the one named with the decimal index.
    void Weapon_OJ_View(int index);

    engine::Ref<engine::GameObject> Rotate_OJ;
    std::vector<engine::Ref<engine::GameObject>> Weapon_OJ;

  protected:
    void Update() override;
};
