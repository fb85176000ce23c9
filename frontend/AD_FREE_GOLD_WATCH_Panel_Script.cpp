/*
 * Runs a panel that pays gold for adverts, one entry of ALLDATA::AD_Continue_Reward_Value per
 * reward, with the shared AD_Count in Link_Script as the position in that ladder. The view button
 * leads to AD_Watch, which pays at once if CheckAdRemove holds, starts a ready advert, or leaves
 * Update to poll until one loads or the wait runs out. Results arrive in AD_Receive, whose REWORD
 * case calls Reward_Pay, the one place here that pays and advances AD_Count.
 */
#include "frontend/AD_FREE_GOLD_WATCH_Panel_Script.h"

#include <algorithm>
#include <utility>

#include "core/ALLDATA.h"
#include "core/DEFINE_Script.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "services/AD_MAX_Script.h"
#include "services/ATTRIBUTION_EVENT_Script.h"
#include "services/FIREBASE_SDK_Script.h"

GRIMHOLD_COMPONENT(
    AD_FREE_GOLD_WATCH_Panel_Script, "AD_FREE_GOLD_WATCH_Panel_Script",
    t.Field("Reward_Gauge_Img", &AD_FREE_GOLD_WATCH_Panel_Script::Reward_Gauge_Img)
        .Field("Reward_Value_Text", &AD_FREE_GOLD_WATCH_Panel_Script::Reward_Value_Text)
        .Field("Gold_Effect_OJ", &AD_FREE_GOLD_WATCH_Panel_Script::Gold_Effect_OJ)
        .Field("Icon_Hide_Img_OJ", &AD_FREE_GOLD_WATCH_Panel_Script::Icon_Hide_Img_OJ)
        .Field("AD_Complete_Panel_OJ", &AD_FREE_GOLD_WATCH_Panel_Script::AD_Complete_Panel_OJ)
        .Field("AD_Complete_Gold_Icon_OJ", &AD_FREE_GOLD_WATCH_Panel_Script::AD_Complete_Gold_Icon_OJ)
        .Field("AD_Complete_Coin_Icon_OJ", &AD_FREE_GOLD_WATCH_Panel_Script::AD_Complete_Coin_Icon_OJ)
        .Field("AD_Complete_Reword_Text", &AD_FREE_GOLD_WATCH_Panel_Script::AD_Complete_Reword_Text))

namespace {

constexpr int kAdvertMusic = 72;
// Caps Free_Gold_Count alone; gold is still paid once the cap is reached.
constexpr int kFreeGoldCountMax = 200;

void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* go = object.Get()) go->SetActive(show);
}

}  // namespace

