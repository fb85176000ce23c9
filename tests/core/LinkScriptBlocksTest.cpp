// The hub's saved blocks: player, weapon cards, stages, missions, level-up
// packages, attendance and options.

#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "LinkScriptTestHub.h"
#include "core/INVENTORY_Script.h"
#include "core/SAVE_Script.h"
#include "core/SoundManager.h"
#include "engine/log/Log.h"

namespace {

using hubtest::Phone;
using hubtest::QuietLog;

// ---- Player block ---------------------------------------------------------------------

TEST(LinkScriptPlayer, LoadRepairsTheRecordInMemoryOnly) {
    QuietLog quiet;
    struct Case {
        int win, lose, frequency;
        int want_lose;
        float want_rate;
    };
    // Losses become the larger of the stored losses and frequency minus wins, and the rate is wins
    // over frequency in percent. With 3 wins, 1 loss and 6 games, 6 - 3 = 3 losses and 3 / 6 = 50.
    // With 1, 5 and 4 the 5 losses stand, since 4 - 1 = 3 is lower, and the rate is still 1 / 4 =
    // 25. Zero games must give rate 0 instead of a division by zero.
    for (Case c : {Case{3, 1, 6, 3, 50}, Case{0, 0, 0, 0, 0}, Case{2, 2, 4, 2, 50}, Case{1, 5, 4, 5, 25},
                   Case{0, 0, 3, 3, 0}}) {
        Phone phone;
        phone.Launch();
        SAVE_Script::SaveData("PVP_Win", c.win);
        SAVE_Script::SaveData("PVP_Lose", c.lose);
        SAVE_Script::SaveData("PVP_Frequency", c.frequency);
        // No case expects 99, so a rate merely read back from the save would fail the check.
        SAVE_Script::SaveData("PVP_Rate", 99.0f);
        SAVE_Script::SaveData_Record();
        Link_Script* hub = phone.Relaunch();
        EXPECT_EQ(hub->PVP_Lose, c.want_lose) << c.win << "/" << c.lose << "/" << c.frequency;
        EXPECT_FLOAT_EQ(hub->PVP_Rate, c.want_rate);
        // Reads the stored key, not the hub's field: after the load it must still hold the
        // unrepaired number.
        EXPECT_EQ(SAVE_Script::LoadData_Get_Int("PVP_Lose"), c.lose) << "the repair is not saved by the load";
    }
}

TEST(LinkScriptPlayer, AbsentOrZeroDroneAndWeaponKeysLoadAsTheirDefaults) {
    QuietLog quiet;
    Phone phone;
    phone.Launch();
    // The level key is removed while the three keys after it are stored as 0, so both ways of
    // having no value are covered.
    phone.prefs().DeleteKey("BossRaid_Drone_Level");
    SAVE_Script::SaveData("BossRaid_Drone_Index", 0);
    SAVE_Script::SaveData("New_Survival_Main_Weapon_Index", 0);
    SAVE_Script::SaveData("BossRaid_Clear_State_0", uint8_t{0});
    SAVE_Script::SaveData_Record();
    Link_Script* hub = phone.Relaunch();
    EXPECT_EQ(hub->BossRaid_Drone_Level, 1);
    EXPECT_EQ(hub->BossRaid_Drone_Index, 1000);
    EXPECT_EQ(hub->New_Survival_Main_Weapon_Index, 1000);
    // State 0 is not a valid clear state after a load; a stored 0 comes back as 1.
    EXPECT_EQ(hub->BossRaid_Clear_State[0], 1);
}

TEST(LinkScriptPlayer, EveryFieldRoundTrips) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    hub->User_Gold = 123456;
    hub->User_EXP = 12.5f;
    hub->User_Gear_Level[4] = 7;
    // This value and the backup date below are far outside 32 bits and near the two ends of a
    // signed 64-bit number (about 9.22e18 either way), so a narrower type on the way to the save
    // or back would change them.
    hub->Weapon_Trial_Wait_Time = -8584000000000000000LL;  // a local-time date value
    hub->RemoveAdCheck = 50;
    hub->BossRaid_Clear_State[19] = 2;
    hub->Tutorial_Check[19] = 1;
    hub->Achievement_Count[11] = 42;
    hub->Player_Name = "닉네임 Name";
    hub->Grade_Up = true;
    hub->Reward_PVP_Play_Count[7] = true;
    hub->Last_Backup_Date = 9'000'000'000'000'000'000LL;
    hub->AD_Count = 3;
    hub->Player_Data_Save();
    // These four checks pin the stored form, which a round trip alone would not notice: flags as
    // the text "True", the clear state as the text "2", an underscore before the index in one
    // array's keys but not in the other's, and AD_COUNT in capitals although the field is
    // AD_Count. Changing any of them would orphan the values in existing saves.
    EXPECT_EQ(phone.prefs().GetString("Grade_Up"), "True");
    EXPECT_EQ(phone.prefs().GetString("Reward_PVP_Play_Count7"), "True");
    EXPECT_EQ(phone.prefs().GetString("BossRaid_Clear_State_19"), "2");
    EXPECT_EQ(phone.prefs().GetInt("AD_COUNT"), 3);

