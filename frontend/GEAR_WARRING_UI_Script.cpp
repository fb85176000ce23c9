/*
 * Runs a notice that closes once, from its OK button or the ESC check, and then calls the callback
 * given to UI_Init.
 */
#include "frontend/GEAR_WARRING_UI_Script.h"

#include <utility>

#include "core/OBJECT_SIBLING_Script.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(GEAR_WARRING_UI_Script, "GEAR_WARRING_UI_Script", (void)t)

void GEAR_WARRING_UI_Script::UI_Init(Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void GEAR_WARRING_UI_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("OK_Button");
}

void GEAR_WARRING_UI_Script::Button_Down_Event(const std::string&) {}

void GEAR_WARRING_UI_Script::Button_Up_Event(const std::string& name) {
    if (name != "OK_Button" || Closing) return;
    Closing = true;
    engine::Destroy(&gameObject());
    // The callback is moved out and the member cleared first, so code it runs finds nothing left
    // here to call again.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
