// Stage selection: areas and their cells, paging, the item shop, the review
// prompt and the launch of a stage from the menu.

#include <string>

#include <gtest/gtest.h>

#include "FrontendPhone.h"
#include "core/DEFINE_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/SAVE_Script.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "frontend/STAGE_SELECT_LIST_ITEM_Script.h"
#include "frontend/STAGE_SELECT_LIST_UI_Script.h"

namespace {

using fronttest::Phone;

constexpr const char* kPanel = "STAGE_SELECT_UI_Panel";

// Areas 1..n open with the given records (all other stages of an open area locked).
void Open_Areas(int n) {
    // Areas above n keep whatever they held before, so a later call with a smaller n does not
    // close them.
    for (int a = 1; a <= n; ++a) {
        SAVE_Script::SaveData(Link_Script::Area_Key(a), 1);
        // A record of -1 is a locked stage, 0 an open one not yet cleared, and a positive value a
        // cleared one. With n = 3, areas 1 and 2 are filled with 5 and area 3 with -1.
        for (int s = 1; s <= 20; ++s) SAVE_Script::SaveData(Link_Script::Stage_Key(a, s), a < n ? 5 : -1);
    }
    // This comes after the loop, which has just locked the stage; the last area is left with one
    // open stage, its first.
    SAVE_Script::SaveData(Link_Script::Stage_Key(n, 1), 0);
}

// Position counts from 1, while Cell and the button names count from 0, so Record(2, 5, 0) shows
// up in cell 4. Call it after Open_Areas, which rewrites all twenty records of the areas it opens.
void Record(int area, int position, int value) {
    SAVE_Script::SaveData(Link_Script::Stage_Key(area, position), value);
}

// A missing label yields a text that no expectation uses, so the comparison fails with a readable
// message instead of dereferencing null.
std::string Text_Of(const engine::Ref<engine::Text>& label) {
    engine::Text* t = label.Get();
    return t ? t->text() : "<none>";
}

// A missing object counts as hidden, so EXPECT_FALSE(Shown(...)) also passes when the reference is
// empty. activeSelf reads the object's own flag, not that of its parents.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}

class StageSelect : public ::testing::Test {
  protected:
    // Open presses a button of the menu screen, so the menu must have reached MAIN_MENU first. A
    // fatal failure here makes the test framework skip the test body.
    void SetUp() override {
        menu_ = phone_.Menu_Past_Tutorials();
        hub_ = Link_Script::i();
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    }
    // Opens stage selection from the menu screen's own button.
    STAGE_SELECT_LIST_UI_Script* Open() {
        // The handler is called directly instead of through a simulated touch. The panel is looked
        // up after two steps, and a null result is left for the caller's ASSERT_NE to report.
        menu_->MainMenu_UI_Script.Get()->Button_Up_Event("Stage_Button");
        phone_.Step(2);
        engine::GameObject* panel = engine::GameObject::Find(kPanel);
        return panel ? panel->GetComponent<STAGE_SELECT_LIST_UI_Script>() : nullptr;
    }
    // k is the cell's index from 0 to 19 on the page being shown. Paging refills the same cells,
    // so the result describes the current area until the next page change.
    STAGE_SELECT_LIST_ITEM_Script* Cell(STAGE_SELECT_LIST_UI_Script* panel, int k) {
        return panel->Stage_List_Item.at(k).Get();
    }
    // The tap is only queued, and the step lets the screen react to it. Two presses therefore need
    // two calls.
    void Back_Key() {
        phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        phone_.Step();
    }
    // Members are built in this order and destroyed in reverse, so quiet_ covers both the start
    // and the end of phone_.
    fronttest::QuietLog quiet_;
    Phone phone_;
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

// The stage number is (area - 1) * 20 + key + 1. Up to stage 80 the cell shows 80 minus that
// number, and beyond it the number minus 80: area 1, key 2 is stage 3 and shows 77, while area 12,
// key 19 is stage 240 and shows 160.
TEST_F(StageSelect, TheCountdownToStage80ByStage) {
    struct Case {
        int area, key;
        bool later;
        const char* count;  // nullptr: the day image instead of a number
    };
    const Case cases[] = {
        {1, 2, false, "77"},      // stage 3
        {1, 0, false, "79"},      // stage 1
        {4, 19, false, nullptr},  // stage 80
        {5, 0, true, "1"},        // stage 81
        {12, 19, true, "160"},    // stage 240
    };
    Open_Areas(12);
    STAGE_SELECT_LIST_UI_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.key));
        // The page is set directly, so one opened panel serves all cases. As area 5 follows area
        // 4, this also checks that the same cells switch from one counter to the other.
        panel->Area_View(c.area);
        STAGE_SELECT_LIST_ITEM_Script* cell = Cell(panel, c.key);
        EXPECT_EQ(Shown(cell->Grimhold_Later_Count_UI_OJ), c.later);
        EXPECT_EQ(Shown(cell->Grimhold_Count_UI_OJ), !c.later);
        // The branch order keeps a null count out of the string comparisons: later cases carry a
        // number, and the null one falls through to the image check.
        if (c.later) {
            EXPECT_EQ(Text_Of(cell->Day_Later_Count_Text), c.count);
        } else if (c.count) {
            EXPECT_TRUE(cell->Day_Count_Text.Get()->enabled());
            EXPECT_FALSE(cell->Day_Img.Get()->enabled());
            EXPECT_EQ(Text_Of(cell->Day_Count_Text), c.count);
        } else {
            EXPECT_FALSE(cell->Day_Count_Text.Get()->enabled());
            EXPECT_TRUE(cell->Day_Img.Get()->enabled());
        }
    }
}