    // Take the pointer again after a relaunch; the checks must look at the hub that loaded the
    // save, not at the one that wrote it.
    hub = phone.Relaunch();
    EXPECT_EQ(hub->User_Gold, 123456);
    EXPECT_EQ(hub->User_EXP, 12.5f);
    EXPECT_EQ(hub->User_Gear_Level[4], 7);
    EXPECT_EQ(hub->Weapon_Trial_Wait_Time, -8584000000000000000LL);
    EXPECT_EQ(hub->RemoveAdCheck, 50);
    EXPECT_EQ(hub->BossRaid_Clear_State[19], 2);
    EXPECT_EQ(hub->Tutorial_Check[19], 1);
    EXPECT_EQ(hub->Achievement_Count[11], 42);
    EXPECT_EQ(hub->Player_Name, "닉네임 Name");
    EXPECT_TRUE(hub->Grade_Up);
    EXPECT_TRUE(hub->Reward_PVP_Play_Count[7]);
    EXPECT_EQ(hub->Last_Backup_Date, 9'000'000'000'000'000'000LL);
    EXPECT_EQ(hub->AD_Count, 3);
}

TEST(LinkScriptPlayer, TierSaveWritesGradeUpAloneAsText) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    hub->User_Gold = 777;  // changed but not saved
    hub->Grade_Up = true;
    hub->Tier_Data_Save();
    // std::get throws when the stored type differs, so this also proves that the flag is kept as
    // text and the gold as a 32-bit integer.
    engine::PrefMap saved = phone.Saved();
    EXPECT_EQ(std::get<std::string>(saved.at("Grade_Up")), "True");
    // The gold still has its first-run value 0, so the tier save did not drag the rest of the
    // player block along.
    EXPECT_EQ(std::get<int32_t>(saved.at("User_Gold")), 0);
    // Turning the flag off must write "False" over the old text; leaving the key alone would bring
    // the old grade-up back on the next load.
    hub->Grade_Up = false;
    hub->Tier_Data_Save();
    EXPECT_EQ(std::get<std::string>(phone.Saved().at("Grade_Up")), "False");
}

TEST(LinkScriptPlayer, CorruptTextReadsAsAbsentWithAWarning) {
    Phone phone;
    {
        // The first launch has its own scope so that this quiet object is gone before the capture
        // below begins, and the captured lines come from the relaunch.
        QuietLog quiet;
        phone.Launch();
    }
    // "yesterday" is not a number and "maybe" is neither "True" nor "False", so the load has to
    // fall back to 0 and false instead of failing.
    phone.prefs().SetString("Last_Backup_Date", "yesterday");
    phone.prefs().SetString("Grade_Up", "maybe");
    SAVE_Script::SaveData_Record();
    engine::LogCapture log;
    QuietLog quiet;
    Link_Script* hub = phone.Relaunch();
    EXPECT_EQ(hub->Last_Backup_Date, 0);
    EXPECT_FALSE(hub->Grade_Up);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Last_Backup_Date"));
}

TEST(LinkScriptPlayer, FirstRunKeepsTheAdvertRemovalHeldInMemory) {
    QuietLog quiet;
    Phone phone;
    // Create stops before the first run's load, which happens in Step. Values set in between are
    // what the hub holds in memory when the first-run defaults are written.
    Link_Script* hub = phone.Create();
    hub->RemoveAdCheck = 50;
    hub->User_Turret_Slot_Index = 3;
    phone.Step();
    EXPECT_EQ(hub->RemoveAdCheck, 50);
    // The kept values must also reach the save, otherwise the next launch would lose them.
    EXPECT_EQ(phone.prefs().GetInt("RemoveAdCheck"), 50);
    EXPECT_EQ(phone.prefs().GetInt("User_Turret_Slot_Index"), 3);
}

// ---- Weapon cards ----------------------------------------------------------------------

TEST(LinkScriptCards, FirstRunOwnsTheTwoStartingWeaponsAndNoGrenadeOrRocketCard) {
    QuietLog quiet;
    Phone phone;
    phone.Launch();
    std::vector<int> owned;
    for (const auto& [index, card] : INVENTORY_Script::W) {
        // State 2 is the one an owned card has. The indexes are collected in iteration order, so
        // the check below also fixes the order of the two.
        if (card.Lock_State == 2) owned.push_back(index);
        EXPECT_EQ(card.Level, 1);
    }
    EXPECT_EQ(owned, (std::vector<int>{13000, 10000}));
    EXPECT_FALSE(INVENTORY_Script::W.contains(19000));
    EXPECT_FALSE(INVENTORY_Script::W.contains(19001));
    // The keys come in insertion order, not sorted: 13000 stands before 10000.
    EXPECT_EQ(INVENTORY_Script::W.keys(),
              (std::vector<int>{13000, 10000, 14000, 12100, 15100, 18000, 18002}));
}

