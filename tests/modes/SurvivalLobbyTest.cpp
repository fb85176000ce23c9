// The survival-defence lobby opened from the main menu: the weapon display
// (rank labels, gauges, the all-at-once kind, a level without its upgrade row),
// the companion tab, the ticket line, the start, the wave unlock of weapon 1001
// with its popup, the offers, the hosted gear menu and the way out.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/INVENTORY_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/FrontendPhone.h"
#include "frontend/GEAR_MENU_UI_Script.h"
#include "frontend/MAINMENU_Top_UI_Script.h"
#include "frontend/Text_Format.h"
#include "modes/SURVIVAL_ENTRY_TIME_Script.h"
#include "modes/SURVIVAL_GET_AI_WEAPON_UI_Script.h"
#include "modes/SURVIVAL_MAIN_UI_Script.h"
#include "modes/SURVIVAL_WEAPON_OJ_Script.h"

namespace {

using engine::GameObject;
using L = SURVIVAL_MAIN_UI_Script;

// index, type, name, atk, fire speed, critical, aim x3, list order, initial, gold, coin, unlock wave,
// rank, bullet type, top upgrade level
constexpr const char* kSurvivalWeapons = R"([
    [1000, "RIFLE", "Defender AR", 30, 0.6, 3, 3, 1.5, 15, 1, 1, 0, 0, 0, "C", 2, 3],
    [1001, "AUTOSHOTGUN", "Breaker SG", 22, 0.5, 4, 5.5, 3, 12, 2, 0, 0, 60000, 20, "B", 3, 1],
    [1003, "MINIGUN", "PLASMAGUN", 60, 0.8, 6, 2, 0.5, 18, 4, 0, 0, 0, 0, "S", 6, 1],
    [2000, "HMG", "Sentry MG", 20, 0.4, 2, 3, 1, 15, 5, 0, 0, 0, 10, "C", 4, 1],
    [2002, "LAUNCHER", "Hailstorm GL", 70, 0.3, 4, 3, 2, 10, 7, 0, 0, 0, 0, "S", 5, 3]
])";

