// The boss-raid lobby: the raid list and its selection, the lock note, the
// start with and without a ticket, the drone's display and upgrades, the
// package buttons, and the main menu's gate in front of it.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/SAVE_Script.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendPhone.h"
#include "frontend/SHOP_UI_Script.h"
#include "modes/BOSSRAID_LIST_ITEM_Script.h"
#include "modes/BOSSRAID_MAIN_UI_Script.h"

namespace {

using engine::GameObject;

// Six raid stages with rewards that tell the stages apart.
constexpr const char* kRaidTable = R"([
    [1, 340000, "1_20", 0, 5000, 0, 0.0, "BossRaid_01", 1100, 11, 10100, 101, 0],
    [2, 340001, "1_40", 0, 5000, 0, 0.0, "BossRaid_02", 1200, 12, 10200, 102, 0],
    [3, 340002, "1_60", 0, 5000, 0, 0.0, "BossRaid_03", 1300, 13, 10300, 103, 0],
    [4, 340003, "1_80", 0, 5000, 0, 0.0, "BossRaid_04", 1400, 14, 10400, 104, 0],
    [5, 32000,  "1_20", 0, 5000, 0, 0.0, "BossRaid_05", 1500, 15, 10500, 105, 0],
    [6, 32001,  "1_40", 0, 5000, 0, 0.0, "BossRaid_06", 1600, 16, 10600, 106, 0]
])";
// Drone 1000: level 1 costs coin (and gold, which is not charged), level 2 only
// gold, level 3 nothing, level 4 is the top.
constexpr const char* kDroneTable = R"([
    [1000, 1, 3000, 40, 10, 1.0, 5],
    [1000, 2, 0, 50, 15, 1.5, 6],
    [1000, 3, 0, 0, 20, 1.75, 8],
    [1000, 4, 0, 0, 40, 2.0, 10]
])";
// Cell width 220 plus spacing 20 in the lobby's template.
constexpr float kRowStep = 240;

// An empty reference gives a visible marker, so a missing label shows up as a failed comparison
// and not as a crash.
std::string Text_Of(const engine::Ref<engine::Text>& label) {
    engine::Text* t = label.Get();
    return t ? t->text() : "<none>";
}

// Looks at the object's own active flag, not at its parents. A missing object counts as not shown.
bool Shown(const engine::Ref<GameObject>& object) {
    GameObject* o = object.Get();
    return o && o->activeSelf();
}

// A missing image gives -1, which no expected fill between 0 and 1 can match.
float Fill_Of(const engine::Ref<engine::Image>& image) {
    engine::Image* i = image.Get();
    return i ? i->fillAmount() : -1;
}

