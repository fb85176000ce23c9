#include "modes/Mode_Open_Notice_Script.h"

#include <utility>

#include "core/OBJECT_SIBLING_Script.h"
#include "engine/object/GameObject.h"

void Mode_Open_Notice_Script::UI_Init(Delegate_Int callback) {
    UI_Exit_Del = std::move(callback);
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void Mode_Open_Notice_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("OK_Button");
}

void Mode_Open_Notice_Script::Button_Down_Event(const std::string&) {}

void Mode_Open_Notice_Script::Button_Up_Event(const std::string& name) {
    if (name == "Yes_Button")
        Answer(kGoNow);
    else if (name == "No_Button" || name == "OK_Button")
        Answer(kStay);
}

// Destroy first and take the callback out: a second press in the same frame
// finds no callback, and the callback may leave the scene.
void Mode_Open_Notice_Script::Answer(int answer) {
    engine::Destroy(&gameObject());
    Delegate_Int callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback(answer);
}