// weapon, kind, level, coin, gold, + atk, + fire speed, + critical, rank, colour
constexpr const char* kUpgrades = R"([
    [1000, "ATK_TYPE", 1, 100, 0, 0, 0, 0, "D", "909090"],
    [1000, "ATK_TYPE", 2, 200, 0, 10, 0, 0, "C", "0DC300"],
    [1000, "ATK_TYPE", 3, 0, 0, 20, 0, 0, "B", "0082FF"],
    [1000, "ATKSPEED_TYPE", 1, 100, 0, 0, 0, 0, "D", "909090"],
    [1000, "ATKSPEED_TYPE", 2, 200, 0, 0, 0.1, 0, "C", "0DC300"],
    [1000, "ATKSPEED_TYPE", 3, 0, 0, 0, 0.2, 0, "B", "0082FF"],
    [1000, "CRITICALCHANCE_TYPE", 1, 100, 0, 0, 0, 0, "D", "909090"],
    [1000, "CRITICALCHANCE_TYPE", 2, 200, 0, 0, 0, 1, "C", "0DC300"],
    [1000, "CRITICALCHANCE_TYPE", 3, 0, 0, 0, 0, 2, "B", "0082FF"],
    [1001, "ATK_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
    [1001, "ATKSPEED_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
    [1001, "CRITICALCHANCE_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
    [1003, "ATK_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
    [1003, "ATKSPEED_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
    [1003, "CRITICALCHANCE_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
    [2000, "ATK_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
    [2000, "ATKSPEED_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
    [2000, "CRITICALCHANCE_TYPE", 1, 0, 0, 0, 0, 0, "D", "909090"],
    [2002, "ALL_TYPE", 1, 1000, 0, 0, 0, 0, "D", "909090"],
    [2002, "ALL_TYPE", 2, 2000, 0, 5, 0.05, 0.5, "C", "0DC300"],
    [2002, "ALL_TYPE", 3, 0, 0, 10, 0.1, 1, "A", "FF0D00"]
])";

// Sets a weapon's card in the inventory held in memory; nothing is written to the save here. A
// test may call it again for a weapon that SetUp has already given a card, and the new numbers
// replace the old. Lock 0 means not owned, 1 for sale and 2 owned; the attack, fire-speed and
// critical levels follow in that order.
void Card(int index, int lock, int atk, int speed, int critical) {
    INVENTORY_Script::Survival_Weapon_Dictionary_Add(index);
    auto& card = INVENTORY_Script::S[index];
    card.Index = index;
    card.Lock_State = lock;
    card.Atk_Level = atk;
    card.Speed_Fire_Level = speed;
    card.Critical_Level = critical;
}

// Fixture that runs the real menu on a simulated phone. SetUp puts known tables, cards and hub
// values in place, Open presses the menu's survival button, and the tests then drive the lobby
// through Button_Up_Event with control names. Helpers turn references into plain values, so a
// missing object fails a comparison instead of crashing the run.
class SurvivalLobby : public ::testing::Test {
  protected:
    // The menu must be reached first: the tables, cards and hub values below then overwrite
    // whatever the launch put there. A failed ASSERT here makes gtest skip the test body, so no
    // test runs on half a setup.
    void SetUp() override {
        menu_ = phone_.Menu_Past_Tutorials();
        hub_ = Link_Script::i();
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Weapon", kSurvivalWeapons));
        ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Weapon_Upgrade", kUpgrades));
        // Three different levels (attack 2, fire speed 3, critical 1), so a label or gauge that
        // read the wrong level would show a wrong value.
        Card(1000, 2, 2, 3, 1);
        Card(1001, 0, 1, 1, 1);
        Card(1003, 0, 1, 1, 1);
        Card(2000, 0, 1, 1, 1);
        // Fire-speed level 5 lies past the last upgrade row (3). Only the attack level can
        // therefore pick the row of this all-at-once weapon, while the 5 remains recognisable in
        // the label.
        Card(2002, 2, 2, 5, 1);
        hub_->New_Survival_Main_Weapon_Index = 1000;
        hub_->New_Survival_Sub_Weapon_Index = 0;
        hub_->New_Survival_Best_Wave = 0;
        hub_->New_Survival_Ticket_Now_Count = 2;
        // Survival defence is open: area 1 open, its stage 3 cleared.
        SAVE_Script::SaveData("Area_1", 1);
        // These two saved values let the menu button open the lobby. The last lobby test of this
        // namespace sets the stage back to 0 to get the notice instead.
        SAVE_Script::SaveData("Stage_1_3", 1);
    }
    // Goes through the menu button, so the entry conditions are checked as in play. Gives null
    // when no lobby appeared, which is why callers assert before using it. The pointer is good for
    // one visit only: after an exit or a start, call Open again.
    L* Open() {
        menu_->New_Survival_Button_Event();
        GameObject* go = GameObject::Find("Survival_Main_UI_Panel");
        return go ? go->GetComponent<L>() : nullptr;
    }
    // Asks for activeInHierarchy, so an object under a hidden parent counts as hidden, and so does
    // an empty reference.
    static bool Shown(const engine::Ref<GameObject>& o) { return o.Get() && o.Get()->activeInHierarchy(); }
    static std::string Text(const engine::Ref<engine::Text>& t) {
        return t.Get() ? t.Get()->text() : "<none>";
    }
    // A missing image gives -1, which matches none of the expected fills, as they all lie between
    // 0 and 1.
    static float Fill(const engine::Ref<engine::Image>& i) { return i.Get() ? i.Get()->fillAmount() : -1.0f; }
    // Builds the expected line from the game's own text table and formatter, so the tests check
    // the value put in and do not depend on the wording.
    std::string With(int text, const std::string& value) const {
        return Text_Format::With(hub_->Text_Data(text), value);
    }
    // The colour tag encloses the whole line, not just the rank letter. Rank and colour are the
    // last two columns of the upgrade row.
    std::string Rank(int text, const std::string& rank, const std::string& colour) const {
        return "<color=#" + colour + ">" + With(text, rank) + "</color>";
    }
    SURVIVAL_WEAPON_OJ_Script* Turntable() const {
        GameObject* go = menu_->Survival_Weapon_OJ_Script.Get();
        return go ? go->GetComponent<SURVIVAL_WEAPON_OJ_Script>() : nullptr;
    }
    // Joins the names of all visible models with commas. Comparing with "1000" thus also proves
    // that the others are hidden: two visible models would give something like "1000,2002", and
    // none gives "". The turntable must exist, as it is used without a check.
    std::string Model_Shown() const {
        std::string shown;
        for (const auto& model : Turntable()->Weapon_OJ)
            if (Shown(model)) shown += (shown.empty() ? "" : ",") + model.Get()->name();
        return shown;
    }

    // Member order matters: quiet_ is built before phone_ and destroyed after it, so it covers the
    // phone's whole life, start and shutdown included.
    fronttest::QuietLog quiet_;
    fronttest::Phone phone_;
    // Set in SetUp and never deleted here; both pointers refer to objects that belong to the
    // running game.
    MAINMENU_Script* menu_ = nullptr;
    Link_Script* hub_ = nullptr;
};

TEST_F(SurvivalLobby, ShowsThePlayersWeaponWithRankLabelsGaugesAndValues) {
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->Player_Weapon_Check);
    EXPECT_TRUE(Shown(lobby->Player_Tap_UI_OJ));
    EXPECT_FALSE(Shown(lobby->AI_Tap_UI_OJ));
    EXPECT_EQ(Text(lobby->Weapon_Name_Text), "Defender AR");
    EXPECT_EQ(Text(lobby->Best_Score_Text), "0");
    // Bullet type 2 is mark 1, alone.
    for (size_t k = 0; k < lobby->Bullet_Type_OJ.size(); ++k)
        EXPECT_EQ(Shown(lobby->Bullet_Type_OJ[k]), k == 1) << k;

    // Levels 2, 3, 1: bonuses 10, 0.2, 0 over bases 30, 0.6, 3; maxima from level 3.
    EXPECT_EQ(Text(lobby->Atk_Info_Text), Rank(L::Text_Atk_Rank, "C", "0DC300"));
    // Each stat takes rank and colour from its own row: fire speed is at level 3, so B, while
    // attack at level 2 is C and critical at level 1 is D.
    EXPECT_EQ(Text(lobby->Speed_Info_Text), Rank(L::Text_Speed_Rank, "B", "0082FF"));
    EXPECT_EQ(Text(lobby->Critical_Info_Text), Rank(L::Text_Critical_Rank, "D", "909090"));
    EXPECT_EQ(Text(lobby->Atk_Level_Text), "Lv.2");
    EXPECT_EQ(Text(lobby->Speed_Level_Text), "Lv.3");
    EXPECT_EQ(Text(lobby->Critical_Level_Text), "Lv.1");
    // Attack is printed as a whole number (30 + 10 = 40), the other two with two decimals (0.6 +
    // 0.2 = 0.80 and 3 + 0 = 3.00).
    EXPECT_EQ(Text(lobby->Atk_Value_Text), With(L::Text_Atk_Value, "40"));
    EXPECT_EQ(Text(lobby->Speed_Value_Text), With(L::Text_Speed_Value, "0.80"));
    EXPECT_EQ(Text(lobby->Critical_Value_Text), With(L::Text_Critical_Value, "3.00"));
    // A full gauge stands for base plus the bonus of the top level, here 30 + 20 = 50. The first
    // image shows the base alone (0.6), the second base plus present bonus (0.8).
    EXPECT_FLOAT_EQ(Fill(lobby->Atk_Gauge_Value_Img), 30.0f / 50.0f);
    EXPECT_FLOAT_EQ(Fill(lobby->Atk_Gauge_Upgrade_Value_Img), 40.0f / 50.0f);
    EXPECT_FLOAT_EQ(Fill(lobby->Speed_Gauge_Value_Img), 0.6f / 0.8f);
    // At the top level the present value equals the maximum, so the gauge is exactly full.
    EXPECT_FLOAT_EQ(Fill(lobby->Speed_Gauge_Upgrade_Value_Img), 1.0f);
    // Level 1 adds nothing, so both images stop at the same place, 3 / (3 + 2).
    EXPECT_FLOAT_EQ(Fill(lobby->Critical_Gauge_Value_Img), 3.0f / 5.0f);
    EXPECT_FLOAT_EQ(Fill(lobby->Critical_Gauge_Upgrade_Value_Img), 3.0f / 5.0f);
    EXPECT_EQ(Model_Shown(), "1000");
}

// A weapon with ALL_TYPE rows has one row per level that carries all three bonuses, so the tab has
// one rank to show instead of three.
TEST_F(SurvivalLobby, TheCompanionsAllAtOnceWeaponShowsOneRankAndItsOwnMaxima) {
    hub_->New_Survival_Sub_Weapon_Index = 2002;
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->Button_Up_Event("AI_Weapon_Tap_Button");
    EXPECT_FALSE(lobby->Player_Weapon_Check);
    EXPECT_FALSE(Shown(lobby->Player_Tap_UI_OJ));
    EXPECT_TRUE(Shown(lobby->AI_Tap_UI_OJ));
    EXPECT_EQ(Text(lobby->Weapon_Name_Text), "Hailstorm GL");
    // One row, at the attack level (2): bonuses 5, 0.05, 0.5; maxima of level 3: 10, 0.1, 1.
    EXPECT_EQ(Text(lobby->Atk_Info_Text), "");
    EXPECT_EQ(Text(lobby->Atk_Level_Text), "");
    EXPECT_EQ(Text(lobby->Critical_Info_Text), "");
    EXPECT_EQ(Text(lobby->Critical_Level_Text), "");
    // The single rank goes into the fire-speed line, and the attack and critical lines are
    // blanked. Blanking matters because the same labels held the player's weapon a moment ago.
    EXPECT_EQ(Text(lobby->Speed_Info_Text), Rank(L::Text_All_Rank, "C", "0DC300"));
    EXPECT_EQ(Text(lobby->Speed_Level_Text), "Lv.5") << "the fire-speed level is shown";
    EXPECT_EQ(Text(lobby->Atk_Value_Text), With(L::Text_Atk_Value, "75"));
    EXPECT_EQ(Text(lobby->Speed_Value_Text), With(L::Text_Speed_Value, "0.35"));
    EXPECT_EQ(Text(lobby->Critical_Value_Text), With(L::Text_Critical_Value, "4.50"));
    // The maximum comes from the same kind of row at level 3: 70 + 10 = 80 for attack, and 4 + 1 =
    // 5 for critical, of which 4.5 is reached.
    EXPECT_FLOAT_EQ(Fill(lobby->Atk_Gauge_Value_Img), 70.0f / 80.0f);
    EXPECT_FLOAT_EQ(Fill(lobby->Atk_Gauge_Upgrade_Value_Img), 75.0f / 80.0f);
    EXPECT_FLOAT_EQ(Fill(lobby->Critical_Gauge_Upgrade_Value_Img), 4.5f / 5.0f);
    EXPECT_EQ(Model_Shown(), "2002");
    // Going back must restore both the displayed weapon and the model on the turntable, not just
    // the tab.
    lobby->Button_Up_Event("Player_Weapon_Tap_Button");
    EXPECT_TRUE(lobby->Player_Weapon_Check);
    EXPECT_EQ(Model_Shown(), "1000");
}

TEST_F(SurvivalLobby, ALevelWithoutItsUpgradeRowShowsNoBonusWithOneLogLine) {
    Card(1000, 2, 0, 2, 1);  // attack level 0 has no row
    // The capture has to exist before Open, because the line is logged while the lobby first fills
    // its display.
    engine::LogCapture log;
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    size_t lines = 0;
    // Adds 1 for each line that contains the phrase. An exact count is needed, as a line repeated
    // on each refresh would still satisfy a plain "contains" check.
    for (const auto& line : log.Lines()) lines += line.text.find("upgrade row") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(Text(lobby->Atk_Value_Text), With(L::Text_Atk_Value, "30"));
    // The rank text comes from the missing row, so it is blank; the level label comes from the
    // card and still reads 0.
    EXPECT_EQ(Text(lobby->Atk_Info_Text), "");
    EXPECT_EQ(Text(lobby->Atk_Level_Text), "Lv.0");
    EXPECT_FLOAT_EQ(Fill(lobby->Atk_Gauge_Upgrade_Value_Img), 30.0f / 50.0f) << "maximum from the top row";
    // The other stats are unaffected by the gap: fire speed at level 2 still gets its bonus, 0.6 +
    // 0.1 = 0.70.
    EXPECT_EQ(Text(lobby->Speed_Value_Text), With(L::Text_Speed_Value, "0.70"));
    // The all-at-once kind without its row: all three bonuses 0.
    Card(2002, 2, 7, 1, 1);
    // Set while the lobby is open: the companion is looked up when its tab is pressed, not just
    // when the lobby is built.
    hub_->New_Survival_Sub_Weapon_Index = 2002;
    // Drops the line from the first half, which would otherwise satisfy the check below.
    log.Clear();
    lobby->Button_Up_Event("AI_Weapon_Tap_Button");
    // Attack level 7 is past the last row (3), so the lookup fails at the upper end, as level 0
    // did at the lower.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "upgrade row"));
    EXPECT_EQ(Text(lobby->Atk_Value_Text), With(L::Text_Atk_Value, "70"));
    EXPECT_EQ(Text(lobby->Critical_Value_Text), With(L::Text_Critical_Value, "4.00"));
}

TEST_F(SurvivalLobby, TheCompanionTabWithoutAWeaponShowsTheNoteForOneSecond) {
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->Button_Up_Event("AI_Weapon_Tap_Button");
    EXPECT_TRUE(Shown(lobby->AI_Unlock_Note_Panel_OJ));
    // The 10 equals the unlock wave of weapon 2000 in the table above.
    EXPECT_EQ(Text(lobby->AI_Unlock_Note_Text), With(L::Text_AI_Unlock_Note, "10"));
    EXPECT_TRUE(lobby->Player_Weapon_Check) << "the player's weapon stays displayed";
    EXPECT_EQ(Text(lobby->Weapon_Name_Text), "Defender AR");
    EXPECT_EQ(Model_Shown(), "1000");
    // The phone runs 64 steps a second. After 60 steps (about 0.94 s) the note is still up; 8 more
    // make 68 (about 1.06 s) and it is gone.
    phone_.Step(60);
    EXPECT_TRUE(Shown(lobby->AI_Unlock_Note_Panel_OJ));
    phone_.Step(8);
    EXPECT_FALSE(Shown(lobby->AI_Unlock_Note_Panel_OJ));
}

TEST_F(SurvivalLobby, TheTicketLineCountsOrCountsDown) {
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(Text(lobby->Ticket_Count_Text), "(2/3)");
    lobby->Button_Up_Event("Exit_Button");
    phone_.Step();
    // Emptied between two visits, so the second lobby starts without a ticket and has to show the
    // remaining time instead of a count.
    hub_->New_Survival_Ticket_Now_Count = 0;
    lobby = Open();
    ASSERT_NE(lobby, nullptr);
    phone_.Step();
    const std::string line = Text(lobby->Ticket_Count_Text);
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(\d\d:\d\d:\d\d)"))) << line;
    // Read with no step in between, so both texts belong to the same frame of the countdown.
    EXPECT_EQ(line, SURVIVAL_ENTRY_TIME_Script::i()->Remain_Time_Text());
}

TEST_F(SurvivalLobby, StartSpendsOneTicketSavesItAndAsksForTheFastStart) {
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // Cleared first, so the true expected below can only come from the press.
    hub_->Survival_Fast_Start_Check = false;
    lobby->Button_Up_Event("Survival_Start_Button");
    lobby->Button_Up_Event("Survival_Start_Button");  // the same frame: answered once
    // Two tickets less one. A second answered press would leave 0, which is why SetUp gives more
    // than one.
    EXPECT_EQ(hub_->New_Survival_Ticket_Now_Count, 1);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("New_Survival_Ticket_Now_Count"), 1);
    EXPECT_TRUE(hub_->Survival_Fast_Start_Check);
    EXPECT_EQ(hub_->GamePlay_Mode, GAMEPLAY_MODE::NEW_SURVIVAL);
    // The menu's state changes within the press, but the panel is looked for only after a step,
    // when its removal has taken effect.
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::PLAY_GAME_INIT);
    phone_.Step();
    EXPECT_EQ(GameObject::Find("Survival_Main_UI_Panel"), nullptr);
}

TEST_F(SurvivalLobby, StartWithoutATicketDoesNothing) {
    hub_->New_Survival_Ticket_Now_Count = 0;
    // Zero both in the hub and in the save, so neither place can supply a ticket.
    SAVE_Script::SaveData("New_Survival_Ticket_Now_Count", 0);
    hub_->Survival_Fast_Start_Check = false;
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    lobby->Button_Up_Event("Survival_Start_Button");
    phone_.Step();
    EXPECT_NE(GameObject::Find("Survival_Main_UI_Panel"), nullptr);
    EXPECT_EQ(hub_->New_Survival_Ticket_Now_Count, 0);
    EXPECT_FALSE(hub_->Survival_Fast_Start_Check);
    EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
}

TEST_F(SurvivalLobby, ExitAndTheBackKeyLeaveToTheMenu) {
    for (bool back_key : {false, true}) {
        SCOPED_TRACE(back_key);
        L* lobby = Open();
        ASSERT_NE(lobby, nullptr);
        if (back_key) {
            // A queued key is read only when a frame runs, hence the step; the button's event is
            // handled directly in the call.
            phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
            phone_.Step();
        } else {
            lobby->Button_Up_Event("Exit_Button");
        }
        EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU_INIT);
        // The menu has to settle in MAIN_MENU again before the next round presses its survival
        // button.
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
        EXPECT_EQ(GameObject::Find("Survival_Main_UI_Panel"), nullptr);
        EXPECT_EQ(hub_->New_Survival_Ticket_Now_Count, 2);
    }
}

TEST_F(SurvivalLobby, BestWaveUnlocksWeapon1001ForSaleWithThePopupInFront) {
    // Weapon 1001 unlocks at wave 20. Wave 19 leaves lock 0 alone; wave 20 raises it to 1 and
    // opens the popup. Cards already at 1 or 2 keep their state at wave 50 and bring no popup, so
    // the news is told once and an owned weapon never falls back to "for sale".
    struct Case {
        int lock, best_wave;
        int lock_after;
        bool popup;
    } cases[] = {{0, 19, 0, false}, {0, 20, 1, true}, {1, 50, 1, false}, {2, 50, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lock) + " at wave " + std::to_string(c.best_wave));
        INVENTORY_Script::S[1001].Lock_State = c.lock;
        // The save is seeded along with the card, so the check of the saved value has a known
        // start even in the cases where nothing is written.
        SAVE_Script::SaveData("Survival_Weapon_Lock_State1001", c.lock);
        hub_->New_Survival_Best_Wave = c.best_wave;
        L* lobby = Open();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(Text(lobby->Best_Score_Text), std::to_string(c.best_wave));
        EXPECT_EQ(INVENTORY_Script::S[1001].Lock_State, c.lock_after);
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Survival_Weapon_Lock_State1001"), c.lock_after);
        GameObject* popup = GameObject::Find("Survival_Get_AI_Weapon_UI_Panel");
        // Compares presence with expectation, so an unwanted popup fails as surely as a missing
        // one.
        ASSERT_EQ(popup != nullptr, c.popup);
        if (popup) {
            auto* page = popup->GetComponent<SURVIVAL_GET_AI_WEAPON_UI_Script>();
            EXPECT_TRUE(Shown(page->Player_Weapon_Unlock_UI_OJ));
            EXPECT_FALSE(Shown(page->AI_Weapon_Unlock_UI_OJ));
            // The comparison makes sense for siblings under one parent, where the later one is
            // drawn on top.
            EXPECT_GT(popup->transform().GetSiblingIndex(), lobby->transform().GetSiblingIndex())
                << "the popup lies above the lobby";
            page->Button_Up_Event("Player_Weapon_Unlock_UI");
            phone_.Step();
            EXPECT_EQ(GameObject::Find("Survival_Get_AI_Weapon_UI_Panel"), nullptr);
            EXPECT_NE(GameObject::Find("Survival_Main_UI_Panel"), nullptr);
        }
        // Each case needs a fresh lobby, because the unlock is decided on entry.
        lobby->Button_Up_Event("Exit_Button");
        ASSERT_TRUE(phone_.Until(MAINMENU_STATE::MAIN_MENU));
    }
}

TEST_F(SurvivalLobby, OfferButtonsShowWhileTheirWeaponIsNotOwned) {
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(Shown(lobby->Special_P_Weapon_Buy_Button_OJ));
    EXPECT_FALSE(Shown(lobby->Special_A_Weapon_Buy_Button_OJ)) << "2002 is owned";
    // Only the card changes and the lobby is told nothing. One step is enough to hide the button,
    // so the lobby has to look at the inventory as it runs.
    INVENTORY_Script::S[1003].Lock_State = 2;  // bought elsewhere
    phone_.Step();
    EXPECT_FALSE(Shown(lobby->Special_P_Weapon_Buy_Button_OJ));
}

TEST_F(SurvivalLobby, HostsTheGearMenuInItsSurvivalKindWithItsOwnTopBar) {
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    GEAR_MENU_UI_Script* gear = lobby->Gear_Menu_UI_Script.Get();
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->Gear_UI_Kind, GEAR_UI_KIND::SURVIVAL);
    // Buttons 1 and 4 of the shared gear menu are hidden when it is hosted here.
    EXPECT_FALSE(Shown(gear->Gear_Button_OJ[1]));
    EXPECT_FALSE(Shown(gear->Gear_Button_OJ[4]));
    MAINMENU_Top_UI_Script* top = lobby->MainMenu_Top_UI_Script.Get();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(Shown(top->Option_Button_OJ));
    EXPECT_FALSE(Shown(top->AD_Continue_Free_Button_OJ));
    EXPECT_FALSE(Shown(top->AD_Tapjoy_MainMenu_Button_OJ));
    // An item bought in the lobby is paid and counted.
    hub_->User_Gold = 10;
    const int before = hub_->User_Item_Count[0];
    // The first press selects item 0 and the second buys it. The whole 10 gold goes and the count
    // rises by one.
    gear->Button_Up_Event("0_Item_Button");
    gear->Button_Up_Event("Upgrade_Button");
    EXPECT_EQ(hub_->User_Gold, 0);
    EXPECT_EQ(hub_->User_Item_Count[0], before + 1);
}