TEST(LinkScriptCards, AWeaponAddedToTheTableAfterASaveLoadsAsAFreshLockedCard) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    INVENTORY_Script::W.at(14000).Lock_State = 2;
    INVENTORY_Script::W.at(14000).Level = 5;
    hub->Weapon_Data_Save();

    // From here the launch is taken in steps instead of by Relaunch, because the table has to be
    // changed after the standard tables are loaded and before Step reads the save.
    phone.Boot();
    hub = Link_Script::i();
    hubtest::LoadTables();
    std::string table = hubtest::kWeaponTable();
    // The new row goes in front of the table's last character, its closing bracket, with a comma
    // to part it from the row before. This needs a table that already has a row, or the comma
    // would make the JSON invalid.
    table.insert(table.size() - 1, "," + hubtest::WeaponRow(16000, 123, 7));
    // An assertion that stops the test: without the new row, the lookup of 16000 below would throw
    // instead of giving a clear failure.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("Weapon", table));
    phone.Step();

    const auto& added = INVENTORY_Script::W.at(16000);
    EXPECT_EQ(added.Index, 16000);
    EXPECT_EQ(added.Lock_State, 0);
    EXPECT_EQ(added.Level, 1);
    // With nothing stored for 16000, the bullets and list order come from its row (123 and 7),
    // while the lock state 0 and level 1 are the fresh card's start values.
    EXPECT_EQ(added.Totoal_Bullet, 123);
    EXPECT_EQ(added.List_Order, 7);
    EXPECT_EQ(INVENTORY_Script::W.at(14000).Level, 5) << "the saved cards keep their values";
    EXPECT_EQ(INVENTORY_Script::W.at(14000).Lock_State, 2);
}

// No upgrade row has level 0: a card without stored levels (a weapon added to the
// table after the last save) or with a stored 0 starts at level 1; others keep theirs.
TEST(LinkScriptCards, SurvivalWeaponLevelsLoadAsAtLeastOne) {
    QuietLog quiet;
    Phone phone;
    phone.Launch();
    // Three stored levels for one weapon: 0 and -2 must be raised to 1, and 5 must stay, so the
    // load takes the larger of 1 and the stored level.
    SAVE_Script::SaveData("Survival_Weapon_Atk_Level1003", 0);
    SAVE_Script::SaveData("Survival_Weapon_Speed_Fire_Level1003", 5);
    SAVE_Script::SaveData("Survival_Weapon_Critical_Level1003", -2);
    SAVE_Script::SaveData_Record();
    phone.Boot();
    Link_Script::i();
    hubtest::LoadTables();
    std::string table = hubtest::kSurvivalTable();
    table.insert(table.size() - 1, "," + hubtest::SurvivalRow(1005, 1));
    ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Weapon", table));
    phone.Step();
    // Weapon 1005 entered the table after the save, so it has no stored levels at all and still
    // has to start at 1, not at 0.
    const auto& added = INVENTORY_Script::S.at(1005);
    EXPECT_EQ(added.Index, 1005);
    EXPECT_EQ(added.Lock_State, 0);
    EXPECT_EQ(added.Atk_Level, 1);
    EXPECT_EQ(added.Speed_Fire_Level, 1);
    EXPECT_EQ(added.Critical_Level, 1);
    const auto& stored = INVENTORY_Script::S.at(1003);
    EXPECT_EQ(stored.Atk_Level, 1);
    EXPECT_EQ(stored.Speed_Fire_Level, 5);
    EXPECT_EQ(stored.Critical_Level, 1);
}