// Puts a phone at the main menu with the two small tables above and a known drone level, ticket
// count and clear block. Tests change the hub's fields first and then call Open(), so that the
// lobby is built from the changed values.
class BossRaidLobby : public ::testing::Test {
  protected:
    void SetUp() override {
        menu_ = phone_.Menu_Past_Tutorials();
        hub_ = Link_Script::i();
        ASSERT_TRUE(ALLDATA::Table_Json_Load("BossRaid_Attribute", kRaidTable));
        ASSERT_TRUE(ALLDATA::Table_Json_Load("BossRaid_Support_unit", kDroneTable));
        // The menu has to reach its main state before a test may press its buttons.
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        hub_->BossRaid_Drone_Index = 1000;
        hub_->BossRaid_Drone_Level = 1;
        hub_->BossRaid_Ticket_Now_Count = 2;
        // Stages 1 to 3 cleared, stage 4 open, the others locked, so an untouched lobby selects
        // stage 4.
        Clear_States({2, 2, 2, 1});
    }
    // Clears the whole block first, so stages left out of the list are locked: {2, 1} means stage
    // 1 cleared, stage 2 open and the rest 0. The list must not be longer than the block, as the
    // index is not checked.
    void Clear_States(std::initializer_list<uint8_t> states) {
        hub_->BossRaid_Clear_State.fill(0);
        int k = 0;
        for (uint8_t s : states) hub_->BossRaid_Clear_State[k++] = s;
    }
    // Writes the gate's condition straight into the save data: a 3 for stage 10 of area 1 opens
    // the raid, a 0 keeps it shut.
    static void Open_Gate(bool open) {
        SAVE_Script::SaveData(Link_Script::Area_Key(1), 1);
        SAVE_Script::SaveData(Link_Script::Stage_Key(1, 10), open ? 3 : 0);
    }
    // Opens the lobby from the menu screen's own button.
    BOSSRAID_MAIN_UI_Script* Open() {
        // Opens the gate on each call, overriding an earlier Open_Gate(false). The result is null
        // if no lobby stands after one frame, so callers assert it before use.
        Open_Gate(true);
        menu_->MainMenu_UI_Script.Get()->Button_Up_Event("Boss_Raid_Button");
        phone_.Step();
        return Lobby();
    }
    // Searches by name each time, so a closed lobby comes back as null and not as a stale pointer.
    static BOSSRAID_MAIN_UI_Script* Lobby() {
        GameObject* go = GameObject::Find("BossRaid_Main_UI_Panel");
        return go ? go->GetComponent<BOSSRAID_MAIN_UI_Script>() : nullptr;
    }
    // Takes the stage number, which starts at 1, while Now_Select_Index starts at 0. A stage
    // without a row gives null.
    static BOSSRAID_LIST_ITEM_Script* Row(BOSSRAID_MAIN_UI_Script* lobby, int stage) {
        auto found = lobby->BossRaid_List_Item.find(stage);
        return found == lobby->BossRaid_List_Item.end() ? nullptr : found->second.Get();
    }
    // Goes negative as the list scrolls towards the later stages.
    static float Content_X(BOSSRAID_MAIN_UI_Script* lobby) {
        return lobby->ScrollList_Content.Get()->transform().localPosition().x;
    }
    void Back_Key() {
        // The tap is only queued here; the frame that follows delivers it.
        phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
        phone_.Step();
    }
    static NOTE_POPUP_Panel_Script* Notice(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<NOTE_POPUP_Panel_Script>() : nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the log stays quiet through the
    // phone's start and its shutdown.
    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    // Both pointers are borrowed. Loading a scene or relaunching brings new objects, and tests
    // that do so fetch the new ones instead of using these.
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

// The result is an index from 0, one less than the stage number. For {2, 2, 2, 1} the first 0 is
// at index 4, so the answer is 3, which is stage 4. With six cleared stages out of six there is no
// 0 inside the table, and the answer is the last index, 5.
TEST(BossRaidSelection, TheStageBeforeTheFirstLockedOneElseTheLast) {
    struct Case {
        // States not written out are zero, which means locked.
        std::array<uint8_t, 20> states;
        int stages, selected;
    };
    const Case cases[] = {
        {{2, 2, 2, 1}, 6, 3},           // stage 4 open: it is selected
        {{1}, 6, 0},                    // a new player: stage 1
        {{2, 2, 2, 2, 2, 2}, 6, 5},     // all cleared: the last stage
        {{2, 2, 2, 2, 2, 2, 1}, 6, 5},  // states past the table do not count
        {{}, 6, 0},                     // a broken block never selects before stage 1
        {{1}, 0, 0},                    // no raid table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        EXPECT_EQ(BOSSRAID_MAIN_UI_Script::First_Selection(c.states, c.stages), c.selected);
    }
}

// The clear state picks the reward pair. Stage 1 is cleared and shows 1100 and 11, the first pair
// of its table row; stage 4 is open but not cleared and shows the second pair, 10400 and 104.
// Locked stages show the second pair as well. The arrow is missing on stage 6 because no row
// follows it.
TEST_F(BossRaidLobby, TheListShowsLocksRewardsAndTheSelectedStage) {
    BOSSRAID_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // The same selection in both counts: index 3 in the lobby is stage 4 in the hub.
    EXPECT_EQ(lobby->Now_Select_Index, 3);
    EXPECT_EQ(hub_->BossRaid_Select_Stage, 4);
    ASSERT_EQ(lobby->BossRaid_List_Item.size(), 6u);
    struct Case {
        int stage;
        bool locked, cleared, selected, arrow;
        const char *coin, *gold;
    };
    const Case cases[] = {
        {1, false, true, false, true, "1,100", "11"},    {3, false, true, false, true, "1,300", "13"},
        {4, false, false, true, true, "10,400", "104"},  {5, true, false, false, true, "10,500", "105"},
        {6, true, false, false, false, "10,600", "106"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        BOSSRAID_LIST_ITEM_Script* row = Row(lobby, c.stage);
        ASSERT_NE(row, nullptr);
        // The object's name matters, because a press on a row arrives as a button event with this
        // name.
        EXPECT_EQ(row->gameObject().name(), std::to_string(c.stage));
        EXPECT_EQ(row->Index, c.stage);
        EXPECT_EQ(Text_Of(row->Stage_Number_Text), std::to_string(c.stage));
        EXPECT_EQ(Shown(row->Lock_UI_OJ), c.locked);
        EXPECT_EQ(Shown(row->Clear_Reward_Text_OJ), c.cleared);
        // Exactly one of the two reward captions shows on a row.
        EXPECT_EQ(Shown(row->First_Clear_Reward_Text_OJ), !c.cleared);
        EXPECT_EQ(Shown(row->Select_Img_OJ), c.selected);
        EXPECT_EQ(Shown(row->Arrow_Img_OJ), c.arrow);
        EXPECT_EQ(Text_Of(row->Reward_Coin_Value_Text), c.coin);
        EXPECT_EQ(Text_Of(row->Reward_Gold_Value_Text), c.gold);
    }
    EXPECT_EQ(Text_Of(lobby->Ticket_Count_Text), "(2/2)");
}

TEST_F(BossRaidLobby, TheListScrollsItselfToTheSelectionUntilTheViewMoves) {
    BOSSRAID_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    phone_.Step(120);
    // The selected row keeps one row to its left: index 3 gives (3 - 1) * 240 = 480, so the
    // content stands at -480.
    EXPECT_NEAR(Content_X(lobby), -kRowStep * 2, 0.5f);  // stage 4: two rows off the left edge

    // The first two stages need no scrolling.
    lobby->Button_Up_Event("Exit_Button");
    // Frames run between closing and reopening, since Open() looks the lobby up by name.
    phone_.Step(2);
    Clear_States({2, 1});
    lobby = Open();
    ASSERT_NE(lobby, nullptr);
    phone_.Step(120);
    // Stage 2 has index 1, and (1 - 1) * 240 = 0.
    EXPECT_NEAR(Content_X(lobby), 0, 0.01f);

    // A drag stops the self-scrolling for good.
    lobby->Button_Up_Event("Exit_Button");
    phone_.Step(2);
    // Selecting the last stage gives the list a long way to go, so that a drag can interrupt it.
    Clear_States({2, 2, 2, 2, 2, 1});
    lobby = Open();
    ASSERT_NE(lobby, nullptr);
    phone_.Step(2);
    const float early = Content_X(lobby);
    // The list must already be moving by itself, or the check that it stops would prove nothing.
    ASSERT_LT(early, 0);
    // A velocity on the scroll view stands in for a finger's drag. The next frame notices the
    // movement and drops the self-scroll flag.
    lobby->ScrollList_ScrollRect.Get()->set_velocity({300, 0});
    phone_.Step();
    EXPECT_FALSE(lobby->ScrillList_Move_Check);
    // Ends the drag's own movement, so a change in position during the next 60 frames could only
    // come from the self-scroll.
    lobby->ScrollList_ScrollRect.Get()->StopMovement();
    const float left = Content_X(lobby);
    phone_.Step(60);
    EXPECT_FLOAT_EQ(Content_X(lobby), left);
}

TEST_F(BossRaidLobby, PressingRowsSelectsOpenStagesAndNotesLockedOnesForASecond) {
    BOSSRAID_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);

    // Rows are pressed by their stage number, so "2" selects index 1.
    lobby->Button_Up_Event("2");
    EXPECT_EQ(hub_->BossRaid_Select_Stage, 2);
    EXPECT_EQ(lobby->Now_Select_Index, 1);
    EXPECT_TRUE(Shown(Row(lobby, 2)->Select_Img_OJ));
    EXPECT_FALSE(Shown(Row(lobby, 4)->Select_Img_OJ));
    // Choosing a row by hand ends the self-scroll too, so the list does not slide away from the
    // player's choice.
    EXPECT_FALSE(lobby->ScrillList_Move_Check);

    // Locked stage 6: the note names stage 5 and leaves the selection alone.
    lobby->Button_Up_Event("6");
    EXPECT_TRUE(Shown(lobby->Boss_Unlock_Note_Panel_OJ));
    EXPECT_EQ(Text_Of(lobby->Boss_Unlock_Note_Text), "Clear stage 5 first.");
    EXPECT_EQ(hub_->BossRaid_Select_Stage, 2);
    phone_.Step(48);  // 0.75 s
    // Pressing again while the note is up restarts its second, which the next check relies on.
    lobby->Button_Up_Event("6");
    phone_.Step(48);  // 1.5 s after the first press, 0.75 s after the second
    EXPECT_TRUE(Shown(lobby->Boss_Unlock_Note_Panel_OJ));
    // 48 frames are 0.75 s, so a second is 64 frames. This makes 48 + 20 = 68 since the second
    // press, just past the note's time.
    phone_.Step(20);
    EXPECT_FALSE(Shown(lobby->Boss_Unlock_Note_Panel_OJ));

    // Names that are no row are ignored.
    for (const char* name : {"7", "02", "-1", "", "Stage"}) lobby->Button_Up_Event(name);
    EXPECT_EQ(hub_->BossRaid_Select_Stage, 2);
    // Stage 2 is still selected and tickets are left, so reading "02" as 2 would count as pressing
    // the selected row again and start the raid. The lobby still standing rules that out.
    EXPECT_EQ(Lobby(), lobby);
}

TEST_F(BossRaidLobby, TheRaidStartsWithATicketFromTheButtonOrTheSelectedRow) {
    struct Case {
        const char* press;
        int tickets;
        bool starts;
    };
    const Case cases[] = {
        {"Boss_Raid_Start_Button", 1, true},
        {"4", 2, true},  // the selected stage pressed again
        {"Boss_Raid_Start_Button", 0, false},
        {"4", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.press) + " with " + std::to_string(c.tickets));
        // Set before opening, because the lobby decides between the count and the countdown from
        // this value.
        hub_->BossRaid_Ticket_Now_Count = c.tickets;
        BOSSRAID_MAIN_UI_Script* lobby = Open();
        ASSERT_NE(lobby, nullptr);
        int answers = 0;
        bool answer = false;
        // Takes the place of the lobby's exit callback, so answers are counted here and no raid is
        // launched. It refers to locals of this pass, so the lobby has to be closed before the
        // pass ends.
        lobby->UI_Exit_Bool = [&](bool start) {
            ++answers;
            answer = start;
        };
        lobby->Button_Up_Event(c.press);
        lobby->Button_Up_Event(c.press);  // a second press in the same frame answers nothing
        phone_.Step();
        // Without a ticket the callback is not called at all, not even with false, and the lobby
        // stays open.
        EXPECT_EQ(answers, c.starts ? 1 : 0);
        EXPECT_EQ(answer, c.starts);
        EXPECT_EQ(Lobby() != nullptr, !c.starts);
        // The ticket is spent by the raid's clear, not by the start.
        EXPECT_EQ(hub_->BossRaid_Ticket_Now_Count, c.tickets);
        // A started raid has already closed the lobby, so its pointer may be used only in the
        // other cases.
        if (!c.starts) {
            EXPECT_EQ(Text_Of(lobby->Ticket_Count_Text).size(), 8u);  // the "HH:mm:ss" countdown
            lobby->Button_Up_Event("Exit_Button");
            phone_.Step(2);
        }
    }
}

// Here the menu's own exit callback stays in place, unlike in the test above, so both ways out are
// followed into the menu: back to its main state, or on into the raid.
TEST_F(BossRaidLobby, TheMenuLaunchesTheSelectedRaidAndTakesTheExitBack) {
    BOSSRAID_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    Back_Key();
    EXPECT_EQ(Lobby(), nullptr);
    EXPECT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));

    lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // Replaces the automatic choice of stage 4, so the hub's stage below must come from this
    // press.
    lobby->Button_Up_Event("2");
    lobby->Button_Up_Event("Boss_Raid_Start_Button");
    EXPECT_EQ(hub_->GamePlay_Mode, GAMEPLAY_MODE::BOSS_RAID);
    EXPECT_EQ(hub_->BossRaid_Select_Stage, 2);
    // Either state will do, since the menu may already have moved on from the first to the second.
    // No frame runs after the press, so the mode and the stage must be set within it.
    EXPECT_TRUE(menu_->MainMenu_State == MAINMENU_STATE::PLAY_GAME_INIT ||
                menu_->MainMenu_State == MAINMENU_STATE::PLAY_GAME_MOVE);
}

