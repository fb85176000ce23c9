// The agreement screen, the consent dialog (with the first-start ways out that
// always agree or quit), the cross-promotion panel and the top bar.

#include <gtest/gtest.h>

#include "FrontendPhone.h"
#include "core/DEFINE_Script.h"
#include "core/SAVE_Script.h"
#include "engine/input/Input.h"
#include "services/AGREEMENT_UI_Script.h"
#include "services/GDPR_UI_Script.h"
#include "services/MORE_GAME_UI_Script.h"

namespace {

using fronttest::Phone;

// GoogleTest builds a new fixture for each test, so each test starts with its own Phone. The
// quiet_ member stands before phone_ because members are destroyed in reverse order: it exists
// before the phone starts and outlasts its teardown. The pointers menu_ and hub_ are borrowed and
// never deleted here.
class Panels : public ::testing::Test {
  protected:
    void SetUp() override {
        menu_ = phone_.Menu();
        hub_ = Link_Script::i();
        // Filled before the wait below, so that the frames run on the way to MAIN_MENU already see
        // every tutorial entry as 1.
        hub_->Tutorial_Check.fill(1);
        // A fatal failure in SetUp keeps the test body from running, so tests may rely on the menu
        // having been reached.
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    }
    // Puts the menu into the GDPR state before opening the dialog. A test that wants the dialog as
    // opened from the options must therefore set OPTION after this call, or it would be
    // overwritten.
    GDPR_UI_Script* Consent(GDPR_PANEL_NUM panel) {
        menu_->MainMenu_State = MAINMENU_STATE::GDPR;
        menu_->GDPR_UI_View(true, panel);
        return menu_->gdpr_UI_Script.Get();
    }
    void Back_Key() {
        // The tap is only queued; the following step runs the frame in which it is handled.
        phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        phone_.Step();
    }
    fronttest::QuietLog quiet_;
    Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

TEST_F(Panels, TickingTheAgreementTwiceCompletesItOnce) {
    int completions = 0;
    AGREEMENT_UI_Script* panel = hub_->AGREEMENT_Panel([&] { ++completions; });
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->Check_Img.Get()->enabled());
    phone_.Step();
    panel->Button_Up_Event("Check_Box_Button");
    phone_.Step(16);
    // The same pointer is pressed again after 16 frames, so the panel must still exist then, with
    // its completion pending. The remaining 40 frames leave time for it to finish and be removed,
    // and a second callback would show as a count of 2.
    panel->Button_Up_Event("Check_Box_Button");
    phone_.Step(40);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::GameObject::Find("AGREEMENT_UI_Panel"), nullptr);
}

TEST_F(Panels, TheBackKeyOnTheAgreementAsksToQuitAndNeverAgrees) {
    int completions = 0;
    hub_->AGREEMENT_Panel([&] { ++completions; });
    phone_.Step();
    Back_Key();
    phone_.Step(64);
    EXPECT_EQ(completions, 0);
    EXPECT_NE(engine::GameObject::Find("APP_QUIT_UI_Panel"), nullptr);
    // The agreement must stay beneath the quit question, so that backing out does not count as
    // acceptance.
    EXPECT_NE(engine::GameObject::Find("AGREEMENT_UI_Panel"), nullptr);
}

// At the first start every way out of the dialog agrees or quits.
TEST_F(Panels, FirstStartConsentAlwaysEndsInAgreeingOrQuitting) {
    struct Case {
        std::vector<const char*> presses;  // "back" is the back key
        GDPR_PANEL_NUM shown_after;        // when still open
        bool agreed, quit;
    };
    using G = GDPR_PANEL_NUM;
    // The back key depends on the panel shown: on the first it quits, but after Disagree_Button it
    // only returns to PANEL_0. In the last row refusing and then No_Button lead back there too,
    // and Agree_Button still works.
    const Case cases[] = {
        {{"Agree_Button"}, G::PANEL_0, true, false},
        {{"Read_Agree_Button"}, G::PANEL_0, true, false},
        {{"Disagree_Button", "No_Button"}, G::PANEL_0, false, false},
        {{"Disagree_Button", "back"}, G::PANEL_0, false, false},
        {{"Disagree_Button", "Yes_Button"}, G::PANEL_2, false, true},
        {{"back"}, G::PANEL_0, false, true},
        {{"Disagree_Button", "No_Button", "Agree_Button"}, G::PANEL_0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses.back());
        // All rows share one phone, so an earlier row's consent or quit request would otherwise
        // decide this one.
        hub_->GDPR_Check = 0;
        phone_.device().quitRequested = false;
        GDPR_UI_Script* dialog = Consent(G::PANEL_0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->GDPR_Panel_0_Back_Button.Get()->activeSelf());
        for (const char* press : c.presses) {
            if (std::string(press) == "back")
                Back_Key();
            else
                dialog->Button_Up_Event(press);
        }
        EXPECT_EQ(hub_->GDPR_Check, c.agreed ? 1 : 0);
        EXPECT_EQ(phone_.device().quitRequested, c.quit);
        if (c.agreed) {
            EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::TITLE_INIT);
            EXPECT_EQ(std::get<int32_t>(phone_.Saved().at("GDPR_Check")), 1);
        } else if (!c.quit) {
            EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::GDPR);
            EXPECT_EQ(dialog->Shown_Panel(), c.shown_after);
        }
        // Destruction takes effect with the frame, so the handle is checked for null only after a
        // step.
        phone_.Step();
        if (c.agreed) {
            EXPECT_EQ(menu_->gdpr_UI_Script.Get(), nullptr);
        }
        // Rows that did not agree can leave their dialog open. It is removed, and a frame run, so
        // that the next row opens a new one.
        if (GDPR_UI_Script* open = menu_->gdpr_UI_Script.Get()) engine::Destroy(&open->gameObject());
        phone_.Step();
        menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU;
    }
}