TEST(LinkScriptCards, ALaunchWithoutTheTablesLeavesTheStartingWeaponsForTheNextOne) {
    QuietLog quiet;
    Phone phone;
    {
        // The inner scope ends the capture before the relaunch, which has its tables and is
        // checked for its cards instead.
        engine::LogCapture log;
        Link_Script::i();
        ALLDATA::ResetForTest();  // both weapon tables missing at load
        phone.Step();
        EXPECT_TRUE(INVENTORY_Script::W.empty());
        // The two flags mark a card block as set up. Were they set to 1 here, the next launch
        // would take the empty save for a finished one and the player would not get the starting
        // weapons.
        EXPECT_EQ(phone.prefs().GetInt("Weapon_Data_Load_Check"), 0);
        EXPECT_EQ(phone.prefs().GetInt("Survival_Weapon_Data_Load_Check"), 0);
        int card_errors = 0;
        // "Weapon_Data_Load" is also part of "Survival_Weapon_Data_Load", so a single search
        // counts the error of either block.
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Error &&
                line.text.find("Weapon_Data_Load") != std::string::npos)
                ++card_errors;
        EXPECT_EQ(card_errors, 2) << "one error per card block";
    }

    // The same save with its tables back: since the flags stayed 0, this launch does the first-run
    // setup that the one before could not do.
    phone.Relaunch();
    EXPECT_EQ(INVENTORY_Script::W.at(13000).Lock_State, 2);
    EXPECT_EQ(INVENTORY_Script::W.at(10000).Lock_State, 2);
    EXPECT_EQ(INVENTORY_Script::S.at(1000).Lock_State, 2);
    EXPECT_EQ(INVENTORY_Script::S.at(1000).Atk_Level, 1);
    EXPECT_EQ(phone.prefs().GetInt("Weapon_Data_Load_Check"), 1);
    EXPECT_EQ(phone.prefs().GetInt("Survival_Weapon_Data_Load_Check"), 1);
}

TEST(LinkScriptCards, CardsRoundTripUnderTheirKeys) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    auto& card = INVENTORY_Script::W.at(12100);
    card.Level = 9;
    card.Totoal_Bullet = 17;
    card.List_Order = 11;
    card.DC_Date = -8'500'000'000'000'000'000LL;
    INVENTORY_Script::S.at(2002).Critical_Level = 4;
    // The weapon cards and the survival cards are separate blocks with a save call each; one does
    // not write the other.
    hub->Weapon_Data_Save();
    hub->Survival_Weapon_Data_Save();
    // The level key is these exact bytes.
    EXPECT_EQ(phone.prefs().GetInt("\xE5\x85\xB3\xE5\x8D\xA1"
                                   "12100"),
              9);
    // The date does not fit the 32-bit integers of the save, so it is stored as decimal text.
    EXPECT_EQ(phone.prefs().GetString("DC_Date12100"), "-8500000000000000000");

    phone.Relaunch();
    const auto& loaded = INVENTORY_Script::W.at(12100);
    EXPECT_EQ(loaded.Level, 9);
    EXPECT_EQ(loaded.Totoal_Bullet, 17);
    EXPECT_EQ(loaded.List_Order, 11);
    EXPECT_EQ(loaded.DC_Date, -8'500'000'000'000'000'000LL);
    EXPECT_EQ(INVENTORY_Script::S.at(2002).Critical_Level, 4);
}

// ---- Stage progress ---------------------------------------------------------------------

TEST(LinkScriptStages, ANewSaveHasAreaOneWithItsFirstStageOpen) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    EXPECT_EQ(phone.prefs().GetInt("Area_1"), 1);
    // A stage holds -1 while closed, 0 when open but not cleared, and a positive number once
    // cleared.
    EXPECT_EQ(hub->Area_Data_Load(1, 1), 0);
    for (int s = 2; s <= 20; ++s) EXPECT_EQ(hub->Area_Data_Load(1, s), -1) << s;
    EXPECT_EQ(hub->Area_Data_MAX_Check(), 1);
    EXPECT_EQ(hub->Get_NowStageIdx(), 1);
}

TEST(LinkScriptStages, MakingAnOpenAreaChangesNothing) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // Both values differ from those of a newly made area, where stage 1 is 0 and stage 2 is -1, so
    // a second setup would show in either stage.
    hub->Area_Data_Save(1, 1, 4);
    hub->Area_Data_Save(1, 2, 0);
    int commits = phone.Commits();
    hub->Area_Data_Make(1);
    EXPECT_EQ(hub->Area_Data_Load(1, 1), 4);
    EXPECT_EQ(hub->Area_Data_Load(1, 2), 0);
    // The commit count is taken after the two saves, so an equal count means that making the open
    // area did not write to storage at all.
    EXPECT_EQ(phone.Commits(), commits);
}

TEST(LinkScriptStages, ClosedAreasAnswerMinusOneHundredAndNothing) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // A stage value is stored while area 3 is still closed. The answer must be -100 and not 5: the
    // area's own flag decides before any stage is read.
    SAVE_Script::SaveData("Stage_3_5", 5);
    EXPECT_EQ(hub->Area_Data_Load(3, 5), -100);
    EXPECT_FALSE(hub->Area_ALL_Data_Load(3).has_value());
    auto area1 = hub->Area_ALL_Data_Load(1);
    ASSERT_TRUE(area1.has_value());
    // The array counts from 0 and the stages from 1, so [0] is stage 1 and [19] is stage 20.
    EXPECT_EQ((*area1)[0], 0);
    EXPECT_EQ((*area1)[19], -1);
}