TEST_F(StageSelect, CellsShowLocksRanksRewardsAndMarkers) {
    Open_Areas(2);
    // Overwrites one of the 5s that Open_Areas gave area 1, so it has to follow that call.
    Record(1, 3, 3);  // rank B
    Record(2, 5, 0);  // an open stage at cell 4 besides cell 0
    STAGE_SELECT_LIST_UI_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The panel opens on the highest open area, so the checks up to the Left press concern area 2.
    EXPECT_EQ(Text_Of(panel->Area_Text), "AREA 2");
    STAGE_SELECT_LIST_ITEM_Script* open = Cell(panel, 4);
    EXPECT_TRUE(Shown(open->Reward_Img_OJ));
    EXPECT_EQ(Text_Of(open->Reward_Text), "X 980");
    EXPECT_TRUE(Shown(open->Clear_NO_BG_Img_OJ));
    STAGE_SELECT_LIST_ITEM_Script* locked = Cell(panel, 10);
    EXPECT_FALSE(Shown(locked->Reward_Img_OJ));
    EXPECT_TRUE(Shown(locked->Disabled_Skull_Img_OJ));
    EXPECT_EQ(locked->Day_Count_Text.Get()->color().a, panel->Text_Color[0].a);
    EXPECT_TRUE(Shown(Cell(panel, 19)->Boss_Stage_OJ));
    EXPECT_FALSE(Shown(Cell(panel, 2)->Survival_Unlock_OJ));  // area 1 only

    // Going left from area 2 redraws the same cells for area 1, so the checks below also show that
    // nothing of the previous page is left behind.
    panel->Button_Up_Event("Left_Button");
    EXPECT_EQ(panel->Now_Area_Index, 1);
    STAGE_SELECT_LIST_ITEM_Script* ranked = Cell(panel, 2);
    EXPECT_TRUE(ranked->Rank_Img.Get()->enabled());
    EXPECT_TRUE(Shown(ranked->Enabled_Skull_Img_OJ));
    EXPECT_TRUE(Shown(ranked->Survival_Unlock_OJ));
    // The markers sit on fixed cells of area 1: indexes 2, 9 and 14 are stages 3, 10 and 15.
    EXPECT_TRUE(Shown(Cell(panel, 9)->BossRaid_Unlock_OJ));
    EXPECT_TRUE(Shown(Cell(panel, 14)->PVP_Unlock_OJ));
    EXPECT_FALSE(Shown(Cell(panel, 4)->Reward_Img_OJ));  // cleared: no first-clear reward
}