// Loads the menu scene with each of the two raid end paths and expects the lobby to be open as
// soon as the load returns, with no button pressed and no frame run.
TEST_F(BossRaidLobby, ComingBackFromARaidReopensTheLobby) {
    Open_Gate(true);
    using P = GAMEPLAY_END_PATH;
    for (P path : {P::BOSS_RAID_MAIN_MENU, P::BOSS_RAID_SELECT_MENU}) {
        SCOPED_TRACE(static_cast<int>(path));
        // Must be set before the load, because the new menu picks its first screen from it.
        hub_->GamePlay_End_Path = path;
        ASSERT_TRUE(engine::SceneManager::Current().LoadScene("0_MainMenu"));
        // The load replaced the menu, so the new one is fetched here instead of using menu_.
        MAINMENU_Script* menu = fronttest::Phone::Menu_Now();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
        ASSERT_NE(Lobby(), nullptr);
        // The lobby must be tied to the new menu, or its exit would answer one that is gone.
        EXPECT_EQ(Lobby()->MainMenu_Script.Get(), menu);
    }
}

// The "No" pass runs first because it ends in the main menu, where the "Yes" pass has to begin;
// "Yes" leads away to stage selection.
TEST_F(BossRaidLobby, BeforeStage10TheNoticeLeadsToStageSelection) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        Open_Gate(false);
        menu_->MainMenu_UI_Script.Get()->Button_Up_Event("Boss_Raid_Button");
        phone_.Step();
        EXPECT_EQ(Lobby(), nullptr);
        NOTE_POPUP_Panel_Script* notice = Notice("BossRaid_Entry_Fail_UI_Panel");
        ASSERT_NE(notice, nullptr);
        notice->Button_Up_Event(yes ? "Yes_Button" : "No_Button");
        phone_.Step(3);
        EXPECT_EQ(Notice("BossRaid_Entry_Fail_UI_Panel"), nullptr);
        if (yes)
            EXPECT_NE(GameObject::Find("STAGE_SELECT_UI_Panel"), nullptr);
        else
            EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
    }
}