TEST(LinkScriptStages, CurrentStageAndHighestArea) {
    QuietLog quiet;
    struct Case {
        const char* what;
        std::vector<int> open_areas;
        int cleared_in_1, cleared_in_2;  // positions 1..n cleared
        int want_max, want_stage;
    };
    // The current stage is 20 for each area below the highest, plus the cleared stages there, plus
    // one: 20 + 4 + 1 = 25 in the second case. In the third, area 3 is open but area 2 is not, so
    // the search stops at area 1 and 3 cleared stages give 4. In the last there is no stage after
    // the 40th, so the answer stays 40 instead of 41.
    const Case cases[] = {
        {"new save", {1}, 0, 0, 1, 1},
        {"area 1 all cleared, area 2 to 4", {1, 2}, 20, 4, 2, 25},
        {"gap at area 2", {1, 3}, 3, 0, 1, 4},
        {"every stage of the last area cleared", {1, 2}, 20, 20, 2, 40},
    };
    for (const Case& c : cases) {
        Phone phone;
        Link_Script* hub = phone.Launch();
        // Area 1 is already open after the launch, so making it again changes nothing; areas 2 and
        // 3 are opened here.
        for (int area : c.open_areas) hub->Area_Data_Make(area);
        for (int s = 1; s <= c.cleared_in_1; ++s) hub->Area_Data_Save(1, s, 3);
        for (int s = 1; s <= c.cleared_in_2; ++s) hub->Area_Data_Save(2, s, 5);
        EXPECT_EQ(hub->Area_Data_MAX_Check(), c.want_max) << c.what;
        EXPECT_EQ(hub->Get_NowStageIdx(), c.want_stage) << c.what;
    }
}

TEST(LinkScriptStages, AreaOneClosedGivesZeroAndStageOne) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // Closes the area that the launch opened, a state no new save has. With no open area the
    // highest is 0, yet the current stage must still be a real one, so it falls back to 1.
    SAVE_Script::SaveData("Area_1", 0);
    EXPECT_EQ(hub->Area_Data_MAX_Check(), 0);
    EXPECT_EQ(hub->Get_NowStageIdx(), 1);
}

TEST(LinkScriptStages, AllSaveWritesTheTwentyPositions) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    std::array<int, 20> values{};
    // Runs through -1, 0, 1, 2, 3, 4 and starts over, so neighbouring stages differ and a shifted
    // index would be noticed.
    for (int s = 0; s < 20; ++s) values[s] = s % 6 - 1;
    hub->Area_ALL_Data_Save(1, values);
    EXPECT_EQ(*hub->Area_ALL_Data_Load(1), values);
    // The last element, at index 19, belongs to key Stage_1_20. Its value is 19 % 6 - 1 = 0,
    // unlike the -1 a new save has there.
    EXPECT_EQ(std::get<int32_t>(phone.Saved().at("Stage_1_20")), values[19]);
}

// ---- Missions ---------------------------------------------------------------------------

TEST(LinkScriptMissions, DailyMissionsResetByDayOfMonth) {
    QuietLog quiet;
    struct Case {
        const char* what;
        int year;
        unsigned month, day;
        bool kept;
    };
    // The day of the month is compared for equality and nothing else: 15 April keeps the progress
    // of 15 March, and going back to the 14th resets it just as going on to the 16th does.
    const Case cases[] = {
        {"same day, later hour", 2026, 3, 15, true},
        {"next day", 2026, 3, 16, false},
        {"same day of the next month", 2026, 4, 15, true},
        {"the day before", 2026, 3, 14, false},
    };
    for (const Case& c : cases) {
        Phone phone;
        phone.SetDate(2026, 3, 15, 9);
        Link_Script* hub = phone.Launch();
        // The count is set on one mission and the claim on another, so a reset that forgot either
        // field or stopped after one mission would be caught.
        hub->Quest_Daily_Class.at(100000).Count = 7;
        hub->Quest_Daily_Class.at(100001).Get_Check = 1;
        hub->Mission_Daily_Data_Save();

        phone.SetDate(c.year, c.month, c.day, 23);
        hub = phone.Relaunch();
        EXPECT_EQ(hub->Quest_Daily_Class.at(100000).Count, c.kept ? 7 : 0) << c.what;
        EXPECT_EQ(hub->Quest_Daily_Class.at(100001).Get_Check, c.kept ? 1 : 0) << c.what;
        // After a reset the stored day becomes the new one, for example 16; otherwise the missions
        // would be reset again on the next launch of the same day.
        EXPECT_EQ(phone.prefs().GetInt("Mission_Daily_Date"), static_cast<int>(c.kept ? 15 : c.day))
            << c.what;
        // The zero must be in the save as well, or the old count would return on the next launch,
        // when the day matches.
        EXPECT_EQ(phone.prefs().GetInt("Mission_Daily_100000"), c.kept ? 7 : 0) << c.what;
    }
}

