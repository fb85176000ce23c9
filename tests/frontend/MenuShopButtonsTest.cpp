// The menu scene's buttons into the level-up packages and the advert rewards:
// the menu screen's package button, the top bar's free-gold button with the
// redraw on its panel's close, and its offerwall button against the stand-in
// (the first request of a run only connects and fails, the next pays).

#include <gtest/gtest.h>

#include <string>

#include "FrontendPhone.h"
#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "frontend/AD_FREE_GOLD_WATCH_Panel_Script.h"
#include "frontend/LEVELUP_PACKAGE_Script.h"
#include "frontend/TAPJOY_REWORD_UI_Script.h"
#include "platform/offerwall/Offerwall.h"
#include "services/AD_MAX_Script.h"
#include "services/Tapjoy_Script.h"

namespace {

// Presses the idle menu's shop and reward buttons and follows each to its panel, its gold and the
// redraw or state change that comes after. SetUp brings the phone to MAIN_MENU with the tutorials
// done, since the buttons act only there, and keeps the static device setting that TearDown puts
// back. That setting picks the path: under EDITOR rewards arrive within the press, while under
// DEVICE they take steps of simulated time.
class MenuShopButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        device_ = DEFINE_Script::Define_DEVICE;
        menu_ = phone_.Menu();
        hub_ = Link_Script::i();
        hub_->Tutorial_Check.fill(1);
        // A fatal failure here makes Google Test skip the test body, so the tests can use menu_
        // and top_ without checking them again.
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        top_ = menu_->MainMenu_Top_UI_Script.Get();
        ASSERT_NE(top_, nullptr);
    }
    void TearDown() override { DEFINE_Script::Define_DEVICE = device_; }
    // Looks beneath the Canvas and returns null when no such panel is there. The Canvas itself
    // must exist, as its lookup is not checked.
    static engine::GameObject* Panel(const char* name) {
        engine::Transform* found = engine::GameObject::Find("Canvas")->transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) {
        return go.Get() && go.Get()->activeSelf();
    }
    // 64 steps make one second, and adding 0.5 rounds to the nearest step: 10.5 seconds are 672
    // steps.
    void Seconds(double s) { phone_.Step(static_cast<int>(s * 64 + 0.5)); }

    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    DEFINE_DEVICE device_ = DEFINE_DEVICE::EDITOR;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
    MAINMENU_Top_UI_Script* top_ = nullptr;
};

TEST_F(MenuShopButtons, ThePackageButtonOpensThePanelWhoseCloseReentersTheMenu) {
    MAINMENU_UI_Script* screen = menu_->MainMenu_UI_Script.Get();
    ASSERT_NE(screen, nullptr);
    screen->Button_Up_Event("LevelUP_Package_Button");
    LEVELUP_PACKAGE_Script* panel = hub_->LevelUp_Package_UI_Panel_Script.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->LevelUp_Package_Now_Type, LEVELUP_PACKAGE_TYPE::PACKAGE_1);
    // Opening the package panel leaves the menu idle. It is the close that asks for a new pass of
    // the initialisation.
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
    panel->Button_Up_Event("Back_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU_INIT);
    EXPECT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    EXPECT_EQ(Panel("LevelUp_Package_UI_Panel"), nullptr);
}

// The day's last advert: its reward notice closes the panel, and the bar
// then shows the offerwall button instead of the free-gold one.
TEST_F(MenuShopButtons, TheFreeGoldButtonOpensThePanelWhoseCloseRedrawsTheBar) {
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    // With a reward advert already loaded, the view button below pays within the press and no
    // steps are needed.
    AD_MAX_Script::i()->Reward_Load_State = REWARD_LOAD_STATE::COMPLETE;
    // One short of the fifth view, after which the free-gold button is no longer offered.
    hub_->AD_Count = 4;
    hub_->User_Gold = 100;
    // The count was changed behind the bar's back, so it is redrawn by hand to start from the
    // right button.
    top_->AD_Free_Gold_Button_Init();
    ASSERT_TRUE(Shown(top_->AD_Continue_Free_Button_OJ));
    top_->Button_Up_Event("AD_Continue_Free_Button");
    engine::GameObject* go = Panel("AD_Free_Gold_Watch_Panel");
    ASSERT_NE(go, nullptr);
    auto* panel = go->GetComponent<AD_FREE_GOLD_WATCH_Panel_Script>();
    panel->Button_Up_Event("AD_View_Button");
    EXPECT_EQ(hub_->User_Gold, 130);
    EXPECT_EQ(hub_->AD_Count, 5);
    EXPECT_TRUE(Shown(top_->AD_Continue_Free_Button_OJ)) << "redrawn only when the panel closes";
    panel->Button_Up_Event("Reward_Panel_OK_Button");
    EXPECT_FALSE(Shown(top_->AD_Continue_Free_Button_OJ));
    EXPECT_TRUE(Shown(top_->AD_Tapjoy_MainMenu_Button_OJ));
    // The step lets the closed panel leave the Canvas before it is searched for.
    phone_.Step();
    EXPECT_EQ(Panel("AD_Free_Gold_Watch_Panel"), nullptr);
}

TEST_F(MenuShopButtons, TheEditorOfferwallPaysItsCurrentRewardAtOnce) {
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    // Set directly, so the amount is known: 10 + 25 = 35, with no step between the press and the
    // payment.
    Tapjoy_Script::i()->TapJoy_Reword = 25;
    hub_->User_Gold = 10;
    top_->Button_Up_Event("AD_Tapjoy_MainMenu_Button");
    EXPECT_EQ(hub_->User_Gold, 35);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    engine::GameObject* notice = Panel("Tapjoy_Reward_Panel");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<TAPJOY_REWORD_UI_Script>()->Reword_Num_Text.Get()->text(), "x25");
}

TEST_F(MenuShopButtons, TheDeviceOfferwallFailsWithTheReconnectNoticeThenPaysWhatWasEarned) {
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::DEVICE;
    platform::Offerwall::Current().script().earn = 40;
    hub_->User_Gold = 10;
    // The run's first request only connects, and fails after its wait.
    top_->Button_Up_Event("AD_Tapjoy_MainMenu_Button");
    EXPECT_TRUE(hub_->Loading_Rotate_Check());
    // Long enough for the wait to run out. The busy indicator must then come down by itself, with
    // the notice up and the gold untouched.
    Seconds(10.5);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    EXPECT_NE(Panel("Networkerror_Popup_Panel"), nullptr);
    EXPECT_EQ(hub_->User_Gold, 10);

    top_->Button_Up_Event("AD_Tapjoy_MainMenu_Button");
    Seconds(3);
    EXPECT_EQ(hub_->User_Gold, 50);
    // Gold rose by 40 and the offerwall's own balance is back to 0, so the same earnings cannot be
    // paid again by a later request.
    EXPECT_EQ(platform::Offerwall::Current().balance(), 0);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    engine::GameObject* notice = Panel("Tapjoy_Reward_Panel");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<TAPJOY_REWORD_UI_Script>()->Reword_Num_Text.Get()->text(), "x40");
}

}  // namespace