// The cell selected on opening is the first with record 0, and the progress counts the cleared
// stages before it. With first_open = 8, stages 1 to 7 are cleared, which gives index 7 and
// "7/20". With nothing left to open, the last cell, 19, is selected.
TEST_F(StageSelect, ProgressAndTheFirstOpenStageSelected) {
    struct Case {
        int first_open;  // position 1..20 of the first record 0, or 0 for none
        int selected;
        const char* progress;
    };
    const Case cases[] = {{8, 7, "7/20"}, {1, 0, "0/20"}, {0, 19, "20/20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Open_Areas(1);
        // Writes all twenty records, so nothing remains from the previous case. The first open
        // stage gets -1 here too and is raised to 0 on the next line.
        for (int s = 1; s <= 20; ++s) Record(1, s, c.first_open == 0 || s < c.first_open ? 4 : -1);
        if (c.first_open) Record(1, c.first_open, 0);
        STAGE_SELECT_LIST_UI_Script* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Now_Select_Index, c.selected);
        EXPECT_EQ(Text_Of(panel->Progress_Value_Text), c.progress);
        EXPECT_TRUE(Shown(Cell(panel, c.selected)->Select_Img_OJ));
        panel->Button_Up_Event("Exit_Button");
        phone_.Step();
        // The next round presses the menu's button again, so the menu has to be back in its own
        // state first.
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU, 5));
    }
}

TEST_F(StageSelect, PagingNeedsArea2AndWrapsAroundTheOpenAreas) {
    Open_Areas(1);
    STAGE_SELECT_LIST_UI_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Shown(panel->Left_Button_OJ));
    EXPECT_FALSE(Shown(panel->Right_Button_OJ));
    panel->Button_Up_Event("Exit_Button");
    phone_.Step(3);

    // "Area_2" that is not 0 shows the arrows, though only exactly 1 opens the area itself.
    SAVE_Script::SaveData(Link_Script::Area_Key(2), 2);
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->Left_Button_OJ));
    EXPECT_EQ(panel->Max_Area_Index, 1);
    panel->Button_Up_Event("Exit_Button");
    phone_.Step(3);

    // Also puts the key of area 2 back to exactly 1, which the paging below needs in order to
    // count three open areas.
    Open_Areas(3);
    panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Now_Area_Index, 3);
    EXPECT_TRUE(Shown(panel->Reward_View_Button_OJ));
    // From area 3 of 3, right wraps to 1 and left wraps back to 3. The second left is an ordinary
    // step down to 2.
    panel->Button_Up_Event("Right_Button");
    EXPECT_EQ(panel->Now_Area_Index, 1);
    EXPECT_FALSE(Shown(panel->Reward_View_Button_OJ));
    panel->Button_Up_Event("Left_Button");
    EXPECT_EQ(panel->Now_Area_Index, 3);
    panel->Button_Up_Event("Left_Button");
    EXPECT_EQ(panel->Now_Area_Index, 2);
}

// A cell name is a plain decimal from 0 to 19 with no sign, leading zero, space or trailing text.
// The item buttons also begin with a digit, so a looser parser would take "3_Item_Button" for cell
// 3.
TEST_F(StageSelect, CellNamesAreParsedExactly) {
    Open_Areas(1);
    STAGE_SELECT_LIST_UI_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    int key = -1;
    for (const char* name : {"0_Item_Button", "07", "20", "-1", "", "1 ", "+3"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(STAGE_SELECT_LIST_UI_Script::Cell_Key(name, key));
    }
    EXPECT_TRUE(STAGE_SELECT_LIST_UI_Script::Cell_Key("19", key));
    EXPECT_EQ(key, 19);
    // Stage and item selection are separate indexes, and both names go through the same handler.
    // Cell 5 must stay selected after item 3 is chosen.
    panel->Button_Up_Event("5");
    panel->Button_Up_Event("3_Item_Button");
    EXPECT_EQ(panel->Now_Select_Index, 5);  // not moved to cell 3
    EXPECT_EQ(panel->Now_Select_Item_Index, 3);
}

TEST_F(StageSelect, ALockedCellHidesStartAndASecondTapOfAnOpenCellStarts) {
    Open_Areas(1);
    Record(1, 1, 5);
    // The first open stage is cell 1, so the panel opens on a playable stage and the start button
    // is visible before the locked cell is tapped.
    Record(1, 2, 0);
    STAGE_SELECT_LIST_UI_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->GameStart_Button_OJ));
    panel->Button_Up_Event("6");
    EXPECT_FALSE(Shown(panel->GameStart_Button_OJ));
    // A second tap starts an open cell, so this one must be shown to leave the menu state alone on
    // a locked cell.
    panel->Button_Up_Event("6");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::STAGE_SELECT);

    panel->Button_Up_Event("0");  // cleared stage 1: may be replayed
    EXPECT_TRUE(Shown(panel->GameStart_Button_OJ));
    // The tap before selected cell 0 and this one launches it. The hub then receives the stage
    // number counted from 1, not the cell index.
    panel->Button_Up_Event("0");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PLAY_GAME_INIT);
    EXPECT_EQ(hub_->Select_Area_Index, 1);
    EXPECT_EQ(hub_->Select_Stage_Index, 1);
}

