/*
 * Turns the dialog's two buttons into calls on the mission driver: one leaves for the main menu,
 * the other closes the dialog and resumes play. Without a driver the dialog still hides.
 */
#include "gameplay/PVP_Surrender_Script.h"

#include "engine/input/Input.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"

GRIMHOLD_COMPONENT(PVP_Surrender_Script, "PVP_Surrender_Script", (void)t)

void PVP_Surrender_Script::Awake() {
    if (engine::GameObject* driver = engine::GameObject::Find(Mission_Names::GamePlay_Script_OJ))
        GamePlay_Script = engine::Ref(driver->GetComponent<GAMEPLAY_Script>());
}

void PVP_Surrender_Script::Update() {
    // Escape takes the same path as the return button.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Button_Up_Event("btn_return");
}

void PVP_Surrender_Script::Button_Down_Event(const std::string&) {}

void PVP_Surrender_Script::Button_Up_Event(const std::string& name) {
    // A press that arrives after the return button has destroyed the dialog must not reach the
    // driver again.
    if (gameObject().destroyPending()) return;
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (name == "btn_exit") {
        Panel_View(false);
        if (driver) driver->MainMenu_Move_Button_Event();
    } else if (name == "btn_return") {
        Panel_View(false);
        engine::Destroy(&gameObject());
        if (driver) driver->PlayBack_Button_Event();
    }
}