TEST(LinkScriptMissions, ARepeatMissionClaimedByZeroingLoadsZeroAndUnclaimed) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    auto& entry = hub->Quest_Repeat_Class.at(110000);
    entry.Count = 0;
    entry.Get_Check = 1;  // never read back for repeat missions
    hub->Mission_Repeat_Data_Save();
    hub = phone.Relaunch();
    EXPECT_EQ(hub->Quest_Repeat_Class.at(110000).Count, 0);
    // The claim was 1 at the time of the save. It has to load as 0, or a repeat mission could not
    // be claimed a second time.
    EXPECT_EQ(hub->Quest_Repeat_Class.at(110000).Get_Check, 0);
}

TEST(LinkScriptMissions, AchievementsKeepCountAndClaim) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    hub->Quest_Achievement_Class.at(120000).Count = 3;
    hub->Quest_Achievement_Class.at(120000).Get_Check = 1;
    hub->Mission_Achievement_Data_Save();
    // A day number other than the one the save was made on, which would reset daily missions, must
    // leave achievements alone.
    phone.SetDate(2026, 5, 2);
    hub = phone.Relaunch();
    EXPECT_EQ(hub->Quest_Achievement_Class.at(120000).Count, 3);
    EXPECT_EQ(hub->Quest_Achievement_Class.at(120000).Get_Check, 1);
}

TEST(LinkScriptMissions, MapsFollowTheTableByType) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    EXPECT_EQ(hub->Quest_Daily_Class.keys(), (std::vector<int>{100000, 100001}));
    EXPECT_EQ(hub->Quest_Repeat_Class.keys(), (std::vector<int>{110000}));
    EXPECT_EQ(hub->Quest_Achievement_Class.keys(), (std::vector<int>{120000}));
    // The entry carries its own index too, and it must match its key in the map.
    EXPECT_EQ(hub->Quest_Daily_Class.at(100001).Index, 100001);
}

// ---- Level-up packages ------------------------------------------------------------------

TEST(LinkScriptPackages, BuyingPackageFourSurvivesARestartAlone) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    hub->LevelUp_Package_4_Buy_Check = 1;
    hub->LevelUp_Package_Buy_Data_Save();
    hub = phone.Relaunch();
    EXPECT_EQ(hub->LevelUp_Package_4_Buy_Check, 1);
    // Packages 3 and 1 stay unbought, so the purchase of one package is not stored under, or read
    // from, the key of another.
    EXPECT_EQ(hub->LevelUp_Package_3_Buy_Check, 0);
    EXPECT_EQ(hub->LevelUp_Package_1_Buy_Check, 0);
}

TEST(LinkScriptPackages, AStepAddedToATableJoinsUnclaimedAndTheOthersKeepTheirClaims) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    hub->LevelUp_Package_1_Class.at(301101).Get_Check = 1;
    hub->LevelUp_Package_2_Class.at(302101).Get_Check = 1;
    hub->LevelUp_Package_Data_Save();

    // The launch is taken in steps again, so that the package table can be exchanged before Step
    // loads the claims.
    phone.Boot();
    hub = Link_Script::i();
    hubtest::LoadTables();
    // The first two steps are listed again beside the new 301103, because this list is the
    // package's whole table after the load.
    ASSERT_TRUE(
        ALLDATA::Table_Json_Load("package1", R"([[301101, 2, 50], [301102, 4, 60], [301103, 6, 70]])"));
    phone.Step();
    EXPECT_EQ(hub->LevelUp_Package_1_Class.keys(), (std::vector<int>{301101, 301102, 301103}));
    EXPECT_EQ(hub->LevelUp_Package_1_Class.at(301101).Get_Check, 1);
    EXPECT_EQ(hub->LevelUp_Package_1_Class.at(301103).Get_Check, 0);
    EXPECT_EQ(hub->LevelUp_Package_1_Class.at(301103).Package_Index, 301103);
    EXPECT_EQ(hub->LevelUp_Package_2_Class.at(302101).Get_Check, 1);
}

TEST(LinkScriptPackages, APackageWithoutItsLoadFlagIsResetAlone) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    hub->LevelUp_Package_1_Class.at(301101).Get_Check = 1;
    hub->LevelUp_Package_3_Class.at(303101).Get_Check = 1;
    hub->LevelUp_Package_Data_Save();
    // The claim of step 303101 is still stored as 1. Without the load flag it must not be trusted:
    // the package is set up anew and its stored claim is overwritten with 0, as the last check
    // shows.
    phone.prefs().DeleteKey("LevelUp_Package_3_Load_Check");
    SAVE_Script::SaveData_Record();
    hub = phone.Relaunch();
    EXPECT_EQ(hub->LevelUp_Package_3_Class.at(303101).Get_Check, 0);
    EXPECT_EQ(hub->LevelUp_Package_1_Class.at(301101).Get_Check, 1);
    EXPECT_EQ(phone.prefs().GetInt("LevelUp_Package_3_Get_Check_303101"), 0);
}