TEST_F(StageSelect, TheStartButtonLaunchesTheSelectedStage) {
    Open_Areas(2);
    Record(2, 3, 0);
    STAGE_SELECT_LIST_UI_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->Button_Up_Event("2");
    panel->Button_Up_Event("GameStart_Button");
    EXPECT_EQ(hub_->Select_Area_Index, 2);
    // Stage numbers run on across areas: cell 2 of area 2 is 20 + 2 + 1 = 23.
    EXPECT_EQ(hub_->Select_Stage_Index, 23);
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PLAY_GAME_INIT);
}

TEST_F(StageSelect, StageOneIsReachedThroughTheScreen) {
    STAGE_SELECT_LIST_UI_Script* panel = Open();  // a new player: area 1, stage 1 open
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Now_Select_Index, 0);
    panel->Button_Up_Event("GameStart_Button");
    // Goes on past PLAY_GAME_INIT until the stage's scene is really active. The limit of 300 steps
    // turns a launch that hangs into a failed expectation instead of an endless loop.
    for (int i = 0; i < 300 && engine::SceneManager::Current().activeSceneName() != "1_1"; ++i) phone_.Step();
    EXPECT_EQ(engine::SceneManager::Current().activeSceneName(), "1_1");
    EXPECT_EQ(hub_->Select_Stage_Index, 1);
}

TEST_F(StageSelect, ExitAndTheBackKeyReturnToTheMenu) {
    STAGE_SELECT_LIST_UI_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    panel->Button_Up_Event("Reward_View_Button");
    EXPECT_TRUE(Shown(panel->Reward_UI_Panel_OJ));
    EXPECT_EQ(Text_Of(panel->Area_Num_Text), "AREA 1");
    // The back key closes the innermost layer first: this press removes the reward panel and
    // leaves stage selection open, and the next one returns to the menu.
    Back_Key();
    EXPECT_FALSE(Shown(panel->Reward_UI_Panel_OJ));
    EXPECT_NE(engine::GameObject::Find(kPanel), nullptr);
    Back_Key();
    phone_.Step(2);
    EXPECT_EQ(engine::GameObject::Find(kPanel), nullptr);
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
}

TEST_F(StageSelect, WeaponChangeOpensTheWeaponsScreenOnTheShownSlot) {
    STAGE_SELECT_LIST_UI_Script* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Picks the second weapon slot, so the weapons screen must start at the index held there. The
    // return check records that it was entered from stage selection.
    panel->Button_Up_Event("Slot_Tap_2_Button");
    panel->Button_Up_Event("Weapon_Change_Button");
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::WEAPON_INIT);
    EXPECT_EQ(menu_->Weapon_Shop_Back_MainMenu_Check, WEAPON_SHOP_RETURN_CHECK::STAGE);
    EXPECT_EQ(menu_->Weapon_List_Start_Index, hub_->User_Weapon_Slot_2_Index);
}

