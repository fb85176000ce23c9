// The top bar's free-gold advert and offerwall buttons in the menu scene: the
// free-gold panel with the redraw on its close, and the offerwall against its
// stand-in (the first request of a run only connects and fails, the next pays).

#include <gtest/gtest.h>

#include <string>

#include "FrontendPhone.h"
#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "engine/object/GameObject.h"
#include "frontend/AD_FREE_GOLD_WATCH_Panel_Script.h"
#include "frontend/TAPJOY_REWORD_UI_Script.h"
#include "platform/offerwall/Offerwall.h"
#include "services/AD_MAX_Script.h"
#include "services/Tapjoy_Script.h"

namespace {

class TopBarAdverts : public ::testing::Test {
  protected:
    // Define_DEVICE is saved before anything can fail, so TearDown has a valid value to put back
    // even if one of the assertions here stops the setup.
    void SetUp() override {
        device_ = DEFINE_Script::Define_DEVICE;
        menu_ = phone_.Menu();
        hub_ = Link_Script::i();
        hub_->Tutorial_Check.fill(1);
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        top_ = menu_->MainMenu_Top_UI_Script.Get();
        ASSERT_NE(top_, nullptr);
    }
    // Define_DEVICE is static and outlives the fixture. Restoring it here rather than at the end
    // of a test also covers tests that stop at a failed assertion.
    void TearDown() override { DEFINE_Script::Define_DEVICE = device_; }
    // Looks under the canvas, which must exist in the loaded scene. Null means no such panel is
    // there, which the tests use both for not opened and for already removed.
    static engine::GameObject* Panel(const char* name) {
        engine::Transform* found = engine::GameObject::Find("Canvas")->transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get() && go.Get()->activeSelf(); }
    // Converts seconds to steps at 64 per second, with 0.5 added to round to the nearest step:
    // 10.5 seconds become 672 steps.
    void Seconds(double s) { phone_.Step(static_cast<int>(s * 64 + 0.5)); }

    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    DEFINE_DEVICE device_ = DEFINE_DEVICE::EDITOR;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
    MAINMENU_Top_UI_Script* top_ = nullptr;
};

// The day's last advert: its reward notice closes the panel, and the bar
// then shows the offerwall button instead of the free-gold one.
TEST_F(TopBarAdverts, TheFreeGoldButtonOpensThePanelWhoseCloseRedrawsTheBar) {
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    // Set before the view button is pressed, so the advert counts as loaded and pays without a
    // wait.
    AD_MAX_Script::i()->Reward_Load_State = REWARD_LOAD_STATE::COMPLETE;
    hub_->AD_Count = 4;
    hub_->User_Gold = 100;
    // The count was written straight into the hub, so the bar has to be redrawn by hand before its
    // button reflects it.
    top_->AD_Free_Gold_Button_Init();
    ASSERT_TRUE(Shown(top_->AD_Continue_Free_Button_OJ));
    top_->Button_Up_Event("AD_Continue_Free_Button");
    engine::GameObject* go = Panel("AD_Free_Gold_Watch_Panel");
    ASSERT_NE(go, nullptr);
    auto* panel = go->GetComponent<AD_FREE_GOLD_WATCH_Panel_Script>();
    panel->Button_Up_Event("AD_View_Button");
    // The advert adds 30 gold to the 100 and raises the count from 4 to 5, at which the bar stops
    // offering free gold.
    EXPECT_EQ(hub_->User_Gold, 130);
    EXPECT_EQ(hub_->AD_Count, 5);
    EXPECT_TRUE(Shown(top_->AD_Continue_Free_Button_OJ)) << "redrawn only when the panel closes";
    panel->Button_Up_Event("Reward_Panel_OK_Button");
    EXPECT_FALSE(Shown(top_->AD_Continue_Free_Button_OJ));
    EXPECT_TRUE(Shown(top_->AD_Tapjoy_MainMenu_Button_OJ));
    // The panel is looked up again after one more step, which gives its removal time to take
    // effect.
    phone_.Step();
    EXPECT_EQ(Panel("AD_Free_Gold_Watch_Panel"), nullptr);
}

TEST_F(TopBarAdverts, TheEditorOfferwallPaysItsCurrentRewardAtOnce) {
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    Tapjoy_Script::i()->TapJoy_Reword = 25;
    hub_->User_Gold = 10;
    top_->Button_Up_Event("AD_Tapjoy_MainMenu_Button");
    // No step runs between the press and this check, so the payment of 25 on top of 10 happens
    // inside the button handler.
    EXPECT_EQ(hub_->User_Gold, 35);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    engine::GameObject* notice = Panel("Tapjoy_Reward_Panel");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<TAPJOY_REWORD_UI_Script>()->Reword_Num_Text.Get()->text(), "x25");
}

TEST_F(TopBarAdverts, TheDeviceOfferwallFailsWithTheReconnectNoticeThenPaysWhatWasEarned) {
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::DEVICE;
    // Set before the first request, yet that request pays nothing; the 40 stays with the offerwall
    // until the second one collects it.
    platform::Offerwall::Current().script().earn = 40;
    hub_->User_Gold = 10;
    // The run's first request only connects, and fails after its wait.
    top_->Button_Up_Event("AD_Tapjoy_MainMenu_Button");
    EXPECT_TRUE(hub_->Loading_Rotate_Check());
    // Long enough to outlast the wait of the failing request, after which the loading indicator
    // must be gone and the gold unchanged.
    Seconds(10.5);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    EXPECT_NE(Panel("Networkerror_Popup_Panel"), nullptr);
    EXPECT_EQ(hub_->User_Gold, 10);

    top_->Button_Up_Event("AD_Tapjoy_MainMenu_Button");
    Seconds(3);
    EXPECT_EQ(hub_->User_Gold, 50);
    // The gold goes from 10 to 50 and the offerwall balance drops to zero, so the same earnings
    // cannot be paid out again.
    EXPECT_EQ(platform::Offerwall::Current().balance(), 0);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    engine::GameObject* notice = Panel("Tapjoy_Reward_Panel");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponent<TAPJOY_REWORD_UI_Script>()->Reword_Num_Text.Get()->text(), "x40");
}

}  // namespace
