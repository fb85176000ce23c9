// The menu-entry notices: levels gained one notice at a time, the advert
// bonus, the weapon unlock chain, the order of the checks, gear availability.

#include <gtest/gtest.h>

#include "FrontendPhone.h"
#include "core/INVENTORY_Script.h"
#include "core/SAVE_Script.h"
#include "frontend/ATTEND_UI_Script.h"
#include "frontend/TUTORIAL_UI_Script.h"

namespace {

using fronttest::Phone;

// Puts the menu of a simulated phone into a known state, runs passes of its initialisation and
// checks which notice opens and what it grants. Tests call Enter first, because menu_ and hub_ are
// null until then; it also silences the tutorial, attendance and weapon unlocks, so that a test
// makes due just the ones it needs. The data behind hub_, the static card table
// INVENTORY_Script::W and the saved data are the shared inputs that tests write and the menu
// reads. Closing a notice puts the menu back to MAIN_MENU_INIT, and the next Step then looks for
// the following notice.
class MenuNotices : public ::testing::Test {
  protected:
    // Does not wait for the menu to become idle. Tests that press a menu button straight away
    // follow it with phone_.Until(MAIN_MENU), while those that use Init_Pass set the state
    // themselves.
    void Enter() {
        menu_ = phone_.Menu();
        hub_ = Link_Script::i();
        hub_->Tutorial_Check.fill(1);
        hub_->Attend_Data_Check = false;  // today's attendance already taken
        // Every card owned: the unlock chain stays quiet unless a test locks one.
        for (auto& [index, card] : INVENTORY_Script::W)
            card.Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
    }
    MAINMENU_UI_Script* Screen() { return menu_->MainMenu_UI_Script.Get(); }
    // A handle whose object is gone counts as not shown, so a false result does not prove that the
    // object exists and is inactive.
    bool Shown(const MAINMENU_UI_Script::ObjectRef& o) { return o.Get() && o.Get()->activeSelf(); }
    // The index must be in the table: the result of find is dereferenced without a test for end().
    int Achievement(int index) { return hub_->Quest_Achievement_Class.find(index)->second.Count; }
    // One pass of the menu's initialisation.
    void Init_Pass() {
        // Written straight into the state, so a test can have a pass at any point without closing
        // a notice first. The Step carries the pass out.
        menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU_INIT;
        phone_.Step();
    }
    // Declared before phone_, so it is constructed first and destroyed last and covers the phone's
    // whole life.
    fronttest::QuietLog quiet_;
    Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

TEST_F(MenuNotices, LevelsAreGainedOneNoticeAtATime) {
    Enter();
    hub_->User_Level = 1;
    // Enough for two levels but not three: level 1 takes 1000 and leaves 1600, level 2 takes 1500
    // and leaves 100, and level 3 would take 2000.
    hub_->User_EXP = 2600;
    hub_->User_Gold = 100;
    Init_Pass();
    EXPECT_EQ(hub_->User_Level, 2);
    EXPECT_FLOAT_EQ(hub_->User_EXP, 1600);
    EXPECT_EQ(hub_->User_Gold, 110);
    EXPECT_TRUE(Shown(Screen()->Player_LevelUp_Panel_OJ));
    EXPECT_EQ(Screen()->Player_LevelUp_Panel_Level_Text.Get()->text(), "2");
    EXPECT_EQ(Screen()->Player_LevelUp_Panel_Gold_Text.Get()->text(), "10");
    // These six achievements hold the level reached, not the number of levels gained, so they read
    // 2 here and 3 after the next notice.
    for (int m = 120001; m <= 120006; ++m) EXPECT_EQ(Achievement(m), 2) << m;
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);

