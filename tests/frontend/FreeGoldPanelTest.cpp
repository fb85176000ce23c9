/*
 * Checks the panel that pays gold for watched adverts, from the button press through the answer
 * handler to the counters on the hub. With advertising removed, or in the editor with an advert
 * marked as loaded, the press pays within the call; offline it waits and ends in a failure notice.
 * AD_Count picks the step of the day's ladder, while Free_Gold_Count and the daily mission count
 * rise beside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "frontend/AD_FAIL_Panel_Script.h"
#include "frontend/AD_FREE_GOLD_WATCH_Panel_Script.h"
#include "platform/analytics/Analytics.h"
#include "services/AD_MAX_Script.h"
#include "services/FIREBASE_SDK_Script.h"
#include "services/ServicePhone.h"

namespace {

constexpr const char* kMissionTable = R"([[100005, 1, 10, 2, 10]])";

class FreeGoldTest : public services_test::ServicePhoneTest {
  protected:
    void SetUp() override {
        hub_ = phone_.Launch();
        ASSERT_TRUE(ALLDATA::Table_Json_Load("mission", kMissionTable));
        // Needs the mission table loaded just above: Daily_Count later looks up entry 100005 in
        // the daily data and expects to find it.
        hub_->Mission_Daily_Data_Load();
        FIREBASE_SDK_Script::i()->Firebase_Available_Check = true;
    }
    static engine::GameObject* Panel(const char* name) {
        engine::Transform* found = engine::GameObject::Find("Canvas")->transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    }
    AD_FREE_GOLD_WATCH_Panel_Script* Open(Delegate_Void exit = nullptr) {
        return hub_->AD_Watch_UI_Panel(std::move(exit));
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) {
        return go.Get() && go.Get()->activeSelf();
    }
    static int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : platform::Analytics::Current().Events()) n += e["event"] == name;
        return n;
    }
    // In this state a press on the view button pays before it returns, so no phone time has to
    // pass.
    static void Editor_Advert_Loaded() {
        DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
        AD_MAX_Script::i()->Reward_Load_State = REWARD_LOAD_STATE::COMPLETE;
    }
    int Daily_Count() { return hub_->Quest_Daily_Class.find(100005)->second.Count; }
    Link_Script* hub_ = nullptr;
};

// Device build with advertising removed: each press pays at once through the
// advert's answer handler (REWORD, then END), and the analytics events go out.
TEST_F(FreeGoldTest, TheLadderPaysEachStepOfTheDayOnceInOrder) {
    hub_->RemoveAdCheck = 50;
    int closed = 0;
    AD_FREE_GOLD_WATCH_Panel_Script* panel = Open([&closed] { ++closed; });
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->Reward_Gauge_Img.Get()->fillAmount(), 0.0f);
    // The first reward is 10 and each later one adds 5, so the whole day is worth 100 gold.
    const int ladder[] = {10, 15, 20, 25, 30};
    for (int count = 0; count < 5; ++count) {
        SCOPED_TRACE(count);
        const int gold = hub_->User_Gold;
        panel->Button_Up_Event("AD_View_Button");
        EXPECT_EQ(hub_->User_Gold, gold + ladder[count]);
        EXPECT_EQ(hub_->AD_Count, count + 1);
        EXPECT_EQ(hub_->Free_Gold_Count, count + 1);
        EXPECT_EQ(Daily_Count(), count + 1);
        EXPECT_EQ(panel->AD_Complete_Reword_Text.Get()->text(), "x" + std::to_string(ladder[count]));
        EXPECT_TRUE(Shown(panel->AD_Complete_Panel_OJ));
        // The gauge fills by a quarter for each reward: 0.25 after the first, full after the
        // fourth. The fifth would give 1.25, so it is capped at 1.
        EXPECT_FLOAT_EQ(panel->Reward_Gauge_Img.Get()->fillAmount(), std::min(1.0f, count * 0.25f + 0.25f));
        for (int step = 0; step < 5; ++step) {
            // Paid steps show their hide image and later ones their effect. With count 2, steps 0
            // to 2 are hidden and 3 and 4 still have the effect.
            EXPECT_EQ(Shown(panel->Icon_Hide_Img_OJ[step]), step <= count);
            EXPECT_EQ(Shown(panel->Gold_Effect_OJ[step]), step > count);
        }
        EXPECT_EQ(Events("AD_View_Continue_Free_" + std::to_string(count + 1)), 1);
        EXPECT_EQ(hub_->Loading_Rotate_Check(), false);
        // The fifth note is left open, so that the sixth press and the closing OK below meet the
        // day's final state.
        if (count < 4) {
            panel->Button_Up_Event("Reward_Panel_OK_Button");
            EXPECT_FALSE(Shown(panel->AD_Complete_Panel_OJ));
        }
    }
    // A sixth press pays nothing; the note's OK now closes the whole panel.
    const int gold = hub_->User_Gold;
    panel->Button_Up_Event("AD_View_Button");
    EXPECT_EQ(hub_->User_Gold, gold);
    EXPECT_EQ(closed, 0);
    panel->Button_Up_Event("Reward_Panel_OK_Button");
    EXPECT_EQ(closed, 1);
    phone_.Step();
    EXPECT_EQ(Panel("AD_Free_Gold_Watch_Panel"), nullptr);
}

// The answer handler keeps its own guard: a late REWORD after the day's fifth
// reward must not read past the ladder or pay.
TEST_F(FreeGoldTest, ARewardAnsweredPastTheLadderPaysNothing) {
    AD_FREE_GOLD_WATCH_Panel_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The ladder has indexes 0 to 4, so 5 is the first past its end and -1 lies before its start.
    // The handler is called directly, which leaves the button's own checks out of the way.
    for (int count : {5, 6, -1}) {
        hub_->AD_Count = count;
        const int gold = hub_->User_Gold;
        panel->AD_Receive(AD_RECEIVE_RESULT::REWORD);
        EXPECT_EQ(hub_->User_Gold, gold) << count;
        EXPECT_EQ(hub_->AD_Count, count);
    }
}

TEST_F(FreeGoldTest, TheTotalCountStopsAtTwoHundred) {
    Editor_Advert_Loaded();
    hub_->Free_Gold_Count = 200;
    AD_FREE_GOLD_WATCH_Panel_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->Button_Up_Event("AD_View_Button");
    // The day's count still rises although the total is held at 200: the limit on one must not
    // block the other.
    EXPECT_EQ(hub_->AD_Count, 1);
    EXPECT_EQ(hub_->Free_Gold_Count, 200);
}

TEST_F(FreeGoldTest, WithAdvertisingRemovedAPressPaysWithoutAnAdvert) {
    hub_->RemoveAdCheck = 50;
    AD_FREE_GOLD_WATCH_Panel_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    const int gold = hub_->User_Gold;
    panel->Button_Up_Event("AD_View_Button");
    EXPECT_EQ(hub_->User_Gold, gold + 10);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
}

TEST_F(FreeGoldTest, NoAdvertWithinTenSecondsOpensTheFailureNoticeAndPaysNothing) {
    phone_.SetOnline(false);
    AD_FREE_GOLD_WATCH_Panel_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    const int gold = hub_->User_Gold;
    panel->Button_Up_Event("AD_View_Button");
    EXPECT_TRUE(hub_->Loading_Rotate_Check());
    // 9.5 and then 0.6 seconds bracket the ten-second limit: still waiting at 9.5, given up by
    // 10.1.
    phone_.Seconds(9.5);
    EXPECT_TRUE(panel->AD_Load_Operation_Check);
    EXPECT_EQ(Panel("AD_FAIL_Panel"), nullptr);
    phone_.Seconds(0.6);
    EXPECT_FALSE(panel->AD_Load_Operation_Check);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    engine::GameObject* notice = Panel("AD_FAIL_Panel");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(hub_->User_Gold, gold);
    notice->GetComponent<AD_FAIL_Panel_Script>()->Button_Up_Event("Exit_Button");
    phone_.Step();
    EXPECT_EQ(Panel("AD_FAIL_Panel"), nullptr);
}

TEST_F(FreeGoldTest, ClosingThePanelDuringALoadWaitTakesTheBusyIndicatorDown) {
    phone_.SetOnline(false);
    AD_FREE_GOLD_WATCH_Panel_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->Button_Up_Event("AD_View_Button");
    ASSERT_TRUE(hub_->Loading_Rotate_Check());
    panel->Button_Up_Event("Exit_Button");
    // Checked without advancing the phone, so closing the panel must itself take the indicator
    // down, well before the ten-second limit could.
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
}

}  // namespace
