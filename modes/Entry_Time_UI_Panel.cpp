#include "modes/Entry_Time_UI_Panel.h"

#include <utility>

#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/object/GameObject.h"
#include "frontend/Text_Format.h"

namespace {
constexpr int kCountdownText = 1000100;
}

void Entry_Time_UI_Panel::UI_Init(Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
    Remain_Time_View();
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void Entry_Time_UI_Panel::Remain_Time_View() {
    engine::Text* line = Note_Text.Get();
    if (!line) return;
    line->set_text(Text_Format::With(Link_Script::i()->Text_Data(kCountdownText), Countdown()));
}

void Entry_Time_UI_Panel::Update() {
    Remain_Time_View();
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("OK_Button");
}

void Entry_Time_UI_Panel::Button_Down_Event(const std::string&) {}

// The destroy is asked for first and the callback taken out before it runs, so a
// second press in the same frame calls nothing and the callback may end the scene.
void Entry_Time_UI_Panel::Button_Up_Event(const std::string& name) {
    if (name != "OK_Button") return;
    engine::Destroy(&gameObject());
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