    // The close only changes the state. The second level is granted by the pass in the following
    // Step, which is why the state is checked before stepping.
    Screen()->Button_Up_Event("LevelUp_TouchToExit_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU_INIT);
    phone_.Step();
    EXPECT_EQ(hub_->User_Level, 3);
    EXPECT_FLOAT_EQ(hub_->User_EXP, 100);
    for (int m = 120001; m <= 120006; ++m) EXPECT_EQ(Achievement(m), 3) << m;

    Screen()->Button_Up_Event("LevelUp_TouchToExit_Button");
    phone_.Step();
    EXPECT_EQ(hub_->User_Level, 3);  // 2000 needed now
    // With 100 left the pass finds no level due, and the panel closed above must stay down rather
    // than be reopened.
    EXPECT_FALSE(Shown(Screen()->Player_LevelUp_Panel_OJ));
    // Read from the saved values and not from hub_, to show that the gained level was stored as
    // well as held in memory.
    EXPECT_EQ(std::get<int32_t>(phone_.Saved().at("User_Level")), 3);
}

TEST_F(MenuNotices, LevelGoldAndTheCap) {
    struct Case {
        int level;
        float exp;
        int remove_ad;
        int gained_level, gained_gold;
    };
    // 999 is one short of the first level. A remove_ad of 50 lifts the level's gold from 10 to 30.
    // From 9998 one level is still gained, while at 9999 even a huge experience gives neither
    // level nor gold.
    const Case cases[] = {
        {1, 999, 0, 1, 0},        {1, 1000, 0, 2, 10},       {1, 1000, 50, 2, 30},
        {9999, 1e9f, 0, 9999, 0}, {9998, 1e9f, 0, 9999, 10},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        hub_->User_Level = c.level;
        hub_->User_EXP = c.exp;
        hub_->RemoveAdCheck = c.remove_ad;
        hub_->User_Gold = 0;
        Init_Pass();
        EXPECT_EQ(hub_->User_Level, c.gained_level);
        EXPECT_EQ(hub_->User_Gold, c.gained_gold);
        Screen()->Button_Up_Event("LevelUp_TouchToExit_Button");
        // Cleared before the step, so that the pass started by the close cannot grant another
        // level and spill into the next case.
        hub_->User_EXP = 0;
        phone_.Step();
    }
}

TEST_F(MenuNotices, TheAdvertDoublesTheLevelGoldOnce) {
    Enter();
    hub_->User_Level = 1;
    hub_->User_EXP = 1000;
    hub_->User_Gold = 0;
    Init_Pass();
    ASSERT_EQ(hub_->User_Gold, 10);
    Screen()->LevelUp_AD_Receive(AD_RECEIVE_RESULT::REWORD);
    // The same result delivered twice must pay once. The level gave 10 and the advert adds 20,
    // making 30; a second payment would make 50.
    Screen()->LevelUp_AD_Receive(AD_RECEIVE_RESULT::REWORD);
    EXPECT_EQ(hub_->User_Gold, 30);
    EXPECT_EQ(Screen()->Player_LevelUp_Panel_Gold_Text.Get()->text(), "30");
    EXPECT_EQ(Phone::Count(Phone::Events(), "AD_View_Player_Level_Up"), 1);
    // The advert button is checked after a step, with the panel's reward already taken, so it must
    // no longer be offered.
    phone_.Step();
    EXPECT_FALSE(Shown(Screen()->Player_LevelUp_AD_Reward_Button_OJ));
}

TEST_F(MenuNotices, AnAdvertErrorTakesTheSpinnerDown) {
    Enter();
    hub_->Loading_Rotate(true);
    // Asserted first, so that the later false can only come from the error result and not from an
    // indicator that was never up.
    ASSERT_TRUE(hub_->Loading_Rotate_Check());
    Screen()->LevelUp_AD_Receive(AD_RECEIVE_RESULT::ERROR);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
}

// Weapons of the test tables: 13000 and 10000 start owned; 14000, 12100, 15100 as rules.
TEST_F(MenuNotices, TheUnlockChainOpensOneWeaponPerPass) {
    struct Case {
        const char* what;
        std::vector<int> locked;
        // A plain function pointer, so the lambdas below can capture nothing and work only on the
        // hub they are handed.
        void (*set)(Link_Script&);
        int unlocked;  // 0: none
        bool notice;
        // Compared only when unlocked is not 0; the rows that expect no weapon leave it at 0.
        int lock_state;  // of the unlocked card afterwards
    };
    // Free gold opens 14000 at 50 and not at 49. The starting weapon 10000 goes straight to state
    // 2 without a notice, and takes the pass although 14000 is due as well. When 12100 and 14000
    // are both due, 12100 comes first.
    const Case cases[] = {
        {"nothing due", {14000, 12100}, [](Link_Script&) {}, 0, false, 0},
        {"free gold", {14000}, [](Link_Script& h) { h.Free_Gold_Count = 50; }, 14000, true, 1},
        {"free gold short", {14000}, [](Link_Script& h) { h.Free_Gold_Count = 49; }, 0, false, 0},
        {"best wave", {12100}, [](Link_Script& h) { h.New_Survival_Best_Wave = 30; }, 12100, true, 1},
        {"starting weapon", {10000, 14000}, [](Link_Script& h) { h.Free_Gold_Count = 50; }, 10000, false, 2},
        {"order",
         {12100, 14000},
         [](Link_Script& h) {
             h.Free_Gold_Count = 50;
             h.New_Survival_Best_Wave = 30;
         },
         12100,
         true,
         1},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The card table is static and an earlier case may have opened a card in it, so every card
        // is set again before this case locks its own.
        for (auto& [index, card] : INVENTORY_Script::W)
            card.Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
        for (int w : c.locked)
            INVENTORY_Script::W.find(w)->second.Lock_State = static_cast<int>(LOCK_STATE::LOCK);
        hub_->Free_Gold_Count = 0;
        hub_->New_Survival_Best_Wave = 0;
        c.set(*hub_);
        // Called directly instead of through a pass, so levels, attendance and tutorials play no
        // part. It returns true for the silent unlock of 10000 too: the result tells that a weapon
        // was opened, not that a notice is up.
        EXPECT_EQ(menu_->Weapon_Unlock_Check_Operation(), c.unlocked != 0);
        if (c.unlocked) {
            EXPECT_EQ(INVENTORY_Script::W.find(c.unlocked)->second.Lock_State, c.lock_state);
        }
        EXPECT_EQ(Shown(Screen()->Weapon_Unlock_Panel_OJ), c.notice);
        if (c.notice) {
            EXPECT_EQ(Screen()->Weapon_Unlock_Index, c.unlocked);
            // Closed within the case, since a panel left open would make the next case's check for
            // no notice fail.
            Screen()->Button_Up_Event("Weapon_Unlock_Panel");
            EXPECT_FALSE(Shown(Screen()->Weapon_Unlock_Panel_OJ));
        }
        // The loop does not step the phone, so nothing else brings the menu back to idle, and the
        // close button of the next case acts only in MAIN_MENU.
        menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU;
    }
}

// Each closing initialises the menu again: a level, then a weapon, then the tutorial.
TEST_F(MenuNotices, PendingNoticesFollowOneAnother) {
    Enter();
    // Three notices are made due at once: weapon 14000 through 50 free gold, one level through
    // exactly 1000 experience, and tutorial page 0.
    INVENTORY_Script::W.find(14000)->second.Lock_State = static_cast<int>(LOCK_STATE::LOCK);
    hub_->Free_Gold_Count = 50;
    hub_->User_Level = 1;
    hub_->User_EXP = 1000;
    hub_->Tutorial_Check[0] = 0;
    Init_Pass();
    EXPECT_TRUE(Shown(Screen()->Player_LevelUp_Panel_OJ));
    EXPECT_FALSE(Shown(Screen()->Weapon_Unlock_Panel_OJ));
    Screen()->Button_Up_Event("LevelUp_TouchToExit_Button");
    phone_.Step();
    EXPECT_TRUE(Shown(Screen()->Weapon_Unlock_Panel_OJ));
    // The tutorial's start event is counted while the weapon notice is up, to show that the
    // tutorial waits for its close and does not open beneath it.
    EXPECT_EQ(Phone::Count(Phone::Events(), "First_Progress_6_Tutorial_Start"), 0);
    Screen()->Button_Up_Event("Weapon_Unlock_Panel");
    phone_.Step();
    EXPECT_EQ(Phone::Count(Phone::Events(), "First_Progress_6_Tutorial_Start"), 1);
}

// Closing any notice while the menu is not idle does nothing: controls act only in MAIN_MENU.
TEST_F(MenuNotices, ControlsActOnlyWhileTheMenuIsIdle) {
    Enter();
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    // Any state other than MAIN_MENU would serve; this one stands for a menu that is busy. The
    // same screen is then used in MAIN_MENU to show that the buttons do work.
    menu_->MainMenu_State = MAINMENU_STATE::PLAY_GAME_MOVE;
    Screen()->Button_Up_Event("Quest_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PLAY_GAME_MOVE);
    menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU;
    Screen()->Button_Up_Event("Stage_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::STAGE_SELECT_INIT);
}

TEST_F(MenuNotices, NowPlayStartsTheFirstUnclearedStageOfTheHighestArea) {
    Enter();
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    SAVE_Script::SaveData("Area_2", 1);
    // Stages 1 to 4 of area 2 are cleared and stage 5 is the first with 0. Areas have 20 stages,
    // so the index over all areas is 20 + 5 = 25.
    for (int s = 1; s <= 20; ++s) SAVE_Script::SaveData("Stage_2_" + std::to_string(s), s <= 4 ? 3 : 0);
    Screen()->Button_Up_Event("Now_Play_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PLAY_GAME_INIT);
    EXPECT_EQ(hub_->Select_Stage_Index, 25);
    EXPECT_EQ(hub_->Select_Area_Index, 2);

    menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU;
    // Reset from 25, so that a press which wrongly selected a stage would show. With all 20 stages
    // cleared and area 2 the highest one opened, there is nothing to start and the menu stays
    // idle.
    hub_->Select_Stage_Index = 0;
    for (int s = 1; s <= 20; ++s) SAVE_Script::SaveData("Stage_2_" + std::to_string(s), 1);
    Screen()->Button_Up_Event("Now_Play_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
    EXPECT_EQ(hub_->Select_Stage_Index, 0);
}

TEST_F(MenuNotices, TheStageCountdownTurnsAtStageEighty) {
    struct Case {
        int cleared_in_area_4;  // stages 61.. cleared; the current stage is the next
        std::string count;
        bool before, image, label0;
    };
    const Case cases[] = {
        {18, "1", true, false, true},  // stage 79
        {19, "0", true, true, false},  // stage 80
    };
    Enter();
    // Area 4 must be the highest open one, because the current stage is looked for there: 60 + 18
    // cleared + 1 = 79, which leaves 1 to stage 80.
    for (int a = 2; a <= 4; ++a) SAVE_Script::SaveData("Area_" + std::to_string(a), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        for (int s = 1; s <= 20; ++s)
            SAVE_Script::SaveData("Stage_4_" + std::to_string(s), s <= c.cleared_in_area_4 ? 1 : 0);
        Screen()->Stage_Count_Init();
        EXPECT_EQ(Screen()->Stage_Count_Text[1].Get()->text(), c.count);
        EXPECT_EQ(Shown(Screen()->Grimhold_Count_OJ[0]), c.before);
        EXPECT_EQ(Shown(Screen()->Grimhold_Img), c.image);
        EXPECT_EQ(Screen()->Stage_Count_Text[0].Get()->enabled(), c.label0);
    }
    // Opening area 5 moves the current stage to 81. The count turns from falling towards 80 to
    // rising from it, 81 - 80 = 1, and the second count object is the one shown.
    SAVE_Script::SaveData("Area_5", 1);
    for (int s = 1; s <= 20; ++s) SAVE_Script::SaveData("Stage_5_" + std::to_string(s), 0);
    Screen()->Stage_Count_Init();  // stage 81
    EXPECT_EQ(Screen()->Stage_Count_Text[1].Get()->text(), "1");
    EXPECT_TRUE(Shown(Screen()->Grimhold_Count_OJ[1]));
}

TEST_F(MenuNotices, GearCanBeRaisedBelowThePlayersLevelWithTheCoin) {
    struct Case {
        int slot, gear, level, coin;
        bool can;
    };
    // Slot 0 at gear 3 needs 2000, so 1999 is refused. Slot 1 has the coin but its gear already
    // equals the player's level. Slot 5 is refused whatever the level and coin.
    const Case cases[] = {
        {0, 3, 5, 2000, true}, {0, 3, 5, 1999, false},    {1, 5, 5, 1000000, false},
        {4, 0, 1, 500, true},  {5, 0, 9, 1000000, false},
    };
    Enter();
    for (const Case& c : cases) {
        // Slot 5 is passed to the check but not written, since gear levels are set for slots 0 to
        // 4 only.
        if (c.slot < 5) hub_->User_Gear_Level[c.slot] = c.gear;
        hub_->User_Level = c.level;
        hub_->User_Coin = c.coin;
        EXPECT_EQ(menu_->Gear_Upgrade_Check(c.slot), c.can) << c.slot << " " << c.coin;
    }
}

}  // namespace

namespace {

// The trial cycle on the fake clock: offer, a 12-hour sale, a wait to 24 hours
// after the selection, the offer again; a purchase starts a fresh 12-hour wait.
TEST_F(MenuNotices, TheTrialCycleRunsOnTheStoredTimes) {
    Enter();
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    INVENTORY_Script::W.find(14000)->second.Lock_State = static_cast<int>(LOCK_STATE::LOCK);
    INVENTORY_Script::W.find(18000)->second.Lock_State = static_cast<int>(LOCK_STATE::LOCK);
    // Fixes the random pick, so that the chosen weapon does not vary between runs.
    phone_.random().QueueInt(0);
    Screen()->Button_Up_Event("Trial_Button");
    EXPECT_EQ(hub_->GamePlay_Mode, GAMEPLAY_MODE::TRIAL);
    EXPECT_EQ(hub_->Weapon_Trial_State, 1);
    EXPECT_EQ(hub_->Weapon_Trial_Index, 14000);  // the store-only 18000 is never tried
    // The press started a trial game. The state is put back by hand so that the steps below run
    // the menu, which moves the trial on.
    menu_->MainMenu_State = MAINMENU_STATE::MAIN_MENU;

    // Moves the clock in one jump, then takes a single Step for the menu to compare the new time
    // with the stored ones.
    auto advance_hours = [&](double hours) {
        phone_.clock().SetUtcMillis(phone_.clock().UtcMillis() + static_cast<int64_t>(hours * 3600'000));
        phone_.Step();
    };
    advance_hours(11.5);
    EXPECT_EQ(hub_->Weapon_Trial_State, 1);
    EXPECT_EQ(Screen()->Weapon_Sale_Time_Text.Get()->text(), "00:30:00");
    // 11.5 + 0.5 reaches exactly 12 hours, and the sale must end on the boundary itself. The
    // weapon's DC_Date is cleared with it.
    advance_hours(0.5);
    EXPECT_EQ(hub_->Weapon_Trial_State, 2);
    EXPECT_EQ(INVENTORY_Script::W.find(14000)->second.DC_Date, 0);
    advance_hours(1);
    // The wait counts from the selection and not from the end of the sale: 13 hours have passed,
    // so 24 - 13 = 11 remain.
    EXPECT_EQ(Screen()->Weapon_Trial_Time_Text.Get()->text(), "11:00:00");
    advance_hours(11);
    EXPECT_EQ(hub_->Weapon_Trial_State, 0);
    EXPECT_EQ(hub_->Weapon_Trial_Wait_Time, 0);

    // The wait a purchase starts. It lasts 12 hours from now, so it still holds at 11.9 and is
    // over at 12.
    menu_->Weapon_Trial_Wait_Init(true);
    EXPECT_EQ(hub_->Weapon_Trial_State, 2);
    advance_hours(11.9);
    EXPECT_EQ(hub_->Weapon_Trial_State, 2);
    advance_hours(0.1);
    EXPECT_EQ(hub_->Weapon_Trial_State, 0);
}

TEST_F(MenuNotices, WithEveryTriedWeaponOwnedTheTrialButtonDoesNothing) {
    Enter();
    ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    // A locked weapon that is not among those tried. The others stay owned from Enter, so the
    // trial has no candidate.
    INVENTORY_Script::W.find(18002)->second.Lock_State = static_cast<int>(LOCK_STATE::LOCK);
    Screen()->MainMenu_UI_Init();
    EXPECT_FALSE(Shown(Screen()->Weapon_Trial_Button_OJ));
    EXPECT_TRUE(Shown(Screen()->Weapon_Allunlock_Button_OJ));
    // Sent although the button is hidden, to show that the handler itself refuses and does not
    // rely on the button being out of sight.
    Screen()->Button_Up_Event("Trial_Button");
    EXPECT_EQ(hub_->Weapon_Trial_State, 0);
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
}

}  // namespace

namespace {

// Attendance: opened with the old count (today's day animated), then the day's
// reward; the panel's OK takes the day's flag down and the menu goes on.
TEST_F(MenuNotices, AttendanceGrantsTheDaysRewardOnce) {
    struct Case {
        int count_before;
        int coin, gold, items;
        int weapon;  // unlocked by the day, 0 for none
    };
    // Each row starts from the number of days already taken, so row 0 is day 1. Day 2 changes none
    // of the values tracked here, and day 7 unlocks weapon 12100.
    const Case cases[] = {
        {0, 0, 0, 3, 0},     {1, 0, 0, 0, 0},   {2, 10000, 0, 0, 0}, {3, 0, 200, 0, 0},
        {4, 30000, 0, 0, 0}, {5, 0, 500, 0, 0}, {6, 0, 0, 0, 12100},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count_before);
        // Locked again for each day, so that the first six rows also prove that no weapon was
        // opened early.
        INVENTORY_Script::W.find(12100)->second.Lock_State = static_cast<int>(LOCK_STATE::LOCK);
        hub_->Attend_Data_Check = true;
        hub_->Attend_Date_Count = c.count_before;
        hub_->User_Coin = hub_->User_Gold = 0;
        hub_->User_Item_Count[0] = 0;
        Init_Pass();
        engine::GameObject* panel = engine::GameObject::Find("Attend_UI_Panel");
        ASSERT_NE(panel, nullptr);
        auto* attend = panel->GetComponent<ATTEND_UI_Script>();
        // Marks stand only on the days before this one: with a count of 2, days 0 and 1 are marked
        // while day 2 plays its animation, although the stored count is already 3.
        for (int day = 0; day < 7; ++day)
            EXPECT_EQ(attend->Reward_Get_Img_OJ[day].Get()->activeSelf(), day < c.count_before) << day;
        EXPECT_TRUE(attend->List_Day_Ani[c.count_before].Get()->IsPlaying("ATTEND_ZOOMINOUT"));
        EXPECT_EQ(hub_->Attend_Date_Count, c.count_before + 1);
        EXPECT_EQ(hub_->User_Coin, c.coin);
        EXPECT_EQ(hub_->User_Gold, c.gold);
        EXPECT_EQ(hub_->User_Item_Count[0], c.items);
        EXPECT_EQ(INVENTORY_Script::W.find(12100)->second.Lock_State, c.weapon ? 1 : 0);
        EXPECT_EQ(std::get<int32_t>(phone_.Saved().at("Attend_Date_Count")), c.count_before + 1);

        attend->Button_Up_Event("OK_Button");
        EXPECT_FALSE(hub_->Attend_Data_Check);
        EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU_INIT);
        phone_.Step();
        // The unlocked weapon's notice follows on the next pass.
        EXPECT_EQ(Shown(Screen()->Weapon_Unlock_Panel_OJ), c.weapon != 0);
        // The notice is closed here so that the menu is not left waiting on it when the checks go
        // on.
        if (c.weapon) {
            Screen()->Button_Up_Event("Weapon_Unlock_Panel");
            phone_.Step();
        }
        EXPECT_EQ(hub_->Attend_Date_Count, c.count_before + 1);  // not granted twice
    }
    // Seven openings but one event: it is sent for the first attendance only.
    EXPECT_EQ(Phone::Count(Phone::Events(), "First_Progress_5_Attend_Start"), 1);
    // The count is now 7. Raising the flag alone must not open the panel again.
    hub_->Attend_Data_Check = true;  // after day 7 attendance is over
    Init_Pass();
    EXPECT_EQ(engine::GameObject::Find("Attend_UI_Panel"), nullptr);
}

}  // namespace

namespace {

// With no notice due: tutorial page 0, else page 5, else (once after a bonus run)
// the cross-promotion panel.
TEST_F(MenuNotices, WithNothingDueTheTutorialThenTheCrossPromotionOpen) {
    struct Case {
        int page0, page5;
        bool bonus_run;
        int page;  // the tutorial page shown, -1 for none
        bool promotion;
    };
    const Case cases[] = {
        {0, 0, true, 0, false},
        {1, 0, true, 5, false},
        {1, 1, true, -1, true},
        {1, 1, false, -1, false},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page0) + std::to_string(c.page5) + std::to_string(c.bonus_run));
        // Takes down the page left by the previous case, and the step lets it go before the pass
        // looks for a page to open.
        hub_->Tutorial_Panel_View_OFF();
        phone_.Step();
        hub_->Tutorial_Check[0] = c.page0;
        hub_->Tutorial_Check[5] = c.page5;
        hub_->MoreGame_Panel_View_Check = c.bonus_run;
        Init_Pass();
        TUTORIAL_UI_Script* overlay = hub_->Tutorial_UI_Script.Get();
        EXPECT_EQ(overlay != nullptr, c.page >= 0);
        if (overlay) {
            EXPECT_EQ(overlay->Tutorial_Index, c.page);
            EXPECT_TRUE(overlay->Panel_OJ[c.page].Get()->activeSelf());
        }
        engine::GameObject* promotion = engine::GameObject::Find("MORE_GAME_UI_Panel");
        EXPECT_EQ(promotion != nullptr, c.promotion);
        // The flag is used up only when the promotion opens. While a tutorial page goes first it
        // stays up, so the promotion is put off and not lost.
        EXPECT_EQ(hub_->MoreGame_Panel_View_Check, c.bonus_run && !c.promotion);
        if (promotion) {
            // This panel is not closed by the case's own flow, so it is removed, and a step taken,
            // before the next case searches for it by name.
            engine::Destroy(promotion);
            phone_.Step();
        }
    }
}

}  // namespace