// ---- Attendance -------------------------------------------------------------------------

TEST(LinkScriptAttendance, RewardDueOncePerDayOfMonth) {
    QuietLog quiet;
    struct Case {
        const char* what;
        unsigned month, day;
        bool due;
    };
    const Case cases[] = {
        {"same day", 3, 15, false}, {"next day", 3, 16, true}, {"same day next month", 4, 15, false}};
    for (const Case& c : cases) {
        Phone phone;
        Link_Script* hub = phone.Launch();
        EXPECT_TRUE(hub->Attend_Data_Check) << "a first run has the reward due";
        EXPECT_EQ(hub->Attend_Date_Count, 0);
        // The due flag is left true when the block is saved, so the false expected on the same day
        // must be worked out from the stored day, not read back.
        hub->Attend_Date_Count = 1;
        hub->Attend_Data_Save();
        phone.SetDate(2026, c.month, c.day, 20);
        hub = phone.Relaunch();
        // Due means that the day of the month differs from the stored one, so 15 April after 15
        // March gives no reward.
        EXPECT_EQ(hub->Attend_Data_Check, c.due) << c.what;
        EXPECT_EQ(hub->Attend_Date_Count, 1) << c.what;
    }
}

// ---- Options ----------------------------------------------------------------------------

TEST(LinkScriptOptions, FirstRunByLanguageAndConsentCountry) {
    QuietLog quiet;
    struct Case {
        engine::SystemLanguage language;
        std::optional<std::string> country;
        int slot, agreement, gdpr;
    };
    // The slot and the agreement follow the device language, and the GDPR value follows the
    // country: a Korean phone in "fr" gets slot 1 and agreement 0, but GDPR 0 like the German one.
    // "DE" and "fr" show that letter case does not matter. No country and an empty one both give
    // 1. Plain Chinese falls back to slot 0, while Traditional Chinese has slot 4.
    const Case cases[] = {
        {engine::SystemLanguage::Korean, std::string("kr"), 1, 0, 1},
        {engine::SystemLanguage::English, std::string("us"), 0, 1, 1},
        {engine::SystemLanguage::German, std::string("DE"), 9, 1, 0},
        {engine::SystemLanguage::Korean, std::string("fr"), 1, 0, 0},
        {engine::SystemLanguage::Turkish, std::string("tr"), 13, 1, 1},
        {engine::SystemLanguage::Chinese, std::string("cn"), 0, 1, 1},
        {engine::SystemLanguage::ChineseTraditional, std::nullopt, 4, 1, 1},
        {engine::SystemLanguage::Unknown, std::string(""), 0, 1, 1},
    };
    for (const Case& c : cases) {
        Phone phone;
        // Language and country must be in place before the launch, since the first run reads them
        // once and stores the result.
        phone.device().systemLanguage = c.language;
        platform::PlatformSettings::Current().SetCountry(c.country);
        Link_Script* hub = phone.Launch();
        std::string what = "language " + std::to_string(static_cast<int>(c.language)) + " country " +
                           c.country.value_or("(none)");
        EXPECT_EQ(hub->Option_Language, c.slot) << what;
        EXPECT_EQ(hub->Agreement_Check, c.agreement) << what;
        EXPECT_EQ(hub->GDPR_Check, c.gdpr) << what;
        EXPECT_EQ(phone.prefs().GetInt("GDPR_Check"), c.gdpr) << what;
    }
}

TEST(LinkScriptOptions, FirstRunSetsBothVolumesToOneHalf) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // One half has an exact binary form, so comparing floats with plain equality holds here and
    // for the quarters used below.
    EXPECT_EQ(hub->Option_Sound_BGM, 0.5f);
    EXPECT_EQ(phone.prefs().GetFloat("Option_Sound_BGM"), 0.5f);
    // The hub must also hand its volumes to the sound manager; stored options alone would not
    // change what is heard.
    EXPECT_EQ(SoundManager::i()->Sound_Volume, 0.5f);
    EXPECT_EQ(SoundManager::i()->Sound_BGM_Volume, 0.5f);
    EXPECT_EQ(phone.device().targetFrameRate, 60);
}