void AD_FREE_GOLD_WATCH_Panel_Script::UI_Init(Delegate_Void exit) {
    UI_Exit_Del = std::move(exit);
    Get_Gold_UI_Init();
    Show(AD_Complete_Panel_OJ, false);
    AD_Load_Operation_Check = false;
    AD_Load_Check_Time = 0;
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void AD_FREE_GOLD_WATCH_Panel_Script::Get_Gold_UI_Init() {
    // Each reward fills a quarter of the gauge: a count of 0 gives 0, 1 gives 0.25 and 4 gives 1.
    const int count = Link_Script::i()->AD_Count;
    // A full ladder would read 1.25.
    if (engine::Image* gauge = Reward_Gauge_Img.Get())
        gauge->set_fillAmount(std::clamp((count - 1) * 0.25f + 0.25f, 0.0f, 1.0f));
    const auto& ladder = ALLDATA::AD_Continue_Reward_Value;
    // Stops at the shorter of the two lists, so a template with fewer texts than rewards still
    // loads.
    for (size_t i = 0; i < Reward_Value_Text.size() && i < ladder.size(); ++i)
        if (engine::Text* text = Reward_Value_Text[i].Get()) text->set_text("X " + std::to_string(ladder[i]));
    for (int i = 0; i < ALLDATA::AD_CONTINUE_MAX; ++i) {
        // With a count of 2, entries 0 and 1 show the hide image and the later ones show the
        // effect.
        const bool taken = i < count;
        if (i < static_cast<int>(Gold_Effect_OJ.size())) Show(Gold_Effect_OJ[i], !taken);
        if (i < static_cast<int>(Icon_Hide_Img_OJ.size())) Show(Icon_Hide_Img_OJ[i], taken);
    }
}

bool AD_FREE_GOLD_WATCH_Panel_Script::Advert_Ready() const {
    return Link_Script::i()->Network_Connect_Check() &&
           AD_MAX_Script::i()->Reward_Load_State == REWARD_LOAD_STATE::COMPLETE;
}

void AD_FREE_GOLD_WATCH_Panel_Script::AD_Watch() {
    Link_Script* hub = Link_Script::i();
    // A second tap during a load wait is refused, so it cannot restart the timer.
    if (AD_Load_Operation_Check || hub->AD_Count >= ALLDATA::AD_CONTINUE_MAX) return;
    if (hub->CheckAdRemove()) {
        // No advert is shown, but both results are still sent, so payment, music and busy
        // indicator take the usual path.
        AD_Receive(AD_RECEIVE_RESULT::REWORD);
        AD_Receive(AD_RECEIVE_RESULT::END);
    } else if (Advert_Ready()) {
        AD_Start();
    } else {
        // Only the flag is set here; Update watches it and starts the advert or gives up.
        AD_Load_Operation_Check = true;
        AD_Load_Check_Time = 0;
        hub->Loading_Rotate(true);
    }
}

void AD_FREE_GOLD_WATCH_Panel_Script::AD_Start() {
    // The music comes back with an END or ERROR result, so each advert has to finish with one of
    // them.
    SoundManager::i()->AD_BG_Sound_Stop();
    if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::DEVICE) {
        Link_Script::i()->Loading_Rotate(true);
        // The answer may come after the panel is gone; the handle is then empty and the result is
        // dropped.
        engine::Ref<AD_FREE_GOLD_WATCH_Panel_Script> self(this);
        AD_MAX_Script::i()->AD_Show(AD_KIND::REWARD, &gameObject(), [self](AD_RECEIVE_RESULT result) {
            if (AD_FREE_GOLD_WATCH_Panel_Script* panel = self.Get()) panel->AD_Receive(result);
        });
    } else {
        // Off a device no advert runs and the reward is paid directly.
        AD_Receive(AD_RECEIVE_RESULT::REWORD);
        AD_Receive(AD_RECEIVE_RESULT::END);
    }
}

void AD_FREE_GOLD_WATCH_Panel_Script::AD_Load_Wait_End() {
    AD_Load_Operation_Check = false;
    AD_Load_Check_Time = 0;
    Link_Script::i()->Loading_Rotate(false);
}

void AD_FREE_GOLD_WATCH_Panel_Script::AD_Receive(AD_RECEIVE_RESULT result) {
    Link_Script* hub = Link_Script::i();
    switch (result) {
        case AD_RECEIVE_RESULT::ERROR:
            hub->AD_FAIL_Panel_Panel_View(nullptr);
            SoundManager::i()->AD_BG_Sound_Play(kAdvertMusic);
            break;
        case AD_RECEIVE_RESULT::END:
            SoundManager::i()->AD_BG_Sound_Play(kAdvertMusic);
            break;
        case AD_RECEIVE_RESULT::REWORD:
            Reward_Pay();
            break;
    }
    // Runs after each result, so the indicator goes off at the first answer, whichever it is.
    hub->Loading_Rotate(false);
}