TEST_F(Panels, AWithdrawalFromTheOptionsQuitsWithConsentCleared) {
    hub_->GDPR_Check = 1;
    GDPR_UI_Script* dialog = Consent(GDPR_PANEL_NUM::PANEL_1);
    menu_->MainMenu_State = MAINMENU_STATE::OPTION;
    dialog->Button_Up_Event("Disagree_Button");
    dialog->Button_Up_Event("Yes_Button");
    EXPECT_TRUE(phone_.device().quitRequested);
    // The cleared consent has to reach the saved data, not just memory, because the app is
    // quitting. A missing key or a different stored type would throw here.
    EXPECT_EQ(std::get<int32_t>(phone_.Saved().at("GDPR_Check")), 0);
}

TEST_F(Panels, FromTheOptionsTheDialogClosesAndLeavesTheOptionsAsTheyWere) {
    for (const char* way : {"Read_Agree_Button", "Panel_1_Back_Button", "back"}) {
        SCOPED_TRACE(way);
        hub_->GDPR_Check = 1;
        GDPR_UI_Script* dialog = Consent(GDPR_PANEL_NUM::PANEL_1);
        menu_->MainMenu_State = MAINMENU_STATE::OPTION;
        if (std::string(way) == "back")
            Back_Key();
        else
            dialog->Button_Up_Event(way);
        // Lets the closed dialog disappear before its handle is read.
        phone_.Step();
        EXPECT_EQ(menu_->gdpr_UI_Script.Get(), nullptr);
        EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::OPTION);
        EXPECT_FALSE(phone_.device().quitRequested);
    }
}

TEST_F(Panels, CrossPromotionPaysOncePerGameOnAndroidOnly) {
    struct Case {
        DEFINE_OS os;
        bool online;
        int gold_after_two_presses;
        bool flag;
        bool icon_shown;
    };
    // Two presses give 30, not 60, because the first one sets the flag. On iOS the flag is set
    // without any gold, and offline neither changes, so the reward can still be earned later.
    const Case cases[] = {
        {DEFINE_OS::ANDROID, true, 30, true, false},
        {DEFINE_OS::IOS, true, 0, true, false},
        {DEFINE_OS::ANDROID, false, 0, false, true},
    };
    // Define_OS is static and outlives the fixture, so the value is put back at the end for other
    // tests.
    const DEFINE_OS saved_os = DEFINE_Script::Define_OS;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.os) * 10 + c.online);
        DEFINE_Script::Define_OS = c.os;
        // The rows share saved data; without this reset the offline row would begin with the flag
        // the earlier rows had set.
        SAVE_Script::SaveData(MORE_GAME_UI_Script::Reward_Key(MORE_GAME_KIND::TOWER_SIEGE), false);
        phone_.device().internetReachability = c.online
                                                   ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                   : engine::NetworkReachability::NotReachable;
        phone_.device().openedUrls.clear();
        hub_->User_Gold = 0;
        int exits = 0;
        MORE_GAME_UI_Script* panel = hub_->MORE_GAME_Panel([&] { ++exits; });
        ASSERT_NE(panel, nullptr);
        // A game without a link still pays.
        panel->Button_Up_Event("TOWER_SIEGE");
        panel->Button_Up_Event("TOWER_SIEGE");
        EXPECT_EQ(hub_->User_Gold, c.gold_after_two_presses);
        EXPECT_EQ(MORE_GAME_UI_Script::Get_Reward_Check(MORE_GAME_KIND::TOWER_SIEGE), c.flag);
        if (c.os == DEFINE_OS::ANDROID) {
            EXPECT_EQ(panel->Reward_UI_OJ[2].Get()->activeSelf(), c.icon_shown);
        } else {
            // No press concerned this entry, so on iOS its icon is hidden from the start rather
            // than by a claim.
            EXPECT_FALSE(panel->Reward_UI_OJ[0].Get()->activeSelf());
        }
        EXPECT_TRUE(phone_.device().openedUrls.empty());
        panel->Button_Up_Event("GRIM_SNIPER");
        // This game has a link, unlike the previous one, so one address opens when online and none
        // when offline.
        EXPECT_EQ(phone_.device().openedUrls.size(), c.online ? 1u : 0u);
        EXPECT_EQ(panel->Reward_Value_Text[5].Get()->text(), "x30");
        panel->Button_Up_Event("Exit_Button");
        panel->Button_Up_Event("Exit_Button");
        EXPECT_EQ(exits, 1);
        phone_.Step();
        if (c.flag) {
            EXPECT_EQ(phone_.Saved().count(MORE_GAME_UI_Script::Reward_Key(MORE_GAME_KIND::TOWER_SIEGE)), 1u);
        }
    }
    DEFINE_Script::Define_OS = saved_os;
}

