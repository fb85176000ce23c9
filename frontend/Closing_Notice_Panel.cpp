/*
 * Sends both the named control and the back key through Button_Up_Event into Close, so one guard
 * covers both ways out. A derived class supplies the control's name and opens the notice with
 * Notice_Open.
 */
#include "frontend/Closing_Notice_Panel.h"

#include <utility>

#include "core/OBJECT_SIBLING_Script.h"
#include "engine/object/GameObject.h"

void Closing_Notice_Panel::Notice_Open(Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void Closing_Notice_Panel::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event(Close_Control);
}

void Closing_Notice_Panel::Button_Down_Event(const std::string&) {}

void Closing_Notice_Panel::Button_Up_Event(const std::string& name) {
    if (name == Close_Control) Close();
}

void Closing_Notice_Panel::Close() {
    if (Closing) return;
    // Set before the callback runs, so a release raised from inside it cannot close the notice
    // twice.
    Closing = true;
    engine::Destroy(&gameObject());
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