TEST_F(SurvivalLobby, TheArmouryAndOfferPanelsOpenAboveAndTheLobbyStaysUsableWithoutThem) {
    L* lobby = Open();
    ASSERT_NE(lobby, nullptr);
    // The buttons are pressed one after another without closing anything in between. The lobby
    // must outlive each press and still answer the start, which takes the tickets from 2 to 1.
    for (const char* control :
         {"Weapon_Select_Button", "Special_P_Weapon_Buy_Button", "Special_A_Weapon_Buy_Button"}) {
        SCOPED_TRACE(control);
        lobby->Button_Up_Event(control);
        phone_.Step();
        EXPECT_NE(GameObject::Find("Survival_Main_UI_Panel"), nullptr);
    }
    lobby->Button_Up_Event("Survival_Start_Button");
    EXPECT_EQ(hub_->New_Survival_Ticket_Now_Count, 1);
}

TEST_F(SurvivalLobby, BeforeStage3TheNoticeOffersStageSelection) {
    // Overrides the value from SetUp. The menu reads it at the press, so no restart is needed.
    SAVE_Script::SaveData("Stage_1_3", 0);
    // "No" has to come first: it leaves the menu in MAIN_MENU, ready for another press, while
    // "Yes" leads away to stage selection.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        menu_->New_Survival_Button_Event();
        EXPECT_EQ(GameObject::Find("Survival_Main_UI_Panel"), nullptr);
        GameObject* go = GameObject::Find("Survival_Entry_Fail_UI_Panel");
        ASSERT_NE(go, nullptr);
        go->GetComponent<NOTE_POPUP_Panel_Script>()->Button_Up_Event(yes ? "Yes_Button" : "No_Button");
        phone_.Step();
        EXPECT_EQ(GameObject::Find("Survival_Entry_Fail_UI_Panel"), nullptr);
        if (yes)
            EXPECT_TRUE(phone_.Until(MAINMENU_STATE::STAGE_SELECT, 10));
        else
            EXPECT_EQ(menu_->MainMenu_State, MAINMENU_STATE::MAIN_MENU);
    }
}

}  // namespace

