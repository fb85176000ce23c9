/*
 * Places the skill panel from the main menu's prefab, connects its gear menu to the menu that
 * opened it, and closes it again. Skill_UI_Panel is the way in: it loads the panel, then runs
 * UI_Init, which stores the exit callback. ESC and the exit button share one path through
 * Button_Up_Event.
 */
#include "frontend/SKILL_UI_Script.h"

#include <utility>

#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/Frontend_Names.h"
#include "frontend/GEAR_MENU_UI_Script.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"

GRIMHOLD_COMPONENT(SKILL_UI_Script, "SKILL_UI_Script",
                   t.Field("Gear_Menu_UI_Script", &SKILL_UI_Script::Gear_Menu_UI_Script)
                       .Field("Top_UI_Script", &SKILL_UI_Script::Top_UI_Script))

SKILL_UI_Script* SKILL_UI_Script::Skill_UI_Panel(MAINMENU_Script* menu, Delegate_Void callback) {
    engine::GameObject* panel =
        Link_Script::i()->Prefab_Load(Frontend_Names::MainMenu_Prefab, "SKILL_UI_Panel");
    SKILL_UI_Script* skill = panel ? panel->GetComponent<SKILL_UI_Script>() : nullptr;
    // Covers both a prefab that did not load and one without this component. The callback is then
    // dropped unused, so callers must test for nullptr.
    if (!skill) {
        engine::Log::Error("Skill_UI_Panel: the skill panel could not be placed");
        return nullptr;
    }
    skill->UI_Init(menu, std::move(callback));
    return skill;
}

void SKILL_UI_Script::UI_Init(MAINMENU_Script* menu, Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
    // A null menu is accepted and passed on together with a null top bar.
    if (GEAR_MENU_UI_Script* gear = Gear_Menu_UI_Script.Get())
        gear->Gear_Menu_UI_Init(GEAR_UI_KIND::MAIN_MENU, menu,
                                menu ? menu->MainMenu_Top_UI_Script.Get() : nullptr);
    if (MAINMENU_Top_UI_Script* top = Top_UI_Script.Get()) top->AD_Continue_Free_Button_View(false);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void SKILL_UI_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("Exit_Button");
}

void SKILL_UI_Script::Button_Down_Event(const std::string&) {}

void SKILL_UI_Script::Button_Up_Event(const std::string& name) {
    // Closing lets only the first exit through, so the callback runs at most once.
    if (name != "Exit_Button" || Closing) return;
    Closing = true;
    engine::Destroy(&gameObject());
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
