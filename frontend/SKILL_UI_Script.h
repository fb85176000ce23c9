#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/Ref.h"

class GEAR_MENU_UI_Script;
class MAINMENU_Script;
class MAINMENU_Top_UI_Script;

// The main menu's skill panel: the host of the gear menu, with its own top bar.
class SKILL_UI_Script : public Button_Relay_Panel {
  public:
    engine::Ref<GEAR_MENU_UI_Script> Gear_Menu_UI_Script;
    engine::Ref<MAINMENU_Top_UI_Script> Top_UI_Script;

    // Places "0_MainMenu_Prefab/SKILL_UI_Panel" and starts it; nullptr (logged)
    // when the template cannot be placed.
    static SKILL_UI_Script* Skill_UI_Panel(MAINMENU_Script* menu, Delegate_Void callback);

    void UI_Init(MAINMENU_Script* menu, Delegate_Void callback);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;

  private:
    Delegate_Void UI_Exit_Del;
    bool Closing = false;
};