// Fills are the level's value over the top level's. Level 2 has attack 15 of 40, which is 0.375,
// and speed 1.5 of 2.0, which is 0.75. The price shown is coin if the row has a coin cost, else
// gold, and at the top the button gives way to the MAX mark.
TEST_F(BossRaidLobby, TheDroneShowsItsLevelStatsAndNextPrice) {
    struct Case {
        int level;
        const char *level_text, *atk, *speed, *critical;
        float atk_fill, speed_fill;
        bool coin_icon, gold_icon, button, max;
        const char* price;
    };
    const Case cases[] = {
        {1, "Lv.1", "10", "1.00", "5.00%", 0.25f, 0.5f, true, false, true, false, "3,000"},  // coin first
        {2, "Lv.2", "15", "1.50", "6.00%", 0.375f, 0.75f, false, true, true, false, "50"},
        {4, "Lv.4(MAX)", "40", "2.00", "10.00%", 1.0f, 1.0f, false, false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        hub_->BossRaid_Drone_Level = c.level;
        BOSSRAID_MAIN_UI_Script* lobby = Open();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(Text_Of(lobby->Drone_Level_Text), c.level_text);
        EXPECT_EQ(Text_Of(lobby->Atk_Value_Text), c.atk);
        EXPECT_EQ(Text_Of(lobby->Speed_Value_Text), c.speed);
        EXPECT_EQ(Text_Of(lobby->Critical_Value_Text), c.critical);
        // These two gauges stay at the level 1 values whatever the current level: 10 / 40 = 0.25
        // and 5 / 10 = 0.5. The upgrade gauges below follow the current level.
        EXPECT_FLOAT_EQ(Fill_Of(lobby->Atk_Gauge_Value_Img), 0.25f);  // level 1 against the top
        EXPECT_FLOAT_EQ(Fill_Of(lobby->Critical_Gauge_Value_Img), 0.5f);
        EXPECT_FLOAT_EQ(Fill_Of(lobby->Atk_Gauge_Upgrade_Value_Img), c.atk_fill);
        EXPECT_FLOAT_EQ(Fill_Of(lobby->Speed_Gauge_Upgrade_Value_Img), c.speed_fill);
        EXPECT_EQ(Shown(lobby->Upgrade_Coin_Icon_Img_OJ), c.coin_icon);
        EXPECT_EQ(Shown(lobby->Upgrade_Gold_Icon_Img_OJ), c.gold_icon);
        EXPECT_EQ(Shown(lobby->Upgrade_Button_OJ), c.button);
        EXPECT_EQ(Shown(lobby->UpgradeMAX_OJ), c.max);
        // The top level has no next price, so its null entry skips the comparison.
        if (c.price) {
            EXPECT_EQ(Text_Of(lobby->Upgrade_Price_Text), c.price);
        }
        lobby->Button_Up_Event("Exit_Button");
        phone_.Step(2);
    }
}

// The purse is sized so that each charge shows: 3500 - 3000 leaves 500 coin, and 60 - 50 leaves 10
// gold. Had the first step charged its 40 gold as well, 20 would remain and the second could not
// be paid.
TEST_F(BossRaidLobby, UpgradesChargeCoinThenGoldThenNothingUpToTheTopAndAreSaved) {
    hub_->User_Coin = 3500;
    hub_->User_Gold = 60;
    BOSSRAID_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);

    lobby->Button_Up_Event("Upgrade_Button");  // level 1 -> 2: 3000 coin, its gold cost not charged
    EXPECT_EQ(hub_->BossRaid_Drone_Level, 2);
    EXPECT_EQ(hub_->User_Coin, 500);
    EXPECT_EQ(hub_->User_Gold, 60);
    EXPECT_TRUE(Shown(lobby->Upgrade_Note_Panel_OJ));
    EXPECT_EQ(Text_Of(lobby->Drone_Level_Text), "Lv.2");
    phone_.Step(40);
    lobby->Button_Up_Event("Upgrade_Button");  // 2 -> 3: 50 gold; the note's second restarts
    EXPECT_EQ(hub_->User_Gold, 10);
    // 80 frames after the first upgrade but 40 after the second, so the note is still up only
    // because its second restarted. The 30 frames that follow bring it to 70, past the 64 of one
    // second.
    phone_.Step(40);
    EXPECT_TRUE(Shown(lobby->Upgrade_Note_Panel_OJ));
    phone_.Step(30);
    EXPECT_FALSE(Shown(lobby->Upgrade_Note_Panel_OJ));

    lobby->Button_Up_Event("Upgrade_Button");  // 3 -> 4: free
    EXPECT_EQ(hub_->BossRaid_Drone_Level, 4);
    EXPECT_EQ(hub_->User_Coin, 500);
    EXPECT_EQ(hub_->User_Gold, 10);
    EXPECT_TRUE(Shown(lobby->UpgradeMAX_OJ));
    EXPECT_FALSE(Shown(lobby->Upgrade_Button_OJ));
    // The button is hidden by now, but the event is sent directly, so the lobby itself has to
    // refuse the upgrade.
    lobby->Button_Up_Event("Upgrade_Button");  // at the top nothing is raised
    EXPECT_EQ(hub_->BossRaid_Drone_Level, 4);

    // Each upgrade saved the player block.
    lobby->Button_Up_Event("Exit_Button");
    // Checks go to the hub returned by the relaunch, whose values come from the save and not from
    // the old one's memory.
    Link_Script* relaunched = phone_.Relaunch();
    EXPECT_EQ(relaunched->BossRaid_Drone_Level, 4);
    EXPECT_EQ(relaunched->User_Coin, 500);
    EXPECT_EQ(relaunched->User_Gold, 10);
}

