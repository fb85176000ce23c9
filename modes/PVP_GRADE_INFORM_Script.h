#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

// The tier table: one row per grade of the ladder with what it needs and pays.
// "Exit_Button" or the back key closes it.
class PVP_GRADE_INFORM_Script : public Button_Relay_Panel {
  public:
    static constexpr const char* kRowTemplate = "6_PVP_Prefab/PVP_Grade_Reward_List";

    void UI_Init();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    engine::Ref<engine::GameObject> Scroll_Position;

  protected:
    void Update() override;
};
