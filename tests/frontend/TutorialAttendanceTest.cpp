// The tutorial overlay (which page shows, and how its "Next_Button" walks a new
// player through the menu by pressing the menu's own controls) and the attendance calendar.

#include <gtest/gtest.h>

#include "FrontendPhone.h"
#include "core/SAVE_Script.h"
#include "engine/scene/SceneManager.h"
#include "frontend/ATTEND_UI_Script.h"
#include "frontend/STAGE_SELECT_LIST_UI_Script.h"
#include "frontend/TUTORIAL_UI_Script.h"

namespace {

using fronttest::Phone;

// A new phone brings up the menu before a test body runs, and the attendance flag is cleared while
// the menu is still on its way to MAIN_MENU. Tests then act by pressing Next, and read the result
// back from the overlay, the menu state and the hub.
class TutorialOverlay : public ::testing::Test {
  protected:
    void SetUp() override {
        menu_ = phone_.Menu();
        hub_ = Link_Script::i();
        hub_->Attend_Data_Check = false;
    }
    TUTORIAL_UI_Script* Overlay() { return hub_->Tutorial_UI_Script.Get(); }
    // Only the given page object is shown.
    void Expect_Page(int page) {
        TUTORIAL_UI_Script* overlay = Overlay();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->Tutorial_Index, page);
        // The size is asserted before the loop because Panel_OJ is indexed up to kPages. A failed
        // ASSERT here leaves the helper, not the test that called it.
        ASSERT_EQ(overlay->Panel_OJ.size(), static_cast<size_t>(TUTORIAL_UI_Script::kPages));
        for (int i = 0; i < TUTORIAL_UI_Script::kPages; ++i)
            EXPECT_EQ(overlay->Panel_OJ[i].Get()->activeSelf(), i == page) << i;
    }
    // The overlay pointer is used unchecked, so the overlay must exist before this is called.
    void Next() { Overlay()->Button_Up_Event("Next_Button"); }
    fronttest::QuietLog quiet_;
    Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

TEST_F(TutorialOverlay, AFirstRunGoesFromTheMenuThroughStageSelectionIntoStageOne) {
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    Expect_Page(0);
    // The pointer is kept so that stage selection can be shown to reuse this overlay instead of
    // making a second one.
    TUTORIAL_UI_Script* overlay = Overlay();
    Next();
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::STAGE_SELECT, 5));
    // One more step after STAGE_SELECT is reached, before the panel is looked up.
    phone_.Step();
    ASSERT_NE(engine::GameObject::Find("STAGE_SELECT_UI_Panel"), nullptr);
    // Stage selection asks the same overlay for page 1 and brings it back.
    EXPECT_EQ(Overlay(), overlay);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    Expect_Page(1);
    Next();
    // The press on page 1 picks area 1, stage 1 and changes the menu state at once, with no step
    // in between.
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PLAY_GAME_INIT);
    EXPECT_EQ(hub_->Select_Area_Index, 1);
    EXPECT_EQ(hub_->Select_Stage_Index, 1);
    // The loop ends as soon as scene 1_1 is active. After 300 steps without it, the check below
    // fails rather than the test hanging.
    for (int i = 0; i < 300 && engine::SceneManager::Current().activeSceneName() != "1_1"; ++i) phone_.Step();
    EXPECT_EQ(engine::SceneManager::Current().activeSceneName(), "1_1");
}

TEST_F(TutorialOverlay, TheSkillPagesHandOutCoinAndMoveOn) {
    hub_->Tutorial_Check.fill(1);
    // With the other entries at 1, the single 0 at index 5 makes the overlay open on page 5.
    hub_->Tutorial_Check[5] = 0;
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    Expect_Page(5);
    Next();
    Expect_Page(6);
    // Read after page 6 is up, so the difference measures what that page's press gives and nothing
    // earlier.
    const int coin = hub_->User_Coin;
    Next();
    EXPECT_EQ(hub_->User_Coin, coin + TUTORIAL_UI_Script::kGearCoin);
    Expect_Page(7);
    Next();
    Expect_Page(8);
    Next();
    EXPECT_FALSE(Overlay()->gameObject().activeSelf());
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::WEAPON_INIT);
}

// The presses obey the menu's own guard: away from the idle menu nothing opens.
TEST_F(TutorialOverlay, PressesOutsideTheIdleMenuDoNothing) {
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    menu_->MainMenu_State = MAINMENU_STATE::QUEST;
    Next();
    // The steps give a delayed reaction time to show: a press that had got through could open the
    // panel a frame later.
    phone_.Step(2);
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::QUEST);
    EXPECT_EQ(engine::GameObject::Find("STAGE_SELECT_UI_Panel"), nullptr);
}

TEST_F(TutorialOverlay, PagesOutsideTheMenuFlowIgnoreNext) {
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    for (int page : {2, 3, 4, 9, 12, 16}) {
        SCOPED_TRACE(page);
        // The page is put up directly, without going through Tutorial_Check.
        hub_->Tutorial_Panel_View(page);
        const int coin = hub_->User_Coin;
        Next();
        Expect_Page(page);
        EXPECT_EQ(hub_->User_Coin, coin);
        EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
    }
}

TEST_F(TutorialOverlay, PageOneWithNoOpenStageStartsNothing) {
    hub_->Tutorial_Check.fill(1);
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    // Stages 1 to 20 of area 1 get a saved value of 3, which leaves page 1 no stage to start, so
    // its press keeps both the page and the menu state.
    for (int s = 1; s <= 20; ++s) SAVE_Script::SaveData(Link_Script::Stage_Key(1, s), 3);
    hub_->Tutorial_Panel_View(1);
    Next();
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
    Expect_Page(1);
}

}  // namespace

namespace {

// Opened from the menu, the calendar shows the days rewarded so far and animates none.
TEST(AttendancePanel, FromTheMenuTheTakenDaysShowAndNothingPlays) {
    fronttest::QuietLog quiet;
    Phone phone;
    MAINMENU_Script* menu = phone.Menu();
    Link_Script* hub = Link_Script::i();
    hub->Tutorial_Check.fill(1);
    hub->Attend_Data_Check = false;
    ASSERT_TRUE(phone.Until(MAINMENU_STATE::MAIN_MENU));
    hub->Attend_Date_Count = 3;
    hub->Attend_Data_Check = true;
    menu->MainMenu_UI_Script.Get()->Button_Up_Event("Attend_Button");
    engine::GameObject* panel = engine::GameObject::Find("Attend_UI_Panel");
    ASSERT_NE(panel, nullptr);
    auto* attend = panel->GetComponent<ATTEND_UI_Script>();
    // Days count from 0, so a count of 3 marks days 0, 1 and 2 and leaves day 3 onward unmarked.
    for (int day = 0; day < ATTEND_UI_Script::DAY_MAX; ++day) {
        SCOPED_TRACE(day);
        EXPECT_EQ(attend->Reward_Get_Img_OJ[day].Get()->activeSelf(), day < 3);
        EXPECT_FALSE(attend->List_Day_Ani[day].Get()->IsPlaying(ATTEND_UI_Script::Day_Clip));
    }
    attend->Button_Up_Event("OK_Button");
    phone.Step();
    EXPECT_EQ(engine::GameObject::Find("Attend_UI_Panel"), nullptr);
    // Closing clears the flag but keeps the count, so the days already rewarded are not lost.
    EXPECT_FALSE(hub->Attend_Data_Check);
    EXPECT_EQ(hub->Attend_Date_Count, 3);
}

}  // namespace