// Each case is one short of its price while the other currency is plentiful: 2999 of 3000 coin,
// then 49 of 50 gold. One currency must not stand in for the other, and a refused upgrade must
// change neither the level nor the purse.
TEST_F(BossRaidLobby, TooLittleCurrencyOpensTheNoticeAndItsYesOpensTheCoinShop) {
    struct Case {
        int level, coin, gold;
    };
    const Case cases[] = {{1, 2999, 1000}, {2, 100000, 49}};  // short of coin, short of gold
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        hub_->BossRaid_Drone_Level = c.level;
        hub_->User_Coin = c.coin;
        hub_->User_Gold = c.gold;
        BOSSRAID_MAIN_UI_Script* lobby = Open();
        ASSERT_NE(lobby, nullptr);
        lobby->Button_Up_Event("Upgrade_Button");
        EXPECT_EQ(hub_->BossRaid_Drone_Level, c.level);
        EXPECT_EQ(hub_->User_Coin, c.coin);
        EXPECT_EQ(hub_->User_Gold, c.gold);
        EXPECT_FALSE(Shown(lobby->Upgrade_Note_Panel_OJ));
        NOTE_POPUP_Panel_Script* notice = Notice("No_Gold_Coin_Popup_Panel");
        ASSERT_NE(notice, nullptr);
        notice->Button_Up_Event("Yes_Button");
        phone_.Step(2);
        GameObject* shop = GameObject::Find("Shop_UI_Panel");
        ASSERT_NE(shop, nullptr);
        // The coin page opens in both cases, even when gold was what ran short.
        EXPECT_EQ(shop->GetComponent<SHOP_UI_Script>()->Shop_Type, SHOP_TYPE::COIN);
        // The shop is removed by hand, so the next pass cannot find this one by name and take it
        // for its own.
        engine::Destroy(shop);
        lobby->Button_Up_Event("Exit_Button");
        phone_.Step(2);
    }
}

