/*
 * Shows one tutorial page at a time and, on the main menu, turns a press of "Next_Button" into the
 * menu action that page teaches. Awake fills either the menu reference or the mission reference,
 * and the button handler uses that to tell the two scenes apart. Tutorial_Index selects the
 * action; most actions forward a control name to the menu screen or its skill panel and then turn
 * the page or hide the overlay.
 */
#include "frontend/TUTORIAL_UI_Script.h"

#include "core/Link_Script.h"
#include "core/Scene_Object_Names.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "frontend/Frontend_Names.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/MAINMENU_UI_Script.h"

GRIMHOLD_COMPONENT(TUTORIAL_UI_Script, "TUTORIAL_UI_Script",
                   t.Field("Panel_OJ", &TUTORIAL_UI_Script::Panel_OJ))

namespace {

// The menu's skill panel and the gear menu inside it, by their template and type names.
constexpr const char* kSkillPanel = "SKILL_UI_Panel";
constexpr const char* kGearMenuType = "GEAR_MENU_UI_Script";
constexpr const char* kPress = "Button_Up_Event";

}  // namespace

void TUTORIAL_UI_Script::Awake() {
    if (engine::SceneManager::Current().activeSceneName() == Frontend_Names::MainMenu_Scene) {
        if (engine::GameObject* menu = engine::GameObject::Find(Scene_Object_Names::MainMenu_Script_OJ))
            MainMenu_Script = menu->GetComponent<MAINMENU_Script>();
    } else {
        // Being set is what marks a mission for Button_Up_Event; in the menu scene it stays empty.
        GamePlay_Script = engine::GameObject::Find(Scene_Object_Names::GamePlay_Script_OJ);
    }
}

void TUTORIAL_UI_Script::Tutorial_Panel_Index(int page) {
    Tutorial_Index = page;
    // A page outside the list hides all of them, while Tutorial_Index still keeps the number.
    for (int i = 0; i < static_cast<int>(Panel_OJ.size()); ++i)
        if (engine::GameObject* o = Panel_OJ[i].Get()) o->SetActive(i == page);
}

void TUTORIAL_UI_Script::Panel_View(bool show) {
    gameObject().SetActive(show);
}

void TUTORIAL_UI_Script::Panel_View_SetAsLastSibling() {
    transform().SetAsLastSibling();
}

void TUTORIAL_UI_Script::Button_Down_Event(const std::string&) {}

void TUTORIAL_UI_Script::Button_Up_Event(const std::string& name) {
    if (name != "Next_Button") return;
    // In a mission the driver turns the pages on its own clock; a page moved on
    // from here would never be timed again and the mission would stay empty.
    if (GamePlay_Script.Get()) return;
    Link_Script* hub = Link_Script::i();
    // Pages without a case ignore the button, so on the menu they stay until other code turns
    // them.
    switch (Tutorial_Index) {
        case 0:
            Panel_View(false);
            Menu_Press("Stage_Button");
            break;
        case 1:
            // The overlay stays until the scene changes.
            if (MAINMENU_Script* menu = MainMenu_Script.Get())
                MAINMENU_UI_Script::First_Open_Stage_Start(*menu);
            break;
        case 5:
            Menu_Press("Skill_Button");
            Tutorial_Panel_Index(6);
            // Raised after the press, so a sibling panel that the press brings forward does not
            // end up over the overlay.
            Panel_View_SetAsLastSibling();
            break;
        case 6:
            // Unsaved on purpose: the gear upgrade of the next page spends it and saves.
            hub->User_Coin += kGearCoin;
            // Turning the page also keeps a second press from paying the coin again.
            Tutorial_Panel_Index(7);
            break;
        case 7:
            // A first gear already above level 0 skips the upgrade, so going on does not buy a
            // second level.
            if (hub->User_Gear_Level[0] == 0) Gear_Upgrade_Press();
            if (engine::GameObject* skill = engine::GameObject::Find(kSkillPanel))
                skill->SendMessage(kPress, engine::MessageArg(std::string("Exit_Button")));
            else
                engine::Log::Warning("Tutorial: no open skill panel to close");
            Tutorial_Panel_Index(8);
            break;
        case 8:
            Menu_Press("Weapon_Button");
            Panel_View(false);
            break;
        default:
            break;
    }
}

// A missing menu or screen is logged and nothing is pressed, but the caller carries on and still
// turns its page.
void TUTORIAL_UI_Script::Menu_Press(const std::string& control) {
    MAINMENU_Script* menu = MainMenu_Script.Get();
    MAINMENU_UI_Script* screen = menu ? menu->MainMenu_UI_Script.Get() : nullptr;
    if (!screen) {
        engine::Log::Warning("Tutorial: no menu screen to press \"" + control + "\" on");
        return;
    }
    screen->Button_Up_Event(control);
}

// Finds the gear menu by its type name among the skill panel's components and presses the first
// match; with no match it logs a warning.
void TUTORIAL_UI_Script::Gear_Upgrade_Press() {
    engine::GameObject* skill = engine::GameObject::Find(kSkillPanel);
    if (skill)
        for (engine::Component* part : skill->GetComponentsInChildren<engine::Component>())
            if (part->TypeName() == kGearMenuType) {
                part->gameObject().SendMessage(kPress, engine::MessageArg(std::string("Upgrade_Button")));
                return;
            }
    engine::Log::Warning("Tutorial: no gear menu open for the first upgrade");
}
