#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The main-menu scene's turntable of survival weapon models, shown by the
// survival-defence lobby and the armoury. Each model's object is named with the
// decimal index of the weapon it shows.
class SURVIVAL_WEAPON_OJ_Script : public engine::Component {
  public:
    static constexpr float Turn_Degrees_Per_Second = 30.0f;

    // Hides every model and shows the one named with the index (none when no name matches).
    void Weapon_OJ_View(int index);

    engine::Ref<engine::GameObject> Rotate_OJ;
    std::vector<engine::Ref<engine::GameObject>> Weapon_OJ;

  protected:
    void Update() override;
};