// A button shows for the LOCK and UNLOCK states and hides for UPGRADE, which is the state of an
// owned weapon. The cards are shared by the whole game, so the test changes them in place, first
// before the lobby opens and then while it is open.
TEST_F(BossRaidLobby, PackageButtonsShowWhileTheirWeaponsAreNotOwned) {
    auto& cards = INVENTORY_Script::W;
    cards[hub_->Special_Package_Weapon_Index].Lock_State = static_cast<int>(LOCK_STATE::LOCK);
    cards[hub_->FlameThrower_Weapon_Index].Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
    BOSSRAID_MAIN_UI_Script* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(Shown(lobby->Weapon_Special_Button_OJ));
    EXPECT_FALSE(Shown(lobby->Weapon_Flame_Thrower_Button_OJ));

    // Bought while the lobby is open (from the offer it opened): hidden the next frame.
    cards[hub_->Special_Package_Weapon_Index].Lock_State = static_cast<int>(LOCK_STATE::UPGRADE);
    cards[hub_->FlameThrower_Weapon_Index].Lock_State = static_cast<int>(LOCK_STATE::UNLOCK);
    // One frame is enough in both directions: the first button disappears and the second appears
    // without reopening the lobby.
    phone_.Step();
    EXPECT_FALSE(Shown(lobby->Weapon_Special_Button_OJ));
    EXPECT_TRUE(Shown(lobby->Weapon_Flame_Thrower_Button_OJ));

    // The press opens the hub's offer; the lobby stays open behind it.
    lobby->Button_Up_Event("Weapon_Flame_Thrower_Button");
    phone_.Step();
    EXPECT_NE(GameObject::Find("SPECIAL_WEAPON_2_UI_Panel"), nullptr);
    EXPECT_EQ(Lobby(), lobby);
}

}  // namespace
