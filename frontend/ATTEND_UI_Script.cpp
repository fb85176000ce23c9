/*
 * Paints a seven-day calendar from the hub's count of days taken, then waits for one OK that
 * clears the hub's attendance flag, destroys the panel and runs the stored callback. UI_Init has
 * to come first, as it stores that callback and brings the panel forward.
 */
#include "frontend/ATTEND_UI_Script.h"

#include <utility>

#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(ATTEND_UI_Script, "ATTEND_UI_Script",
                   t.Field("List_Day_Ani", &ATTEND_UI_Script::List_Day_Ani)
                       .Field("Reward_Get_Img_OJ", &ATTEND_UI_Script::Reward_Get_Img_OJ))

void ATTEND_UI_Script::UI_Init(bool animate, Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
    const int taken = Link_Script::i()->Attend_Date_Count;
    for (int day = 0; day < DAY_MAX; ++day) {
        engine::GameObject* mark =
            day < static_cast<int>(Reward_Get_Img_OJ.size()) ? Reward_Get_Img_OJ[day].Get() : nullptr;
        if (mark) mark->SetActive(false);
        // With taken at 3, days 0 to 2 get their marks, day 3 may animate and days 4 to 6 stay
        // plain. At 7 no day matches, so nothing animates.
        if (day == taken) {
            if (animate && day < static_cast<int>(List_Day_Ani.size()))
                if (engine::Animation* clip = List_Day_Ani[day].Get()) clip->Play(Day_Clip);
        } else if (day < taken && mark) {
            mark->SetActive(true);
        }
    }
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void ATTEND_UI_Script::Update() {
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("OK_Button");
}

void ATTEND_UI_Script::Button_Down_Event(const std::string&) {}

void ATTEND_UI_Script::Button_Up_Event(const std::string& name) {
    if (name != "OK_Button" || Closing) return;
    Closing = true;
    Link_Script::i()->Attend_Data_Check = false;
    engine::Destroy(&gameObject());
    // Moved to a local and cleared before the call, so a callback that touches UI_Exit_Del cannot
    // disturb the function being run.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
