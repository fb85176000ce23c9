/*
 * Shows one of two unlock pages and reports back once when it is dismissed. UI_Init picks the page
 * and stores the callback, and the back key is turned into an "OK_Button" release, so key and
 * buttons share one closing path.
 */
#include "modes/SURVIVAL_GET_AI_WEAPON_UI_Script.h"

#include <utility>

#include "core/OBJECT_SIBLING_Script.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(SURVIVAL_GET_AI_WEAPON_UI_Script, "SURVIVAL_GET_AI_WEAPON_UI_Script",
                   t.Field("AI_Weapon_Unlock_UI_OJ",
                           &SURVIVAL_GET_AI_WEAPON_UI_Script::AI_Weapon_Unlock_UI_OJ)
                       .Field("Player_Weapon_Unlock_UI_OJ",
                              &SURVIVAL_GET_AI_WEAPON_UI_Script::Player_Weapon_Unlock_UI_OJ))

void SURVIVAL_GET_AI_WEAPON_UI_Script::UI_Init(bool AI_Weapon_Check, Delegate_Void callback) {
    // The two pages get opposite states, so one call is enough to switch from whatever the
    // template had active.
    if (engine::GameObject* page = AI_Weapon_Unlock_UI_OJ.Get()) page->SetActive(AI_Weapon_Check);
    if (engine::GameObject* page = Player_Weapon_Unlock_UI_OJ.Get()) page->SetActive(!AI_Weapon_Check);
    UI_Exit_Del = std::move(callback);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void SURVIVAL_GET_AI_WEAPON_UI_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("OK_Button");
}

void SURVIVAL_GET_AI_WEAPON_UI_Script::Button_Down_Event(const std::string&) {}

// The destroy is asked for before the callback runs (the mission's answer may
// move on at once); a second press in the same frame finds no callback.
void SURVIVAL_GET_AI_WEAPON_UI_Script::Button_Up_Event(const std::string& name) {
    if (name != "OK_Button" && name != "Player_Weapon_Unlock_UI") return;
    engine::Destroy(&gameObject());
    Delegate_Void callback = std::move(UI_Exit_Del);
    // Cleared explicitly, so the member is empty whatever the move left in it, and a repeated
    // press answers nobody.
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
