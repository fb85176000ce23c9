/*
 * Shows the two personal information texts and closes once the player has ticked the box. UI_Init
 * fills and opens the panel, Button_Up_Event turns on the check image, and Update notices that
 * image, waits briefly, destroys the panel and calls the callback given to UI_Init. The check
 * image's enabled flag is the only link between the button and the state machine.
 */
#include "services/AGREEMENT_UI_Script.h"

#include <utility>

#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/TextAssets.h"
#include "engine/time/Time.h"

GRIMHOLD_COMPONENT(AGREEMENT_UI_Script, "AGREEMENT_UI_Script",
                   t.Field("Personal_Information_1_Text", &AGREEMENT_UI_Script::Personal_Information_1_Text)
                       .Field("Personal_Information_2_Text",
                              &AGREEMENT_UI_Script::Personal_Information_2_Text)
                       .Field("Check_Img", &AGREEMENT_UI_Script::Check_Img))

namespace {

constexpr float kCloseDelay = 0.5f;

// A missing label is skipped silently, while a missing text is logged and leaves the label empty,
// so the panel still opens.
void Fill(engine::Text* label, const char* path) {
    if (!label) return;
    std::optional<std::string> text = engine::TextAssets::Load(path);
    if (!text) engine::Log::Error(std::string("AGREEMENT_UI_Script: no text \"") + path + "\"");
    label->set_text(text.value_or(""));
}

}  // namespace

void AGREEMENT_UI_Script::UI_Init(Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
    Fill(Personal_Information_1_Text.Get(), Text_1_Path);
    Fill(Personal_Information_2_Text.Get(), Text_2_Path);
    // Must be off at the start: Update takes an enabled image as consent and would close the panel
    // unasked.
    if (engine::Image* check = Check_Img.Get()) check->set_enabled(false);
    Agreement_State = AGREEMENT_STATE::INIT;
    View_Wait_Time = 0;
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void AGREEMENT_UI_Script::Button_Down_Event(const std::string&) {}

void AGREEMENT_UI_Script::Button_Up_Event(const std::string& name) {
    // The tick is only ever switched on, so pressing again does not withdraw it.
    if (name == "Check_Box_Button")
        if (engine::Image* check = Check_Img.Get()) check->set_enabled(true);
}

void AGREEMENT_UI_Script::Update() {
    switch (Agreement_State) {
        case AGREEMENT_STATE::INIT:
            Agreement_State = AGREEMENT_STATE::AGREEMENT;
            break;
        case AGREEMENT_STATE::AGREEMENT: {
            // Escape offers to quit rather than closing the panel, and only before the box is
            // ticked; during the closing delay it is not read.
            if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Link_Script::i()->APP_QUIT_Panel();
            engine::Image* check = Check_Img.Get();
            if (check && check->enabled()) Agreement_State = AGREEMENT_STATE::AGREEMENT_CHECK;
            break;
        }
        case AGREEMENT_STATE::AGREEMENT_CHECK:
            // Frame times add up until they reach kCloseDelay: with frames of 0.2 s the sums are
            // 0.2, 0.4 and 0.6, so the third frame closes the panel.
            View_Wait_Time += engine::Time::deltaTime();
            if (View_Wait_Time >= kCloseDelay) {
                View_Wait_Time = 0;
                // Once: the state never leaves AGREEMENT_CHECK, and the callback is taken out.
                engine::Destroy(&gameObject());
                // Moved to a local so the callable stays alive while it runs, even if it leads to
                // UI_Exit_Del being set again.
                Delegate_Void callback = std::move(UI_Exit_Del);
                UI_Exit_Del = nullptr;
                if (callback) callback();
            }
            break;
    }
}