namespace {

TEST_F(SurvivalLobby, TheTurntableTurnsAndShowsOnlyTheModelNamedByTheIndex) {
    SURVIVAL_WEAPON_OJ_Script* turntable = Turntable();
    ASSERT_NE(turntable, nullptr);
    // Walks the loaded weapon table, so a new row there without a model on the turntable fails
    // here.
    for (const auto& [index, row] : ALLDATA::SURVIVAL_WEAPON_DATA) {
        turntable->Weapon_OJ_View(index);
        EXPECT_EQ(Model_Shown(), std::to_string(index)) << "a model for every survival weapon";
    }
    turntable->Weapon_OJ_View(2002);
    EXPECT_EQ(Model_Shown(), "2002");
    // An index without a model hides all of them; the previous one must not stay visible.
    turntable->Weapon_OJ_View(9999);
    EXPECT_EQ(Model_Shown(), "");
    GameObject* stand = turntable->Rotate_OJ.Get();
    ASSERT_NE(stand, nullptr);
    const float before = stand->transform().eulerAngles().y;
    phone_.Step(64);  // one second
    float turned = stand->transform().eulerAngles().y - before;
    // The angle wraps at 360: a turn from 350 to 20 gives -330, and adding 360 restores the 30
    // degrees turned.
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 30.0f, 0.01f);
}

