#pragma once

#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The busy spinner ("100_Common_Prefab/Loading_Rotation_UI_Panel"): the hub
// makes it when a wait starts and destroys it when the wait ends.
class LOADING_ROTATION_Panel_Script : public engine::Component {
  public:
    // Degrees per second about the screen's axis: half a turn, clockwise.
    static constexpr float Turn_Speed = -180.0f;

    void Panel_Destroy();
    void Panel_View_SetAsLastSibling();

    engine::Ref<engine::GameObject> Icon_Loading;

  protected:
    void Update() override;
};