void AD_FREE_GOLD_WATCH_Panel_Script::Reward_Pay() {
    Link_Script* hub = Link_Script::i();
    // The button already refuses a sixth advert; an answer arriving after the
    // day's fifth reward (or a day change) must not read past the ladder.
    if (hub->AD_Count < 0 || hub->AD_Count >= ALLDATA::AD_CONTINUE_MAX) {
        engine::Log::Warning("free gold: an advert answered after the day's ladder was done; nothing paid");
        return;
    }
    const int gold = ALLDATA::AD_Continue_Reward_Value[hub->AD_Count];
    hub->User_Gold_Plus(gold);
    hub->Player_Data_Save();
    Show(AD_Complete_Panel_OJ, true);
    Show(AD_Complete_Gold_Icon_OJ, true);
    Show(AD_Complete_Coin_Icon_OJ, false);
    if (engine::Text* text = AD_Complete_Reword_Text.Get()) text->set_text("x" + std::to_string(gold));
    if (hub->Free_Gold_Count < kFreeGoldCountMax) ++hub->Free_Gold_Count;
    hub->Quest_Count_Check(QUEST_INDEX::D_100005, 1, true);
    // The gold was looked up with the old count; everything below uses the new one. From a count
    // of 1, entry 1 is paid, the count becomes 2 and the event ends in _2.
    ++hub->AD_Count;
    hub->Player_Data_Save();
    Get_Gold_UI_Init();
    FIREBASE_SDK_Script::i()->Firebase_LogEvent("AD_View_Continue_Free_" + std::to_string(hub->AD_Count));
    // Sent for the second reward alone, and only when the settings hold a token.
    if (hub->AD_Count == 2) {
        const std::string token = Game_Settings::Text("adjust_free_gold_token");
        if (!token.empty()) ATTRIBUTION_EVENT_Script::i()->Attribution_Event(token);
    }
}

void AD_FREE_GOLD_WATCH_Panel_Script::Update() {
    if (AD_Load_Operation_Check) {
        if (Advert_Ready()) {
            // The wait ends before the advert starts, because AD_Start turns the busy indicator on
            // again on a device; the other way round it would be switched off.
            AD_Load_Wait_End();
            AD_Start();
        } else {
            AD_Load_Check_Time += engine::Time::deltaTime();
            if (AD_Load_Check_Time >= AD_Load_Wait_MAX) {
                AD_Load_Wait_End();
                Link_Script::i()->AD_FAIL_Panel_Panel_View(nullptr);
            }
        }
        // While a load wait runs, the escape key is not looked at.
        return;
    }
    if (!OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) return;
    engine::GameObject* note = AD_Complete_Panel_OJ.Get();
    // Escape acts as the button in front: it confirms the reward note if that is open, otherwise
    // it leaves the panel.
    Button_Up_Event(note && note->activeSelf() ? "Reward_Panel_OK_Button" : "Exit_Button");
}

void AD_FREE_GOLD_WATCH_Panel_Script::Button_Down_Event(const std::string&) {}

void AD_FREE_GOLD_WATCH_Panel_Script::Button_Up_Event(const std::string& name) {
    if (Closing) return;
    if (name == "Exit_Button") {
        Exit();
    } else if (name == "AD_View_Button") {
        AD_Watch();
    } else if (name == "Reward_Panel_OK_Button") {
        // After the last reward nothing is left to watch, so confirming the note closes the whole
        // panel.
        if (Link_Script::i()->AD_Count == ALLDATA::AD_CONTINUE_MAX)
            Exit();
        else
            Show(AD_Complete_Panel_OJ, false);
    }
}

void AD_FREE_GOLD_WATCH_Panel_Script::Exit() {
    // Set first, so button events arriving after this are ignored and the panel exits once.
    Closing = true;
    // The busy indicator of a load wait must not outlive the panel.
    if (AD_Load_Operation_Check) AD_Load_Wait_End();
    engine::Destroy(&gameObject());
    // Moved out and cleared before the call, so the callback runs from a local and the panel keeps
    // no copy of it.
    Delegate_Void callback = std::move(UI_Exit_Del);
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