TEST(LinkScriptOptions, StoredOptionsApplyOnTheNextLaunch) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // The two volumes differ so that a mix-up of effects and music would show.
    hub->Option_Sound = 0.25f;
    hub->Option_Sound_BGM = 0.75f;
    hub->Option_FPS = 1;
    hub->Option_Resolution = 2;
    hub->Option_Vibration = 0;
    hub->Option_Data_Save();
    hub = phone.Relaunch();
    EXPECT_EQ(hub->Option_Sound, 0.25f);
    EXPECT_EQ(hub->Option_Sound_BGM, 0.75f);
    EXPECT_EQ(SoundManager::i()->Sound_Volume, 0.25f);
    EXPECT_EQ(SoundManager::i()->Sound_BGM_Volume, 0.75f);
    // FPS option 1 means 30 frames, against the 60 of a first run, and resolution option 2 means a
    // screen height of 360.
    EXPECT_EQ(phone.device().targetFrameRate, 30);
    EXPECT_EQ(phone.device().screenHeight, 360);
    EXPECT_EQ(hub->Option_Vibration, 0);
}

// The fourteen saved options, in the order of their keys.
auto Options(const Link_Script& h) {
    // The tuple holds copies, so it stays valid after the hub it was taken from is gone. An option
    // added to the save has to be added here too, or the round trip below will not cover it.
    return std::tuple(h.Option_Sound, h.Option_Sound_BGM, h.Option_Control, h.Option_Zoom_Control,
                      h.Option_Push, h.Option_Language, h.Option_Vibration, h.User_ID, h.Agreement_Check,
                      h.GDPR_Check, h.Review_Popup_Check, h.Option_FPS, h.Option_Resolution, h.Option_Shadow);
}

TEST(LinkScriptOptions, AllFourteenOptionsRoundTripOverARelaunch) {
    QuietLog quiet;
    Phone phone;
    Link_Script* hub = phone.Launch();
    // Every value differs from what a first run on this phone writes.
    hub->Option_Sound = 0.25f;
    hub->Option_Sound_BGM = 0.75f;
    hub->Option_Control = 0.9f;
    hub->Option_Zoom_Control = 0.3f;
    hub->Option_Push = 1;
    hub->Option_Language = 5;
    hub->Option_Vibration = 0;
    hub->User_ID = "PLAYER42";
    hub->Agreement_Check = 0;
    hub->GDPR_Check = 0;
    hub->Review_Popup_Check = 1;
    hub->Option_FPS = 1;
    hub->Option_Resolution = 2;
    hub->Option_Shadow = 1;
    hub->Option_Data_Save();

    // Taken before the relaunch, while the pointer still refers to the hub that was saved.
    const auto saved = Options(*hub);

    hub = phone.Relaunch();
    EXPECT_EQ(Options(*hub), saved);
}

TEST(LinkScriptOptions, ShortDeviceIdIsTakenWhole) {
    QuietLog quiet;
    struct Case {
        const char* id;
        const char* user_id;
    };
    // The user id is the first 12 bytes of the device id with ASCII letters in capitals, and a
    // shorter id is used whole. The dotless i takes two bytes in UTF-8, so the last case ends
    // after 11 characters: 2 + 10 = 12 bytes. That letter is left as it is, while the plain i
    // becomes I.
    for (Case c : {Case{"abc", "ABC"}, Case{"", ""}, Case{"0123456789abcdef", "0123456789AB"},
                   Case{"ı-i-device-id", "ı-I-DEVICE-"}}) {
        Phone phone;
        phone.device().deviceUniqueIdentifier = c.id;
        Link_Script* hub = phone.Launch();
        EXPECT_EQ(hub->User_ID, c.user_id) << c.id;
    }
}

TEST(LinkScriptOptions, SetResolutionKeepsTheWidthInWholeNumberProportion) {
    QuietLog quiet;
    struct Case {
        int width, height, option;
        bool changes;
        int want_width, want_height;
    };
    // Options 0, 1 and 2 ask for heights 720, 540 and 360. The width keeps a whole number of
    // ninths of the height: 2340 * 9 / 1080 = 19.5 is cut to 19, and 19 * 540 / 9 = 1140, not the
    // exact 1170. A screen already at the wanted height, or an option outside the list such as 7,
    // must not cause a request.
    const Case cases[] = {
        {2340, 1080, 1, true, 1140, 540}, {1280, 720, 2, true, 640, 360},   {640, 360, 2, false, 640, 360},
        {1920, 1080, 0, true, 1280, 720}, {1280, 720, 7, false, 1280, 720},
    };
    for (const Case& c : cases) {
        Phone phone;
        Link_Script* hub = phone.Launch();
        phone.device().screenWidth = c.width;
        phone.device().screenHeight = c.height;
        // Size and request list are set after the launch, so a request made while launching is not
        // counted as one made by the save below.
        phone.device().resolutionRequests.clear();
        hub->Option_Resolution = c.option;
        hub->Option_Data_Save();
        EXPECT_EQ(!phone.device().resolutionRequests.empty(), c.changes) << c.width << "x" << c.height;
        EXPECT_EQ(phone.device().screenWidth, c.want_width) << c.width << "x" << c.height;
        EXPECT_EQ(phone.device().screenHeight, c.want_height) << c.width << "x" << c.height;
    }
}

}  // namespace
