#pragma once

#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class MAINMENU_Script;

// The guided first run's overlay, kept by the hub: one page at a time. On the
// menu's pages its "Next_Button" presses the menu's own controls, through the
// same handlers as a touch, so the menu's own state guards still apply.
class TUTORIAL_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int kPages = 17;
    // The coin the skill page hands out for the first gear upgrade.
    static constexpr int kGearCoin = 500;

    std::vector<engine::Ref<engine::GameObject>> Panel_OJ;
    engine::Ref<MAINMENU_Script> MainMenu_Script;
    engine::Ref<engine::GameObject> GamePlay_Script;
    int Tutorial_Index = 0;

    void Tutorial_Panel_Index(int page);
    void Panel_View(bool show);
    void Panel_View_SetAsLastSibling();
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Awake() override;

  private:
    void Menu_Press(const std::string& control);
    void Gear_Upgrade_Press();
};