// Item 2 costs 1500 coins and adds five, while items 0 and 1 cost 10 and 1 gold and add one each.
// A shortage in one currency is not covered by the other: 1499 coins with 100 gold is refused, and
// so is item 3 with 5000 coins but 4 gold. A refusal changes neither balance nor count.
TEST_F(StageSelect, ItemsAreBoughtWithTheirCurrencyOrOpenTheShortNotice) {
    struct Case {
        int item;
        int coin, gold;
        bool bought;
        int coin_after, gold_after, added;
    };
    const Case cases[] = {
        {2, 1500, 0, true, 0, 0, 5}, {2, 1499, 100, false, 1499, 100, 0}, {0, 0, 10, true, 0, 0, 1},
        {1, 0, 1, true, 0, 0, 1},    {3, 5000, 4, false, 5000, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        STAGE_SELECT_LIST_UI_Script* panel = Open();
        ASSERT_NE(panel, nullptr);
        hub_->User_Coin = c.coin;
        hub_->User_Gold = c.gold;
        // Read anew in each round, because purchases from earlier cases stay in the hub and item 2
        // appears twice.
        const int before = hub_->User_Item_Count[c.item];
        panel->Button_Up_Event(std::to_string(c.item) + "_Item_Button");
        // The item button only selects; this press makes the purchase.
        panel->Button_Up_Event("Upgrade_Button");
        EXPECT_EQ(hub_->User_Coin, c.coin_after);
        EXPECT_EQ(hub_->User_Gold, c.gold_after);
        EXPECT_EQ(hub_->User_Item_Count[c.item], before + c.added);
        engine::GameObject* notice = engine::GameObject::Find("No_Gold_Coin_Popup_Panel");
        EXPECT_EQ(notice != nullptr, !c.bought);
        // Closed before the next round, whose lookup by name would otherwise find this notice.
        if (notice) notice->GetComponent<NOTE_POPUP_Panel_Script>()->Button_Up_Event("No_Button");
        EXPECT_EQ(Text_Of(panel->Item_Count_Text[c.item]), "x" + std::to_string(before + c.added));
        panel->Button_Up_Event("Exit_Button");
        phone_.Step(3);
    }
}

TEST_F(StageSelect, TheReviewNoticeOpensOnceOnADeviceWithStage11Reachable) {
    struct Case {
        DEFINE_DEVICE device;
        int stage_11;
        bool asked;
    };
    const Case cases[] = {
        {DEFINE_DEVICE::DEVICE, 0, true},
        {DEFINE_DEVICE::DEVICE, -1, false},
        {DEFINE_DEVICE::EDITOR, 0, false},
    };
    const DEFINE_DEVICE saved = DEFINE_Script::Define_DEVICE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage_11);
        DEFINE_Script::Define_DEVICE = c.device;
        // The first case sets this to 1, which would suppress the notice in later rounds and hide
        // the effect of the device and the stage record.
        hub_->Review_Popup_Check = 0;
        Open_Areas(1);
        // Follows Open_Areas, which locks stage 11. A 0 makes it reachable without it being
        // cleared, and that is enough for the notice.
        Record(1, 11, c.stage_11);
        STAGE_SELECT_LIST_UI_Script* panel = Open();
        ASSERT_NE(panel, nullptr);
        engine::GameObject* notice = engine::GameObject::Find("Review_Popup_Panel");
        EXPECT_EQ(notice != nullptr, c.asked);
        EXPECT_EQ(hub_->Review_Popup_Check, c.asked ? 1 : 0);
        if (notice) notice->GetComponent<NOTE_POPUP_Panel_Script>()->Button_Up_Event("No_Button");
        panel->Button_Up_Event("Exit_Button");
        phone_.Step(3);
        if (c.asked) {  // a second opening does not ask again
            // Review_Popup_Check is still 1 from the first opening, and the records are unchanged,
            // so that flag alone accounts for the missing notice.
            panel = Open();
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(engine::GameObject::Find("Review_Popup_Panel"), nullptr);
            panel->Button_Up_Event("Exit_Button");
            phone_.Step(3);
        }
    }
    DEFINE_Script::Define_DEVICE = saved;
}

}  // namespace