TEST_F(SurvivalLobby, TheUnlockedPopupClosesOnceByEitherControlOrTheBackKey) {
    for (const char* how : {"OK_Button", "Player_Weapon_Unlock_UI", "back"}) {
        SCOPED_TRACE(how);
        int answers = 0;
        // The first argument picks the part shown: true the companion's, where the lobby's own
        // unlock of 1001 shows the player's. The callback runs when the popup is closed.
        SURVIVAL_GET_AI_WEAPON_UI_Script* popup =
            hub_->Survival_Get_AI_Weapon_UI_Panel_View(true, [&answers] { ++answers; });
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(Shown(popup->AI_Weapon_Unlock_UI_OJ));
        EXPECT_FALSE(Shown(popup->Player_Weapon_Unlock_UI_OJ));
        // Wrapped in std::string because == on two char pointers would compare addresses, not
        // letters.
        if (std::string(how) == "back") {
            phone_.runtime().input().QueueKeyTap(engine::KeyCode::Escape);
            phone_.Step();
        } else {
            popup->Button_Up_Event(how);
            // The second press comes before any step, while the popup object is still there, and
            // must not call back again.
            popup->Button_Up_Event(how);
            phone_.Step();
        }
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(GameObject::Find("Survival_Get_AI_Weapon_UI_Panel"), nullptr);
    }
}

}  // namespace