TEST_F(Panels, CrossPromotionGoldKeepsToTheCap) {
    // Leaves room for just 10 gold, so a larger reward must be cut to land exactly on the cap.
    hub_->User_Gold = 2'000'000'000 - 10;
    MORE_GAME_UI_Script* panel = hub_->MORE_GAME_Panel(nullptr);
    panel->Button_Up_Event("LAST_OUTPOST");
    EXPECT_EQ(hub_->User_Gold, 2'000'000'000);
}

TEST_F(Panels, TheTopBarCountsUpAndEndsOnTheBalance) {
    MAINMENU_Top_UI_Script* top = menu_->MainMenu_Top_UI_Script.Get();
    ASSERT_NE(top, nullptr);
    hub_->User_Gold = 0;
    phone_.Step();
    hub_->User_Gold = 1000;
    // Starts the count from the shown 0 towards 1000. The loop demands that no frame goes
    // backwards and that at least one shows a value strictly in between, which rules out a plain
    // jump.
    top->Top_UI_Update();
    int last = 0;
    bool grew = false;
    for (int i = 0; i < 40; ++i) {
        phone_.Step();
        EXPECT_GE(top->Gold_UI_Num, last);
        grew = grew || (top->Gold_UI_Num > 0 && top->Gold_UI_Num < 1000);
        last = top->Gold_UI_Num;
    }
    EXPECT_TRUE(grew);
    EXPECT_EQ(top->Gold_UI_Num, 1000);
    EXPECT_EQ(top->Gold_Text.Get()->text(), "1,000");
    EXPECT_EQ(top->Num_Ani_Time, 0.0f);
    // Near the cap the step is taken in double: a float would skip whole hundreds.
    EXPECT_EQ(MAINMENU_Top_UI_Script::Count_Step(1'999'999'000, 2'000'000'000, 1.0f / 64),
              1'999'999'000 + 156);
    // A gap of 1000 moves by 156 in 1/64 second, which fits ten times the gap per second: 156.25,
    // truncated. By that rule a gap of 9 would move by only 1, so a small remainder is closed at
    // once instead.
    EXPECT_EQ(MAINMENU_Top_UI_Script::Count_Step(991, 1000, 1.0f / 64), 1000);
}

TEST_F(Panels, TheTopBarsButtonsActOnlyInTheMenuScene) {
    MAINMENU_Top_UI_Script* top = menu_->MainMenu_Top_UI_Script.Get();
    top->Button_Up_Event("Option_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::OPTION_INIT);
    // Undoes the first press, so that an unchanged state after the second one proves it was
    // ignored.
    menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU;
    top->MainMenu_Check = false;  // as in a lobby or mission scene
    top->Button_Up_Event("Option_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
}

TEST_F(Panels, TheFreeGoldButtonGivesWayToTheOfferwallAfterFiveAdverts) {
    MAINMENU_Top_UI_Script* top = menu_->MainMenu_Top_UI_Script.Get();
    // The values on either side of the limit: at 4 the advert button is still shown, at 5 the
    // offerwall button replaces it. The two are never visible together.
    for (int count : {4, 5}) {
        hub_->AD_Count = count;
        top->AD_Free_Gold_Button_Init();
        EXPECT_EQ(top->AD_Continue_Free_Button_OJ.Get()->activeSelf(), count < 5);
        EXPECT_EQ(top->AD_Tapjoy_MainMenu_Button_OJ.Get()->activeSelf(), count >= 5);
    }
    hub_->AD_Count = 0;
    top->AD_Free_Gold_Button_Init();
    // Searches for the amount only, so the wording around it may change.
    EXPECT_NE(top->AD_Now_Get_Reword_Text.Get()->text().find("100"), std::string::npos);
}

}  // namespace
