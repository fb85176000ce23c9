#include "core/NOTE_POPUP_Panel_Script.h"

#include <utility>

#include "core/OBJECT_SIBLING_Script.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(NOTE_POPUP_Panel_Script, "NOTE_POPUP_Panel_Script", (void)t)

void NOTE_POPUP_Panel_Script::UI_Init(Delegate_Bool callback) {
    UI_Exit_Del = std::move(callback);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void NOTE_POPUP_Panel_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("No_Button");
}

void NOTE_POPUP_Panel_Script::Button_Down_Event(const std::string&) {}

void NOTE_POPUP_Panel_Script::Button_Up_Event(const std::string& name) {
    if (name == "Yes_Button")
        Answer(true);
    else if (name == "OK_Button" || name == "No_Button")
        Answer(false);
}

// The destroy takes effect at the end of the frame, so more answers may reach
// the popup before it is gone: the callback is taken out by the first one.
// The destroy is asked for before the callback runs, as the callback may end
// the scene, and nothing of the popup is touched after it.
void NOTE_POPUP_Panel_Script::Answer(bool answer) {
    engine::Destroy(&gameObject());
    Delegate_Bool callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback(answer);
}
