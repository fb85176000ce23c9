// The cloud save record (backup and restore through the game services) and the
// hub's achievement and leaderboard operations.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LinkScriptTestHub.h"
#include "core/INVENTORY_Script.h"
#include "core/SAVE_Script.h"
#include "platform/gameservices/GameServices.h"
#include "services/GPGS.h"

namespace {

namespace fs = std::filesystem;
using hubtest::Phone;
using hubtest::QuietLog;
using platform::Answer;
using platform::GameServices;
using platform::GameServicesScript;
using platform::SavedGameMetadata;
using platform::SavedGameStatus;
using Json = nlohmann::ordered_json;

// The order matters twice. NewSaveRecordHasEveryMemberInOrder compares it with the record's own
// order, and Blocks() uses it as its index, so position 8 is block 8 and position 9 is block 20.
// The numbers 9 to 19 name no block.
const std::vector<std::string> kMembers = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                           "20", "21", "22", "23", "24", "25", "26", "27", "28"};

// The stored date value of the phone's clock, 2026-03-15 10:00 UTC, as local
// time at offset 0: the ticks 639091656000000000 with the top bit set.
constexpr int64_t kBackupDate = static_cast<int64_t>(0x88DE82799ECBD000ULL);

// Each test gets its own phone and its own folder standing in for the cloud. The folder outlives a
// relaunch and a wipe of the phone's store, which lets a test back up, lose everything and
// restore. Requests are answered while the phone steps, so the helpers start a request and then
// step.
class CloudRecord : public ::testing::Test {
  protected:
    CloudRecord() {
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps apart the tests within one process. Together they stop one test from reading
        // another's saved game.
        static std::atomic<int> counter{0};
        cloud_ = fs::temp_directory_path() /
                 ("grimhold-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can come round again, so a folder left by an earlier run that ended early
        // is cleared before use.
        fs::remove_all(cloud_);
    }
    ~CloudRecord() override {
        // The overload with an error code does not throw on a file system error. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(cloud_, ec);
    }

    // The game launched, its game services over the shared cloud folder.
    Link_Script* Launch() {
        Link_Script* hub = phone_.Launch();
        GameServices::Current().SetCloudDir(cloud_);
        return hub;
    }
    Link_Script* Relaunch() {
        // The relaunched game is pointed at the same folder again, so a backup made before the
        // relaunch can still be found after it.
        Link_Script* hub = phone_.Relaunch();
        GameServices::Current().SetCloudDir(cloud_);
        return hub;
    }

    // What the options screen does: mark the request, start it, wait for the outcome.
    DATA_SAVE_STATE Backup(Link_Script* hub) {
        return Run(hub, DATA_SAVE_STATE::SAVE_START, [hub] { hub->GPGS_Game_Data_Save(); });
    }
    DATA_SAVE_STATE Restore(Link_Script* hub) {
        return Run(hub, DATA_SAVE_STATE::LOAD_START, [hub] { hub->GPGS_Game_Data_Load(); });
    }
    DATA_SAVE_STATE Run(Link_Script* hub, DATA_SAVE_STATE start, const std::function<void()>& go) {
        // The state is set before the request starts, because the loop below takes any other value
        // as the outcome. Set afterwards, it would overwrite an answer that came at once.
        hub->Data_Save_State = start;
        go();
        // The wait is limited to 100 steps. A request that gets no answer returns the start state,
        // so the caller's comparison fails instead of the test hanging.
        for (int i = 0; i < 100 && hub->Data_Save_State == start; ++i) phone_.Step();
        return hub->Data_Save_State;
    }

    // Puts a text into the cloud's saved game as another device would.
    void PutInCloud(const std::string& text) {
        // This goes straight to the game services and around the hub, so a test can store text
        // that the hub would not produce. Signing in comes first, then opening the saved game,
        // then the commit from inside the open callback, since the commit needs the metadata which
        // that callback receives.
        GameServices& services = GameServices::Current();
        services.Authenticate(nullptr);
        phone_.Step();
        // Both callbacks hold this local and the text by reference, so they have to run before the
        // function returns; the steps below give them time. It stays empty if the open fails or
        // the commit gets no answer, and the last check then fails.
        std::optional<SavedGameStatus> committed;
        services.OpenWithAutomaticConflictResolution(
            "Grimhold_Save_Key", [&](SavedGameStatus status, const SavedGameMetadata& game) {
                ASSERT_EQ(status, SavedGameStatus::Success);
                GameServices::Current().CommitUpdate(
                    game, {1, "test"}, std::vector<uint8_t>(text.begin(), text.end()),
                    [&](SavedGameStatus s, const SavedGameMetadata&) { committed = s; });
            });
        phone_.Step(3);
        ASSERT_EQ(committed, SavedGameStatus::Success);
    }

    // Every key, kind and value the store holds, once every change is flushed.
    std::string StoreDump() {
        // Flushing first makes pending changes part of the dump, so two equal dumps also mean that
        // nothing is waiting to be written.
        phone_.prefs().Save();
        std::ostringstream out;
        // Nine significant digits are enough to tell any two different float values apart. The
        // default of six could hide a small change made by a backup and restore.
        out.precision(9);
        for (const auto& [key, value] : phone_.Saved()) {
            // The index tells which alternative of the variant is held, so a value that came back
            // as another type with the same printed text still shows up as a difference.
            out << key << '|' << value.index() << '|';
            std::visit([&out](const auto& v) { out << v; }, value);
            out << '\n';
        }
        return out.str();
    }

    static std::vector<std::vector<uint8_t>> Blocks(Link_Script* hub) {
        std::vector<std::vector<uint8_t>> blocks;
        // Results are stored by position in kMembers and not by block number, so block 20 is found
        // at index 9.
        for (const std::string& member : kMembers) blocks.push_back(hub->Server_Data_Save(std::stoi(member)));
        return blocks;
    }

    static Json Record(Link_Script* hub) {
        // The hub leaves the finished text in Send_GameCenter_Data, so the record has to be made
        // before it is parsed. The ordered JSON type keeps the members in the order of the text,
        // which a plain nlohmann::json object would sort by name.
        hub->GameCenter_Data_Save_Make();
        return Json::parse(hub->Send_GameCenter_Data);
    }

    Phone phone_;
    fs::path cloud_;
};

// The player of the byte layout check.
void FillPlayer(Link_Script* h) {
    // The values are picked so that a layout mistake shows. The four bytes of 0x01020304 all
    // differ, so the expected 04 03 02 01 proves the low byte comes first; neighbouring fields
    // mostly hold different numbers, so swapped fields are noticed too. A change here needs the
    // same change in kExpectedBlock0.
    h->User_Coin = 0x01020304;
    h->User_Gold = 1000;
    h->User_Level = 7;
    h->User_EXP = 12.5f;
    h->User_Gear_Level = {1, 2, 3, 4, 5};
    // The 300 does not fit in one byte. It is expected as 2C 01 00 00, since 0x2C + 256 = 300, so
    // a count cut to its low byte would fail.
    h->User_Item_Count = {10, 20, 300, 40};
    h->User_Weapon_Slot_1_Index = 13000;
    h->User_Weapon_Slot_2_Index = 10000;
    h->Survival_Mode_Play_Count = 3;
    h->Bonus_Mode_Play_Count = 4;
    h->Weapon_Trial_State = 1;
    h->Weapon_Trial_Wait_Time = 0x0102030405060708;
    h->Weapon_Trial_Index = 14000;
    h->Survival_Wave_MAX = 25;
    h->Survival_Score_MAX = 65536;
    h->Free_Gold_Count = 2;
    h->Last_Open_Stage = 41;
    h->RemoveAdCheck = 50;
    h->User_Turret_Slot_Index = 1;
    // A negative value checks that the sign survives: -1 is expected as four FF bytes.
    h->AD_Count = -1;
    for (int k = 0; k < 20; ++k) h->Tutorial_Check[k] = k % 2 == 0 ? 1 : 0;
    for (int k = 0; k < 12; ++k) h->Achievement_Count[k] = k;
    h->New_Survival_Ticket_Now_Count = 3;
    h->New_Survival_Best_Wave = 12;
    h->New_Survival_Main_Weapon_Index = 1003;
    h->New_Survival_Sub_Weapon_Index = 2002;
    h->BossRaid_Drone_Index = 1000;
    h->BossRaid_Drone_Level = 9;
    // The whole array is cleared before three entries are set, so the expected zeros do not depend
    // on what the launch loaded. These entries take one byte each in the block, unlike the
    // four-byte Tutorial_Check entries.
    h->BossRaid_Clear_State.fill(0);
    h->BossRaid_Clear_State[0] = 2;
    h->BossRaid_Clear_State[1] = 2;
    h->BossRaid_Clear_State[2] = 1;
    h->BossRaid_Ticket_Now_Count = 1;
    h->User_Grade = 6;
    h->User_Grade_Point = 77;
    h->Grade_Require = 150;
    h->PVP_Win = 5;
    h->PVP_Lose = 3;
    h->PVP_Rate = 62.5f;
    h->PVP_Frequency = 8;
    h->PVP_Ticket_Now_Count = 4;
    // The record stores the name's length in bytes, not in characters: four characters here, but a
    // count of 6. The name has no fixed width, so each field after it moves with its length.
    h->Player_Name = "Ash\xEB\x8B\x89";  // "Ash" and one Hangul syllable: 6 bytes of UTF-8
    h->Grade_Up = true;
    h->Reward_PVP_Play_Count.fill(false);
    h->Reward_PVP_Play_Count[0] = true;
    h->Reward_PVP_Play_Count[2] = true;
}

// Block 0 of FillPlayer's player, from the record's table, one field per line.
const std::vector<uint8_t> kExpectedBlock0 = {
    0x04, 0x03, 0x02, 0x01,                          //   0 User_Coin 0x01020304
    0xE8, 0x03, 0x00, 0x00,                          //   4 User_Gold 1000
    0x07, 0x00, 0x00, 0x00,                          //   8 User_Level 7
    0x00, 0x00, 0x48, 0x41,                          //  12 User_EXP 12.5f
    0x01, 0x00, 0x00, 0x00,                          //  16 User_Gear_Level 1, 2, 3, 4, 5
    0x02, 0x00, 0x00, 0x00,                          //
    0x03, 0x00, 0x00, 0x00,                          //
    0x04, 0x00, 0x00, 0x00,                          //
    0x05, 0x00, 0x00, 0x00,                          //
    0x0A, 0x00, 0x00, 0x00,                          //  36 User_Item_Count 10, 20, 300, 40
    0x14, 0x00, 0x00, 0x00,                          //
    0x2C, 0x01, 0x00, 0x00,                          //
    0x28, 0x00, 0x00, 0x00,                          //
    0xC8, 0x32, 0x00, 0x00,                          //  52 User_Weapon_Slot_1_Index 13000
    0x10, 0x27, 0x00, 0x00,                          //  56 User_Weapon_Slot_2_Index 10000
    0x03, 0x00, 0x00, 0x00,                          //  60 Survival_Mode_Play_Count 3
    0x04, 0x00, 0x00, 0x00,                          //  64 Bonus_Mode_Play_Count 4
    0x01, 0x00, 0x00, 0x00,                          //  68 Weapon_Trial_State 1
    0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  //  72 Weapon_Trial_Wait_Time
    0xB0, 0x36, 0x00, 0x00,                          //  80 Weapon_Trial_Index 14000
    0x19, 0x00, 0x00, 0x00,                          //  84 Survival_Wave_MAX 25
    0x00, 0x00, 0x01, 0x00,                          //  88 Survival_Score_MAX 65536
    0x02, 0x00, 0x00, 0x00,                          //  92 Free_Gold_Count 2
    0x29, 0x00, 0x00, 0x00,                          //  96 Last_Open_Stage 41
    0x32, 0x00, 0x00, 0x00,                          // 100 RemoveAdCheck 50
    0x01, 0x00, 0x00, 0x00,                          // 104 User_Turret_Slot_Index 1
    0xFF, 0xFF, 0xFF, 0xFF,                          // 108 AD_Count -1
    // 112 Tutorial_Check 0 to 19: 1 at even positions
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
    // 192 Achievement_Count 0 to 11: the position itself
    0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,  //
    0x04, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00,  //
    0x08, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x0B, 0x00, 0x00, 0x00,  //
    0x00, 0xD0, 0xCB, 0x9E, 0x79, 0x82, 0xDE, 0x88,  // 240 Last_Backup_Date (kBackupDate)
    0x03, 0x00, 0x00, 0x00,                          // 248 New_Survival_Ticket_Now_Count 3
    0x0C, 0x00, 0x00, 0x00,                          // 252 New_Survival_Best_Wave 12
    0xEB, 0x03, 0x00, 0x00,                          // 256 New_Survival_Main_Weapon_Index 1003
    0xD2, 0x07, 0x00, 0x00,                          // 260 New_Survival_Sub_Weapon_Index 2002
    0xE8, 0x03, 0x00, 0x00,                          // 264 BossRaid_Drone_Index 1000
    0x09, 0x00, 0x00, 0x00,                          // 268 BossRaid_Drone_Level 9
    // 272 BossRaid_Clear_State 0 to 19
    0x02, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00,                    //
    0x01, 0x00, 0x00, 0x00,              // 292 BossRaid_Ticket_Now_Count 1
    0x06, 0x00, 0x00, 0x00,              // 296 User_Grade 6
    0x4D, 0x00, 0x00, 0x00,              // 300 User_Grade_Point 77
    0x96, 0x00, 0x00, 0x00,              // 304 Grade_Require 150
    0x05, 0x00, 0x00, 0x00,              // 308 PVP_Win 5
    0x03, 0x00, 0x00, 0x00,              // 312 PVP_Lose 3
    0x00, 0x00, 0x7A, 0x42,              // 316 PVP_Rate 62.5f
    0x08, 0x00, 0x00, 0x00,              // 320 PVP_Frequency 8
    0x04, 0x00, 0x00, 0x00,              // 324 PVP_Ticket_Now_Count 4
    0x06, 0x00, 0x00, 0x00,              // 328 Player_Name: 6 bytes, then "Ash" and EB 8B 89
    0x41, 0x73, 0x68, 0xEB, 0x8B, 0x89,  //
    0x01,                                // 338 Grade_Up
    // 339 Reward_PVP_Play_Count 0 to 19
    0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00,  //
};

// Changes in every block of the record, saved as the game would.
void FillEverything(Link_Script* h) {
    FillPlayer(h);
    // Each group is first set in memory and then written by its own save call. Without these calls
    // the store would lag behind the fields, and the tests that compare StoreDump() before and
    // after would compare old values.
    h->Player_Data_Save();
    auto& card = INVENTORY_Script::W.at(14000);
    card.Lock_State = 2;
    card.Level = 4;
    card.Totoal_Bullet = 123;
    card.List_Order = 9;
    card.DC_Date = 555;
    INVENTORY_Script::W.at(12100).Lock_State = 1;
    h->Weapon_Data_Save();
    auto& survival = INVENTORY_Script::S.at(1003);
    // The first value repeats the map key 1003 and the rest differ from one another, so values
    // restored into the wrong field would show.
    survival = {1003, 2, 3, 4, 5};
    h->Survival_Weapon_Data_Save();
    // Twelve areas: block 2 full, block 20 with two.
    for (int area = 1; area <= 12; ++area) {
        h->Area_Data_Make(area);
        std::array<int, 20> stages{};
        // Stages before position area get 3, the one at that position gets 0 and the rest get -1.
        // Area 2 becomes 3, 3, 0 and then seventeen times -1, so no two areas look alike and a
        // restore that mixed them up would fail.
        for (int s = 0; s < 20; ++s) stages[s] = s < area ? 3 : s == area ? 0 : -1;
        h->Area_ALL_Data_Save(area, stages);
    }
    int n = 1;
    for (auto* map : {&h->Quest_Daily_Class, &h->Quest_Repeat_Class, &h->Quest_Achievement_Class})
        for (auto& [id, entry] : *map) {
            // The counter runs on through all three maps, so each entry gets its own count. It is
            // raised before the next line reads it: the first entry gets Count 10 and, with n now
            // 2, Get_Check 0; the second gets 20 and 1.
            entry.Count = 10 * n++;
            entry.Get_Check = n % 2;
        }
    h->Mission_Daily_Data_Save();
    h->Mission_Repeat_Data_Save();
    h->Mission_Achievement_Data_Save();
    // Two flags that are not next to each other are set, so a flag read from the neighbouring
    // place would be seen.
    h->LevelUp_Package_1_Buy_Check = 1;
    h->LevelUp_Package_3_Buy_Check = 1;
    h->LevelUp_Package_Buy_Data_Save();
    for (auto& [index, step] : h->LevelUp_Package_1_Class) step.Get_Check = 1;
    h->LevelUp_Package_Data_Save();
    h->Attend_Date_Count = 6;
    h->Attend_Data_Save();
    // This value has no hub field here; it is written to the store under its key, and the restore
    // tests read it back from there.
    SAVE_Script::SaveData("First_InApp_Check_Load", 100);
    SAVE_Script::SaveData_Record();
}

// ---- Building the record ---------------------------------------------------------------

TEST_F(CloudRecord, BlockZeroMatchesTheLayoutByteForByte) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    FillPlayer(hub);
    // The 353 bytes are the block with an empty name and the 6 are the bytes of this player's
    // name. Checking the table's own size first separates a slip in the table from a fault in the
    // record.
    ASSERT_EQ(kExpectedBlock0.size(), 353u + 6u);
    Json record = Record(hub);
    // The bytes at offset 240 hold the phone's current date although FillPlayer sets none, so
    // making the record puts the date into the bytes while the hub's own field stays as it was.
    EXPECT_EQ(record["0"].get<std::vector<uint8_t>>(), kExpectedBlock0);
    // Making the record is not a backup: the date moves only when the cloud has it.
    EXPECT_EQ(hub->Last_Backup_Date, 0);
}

TEST_F(CloudRecord, NewSaveRecordHasEveryMemberInOrder) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    Json record = Record(hub);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a prefix test. It looks at the raw text because parsing would hide spaces or other
    // formatting.
    EXPECT_EQ(hub->Send_GameCenter_Data.rfind("{\"0\":[", 0), 0u) << "the text begins with member \"0\"";
    std::vector<std::string> names;
    for (const auto& [name, value] : record.items()) names.push_back(name);
    EXPECT_EQ(names, kMembers);
    EXPECT_EQ(record["0"].size(), 353u) << "an empty name";
    EXPECT_EQ(record["1"].size(), 28u * INVENTORY_Script::W.size());
    EXPECT_EQ(INVENTORY_Script::W.size(), 7u) << "the test table's weapons without grenade and launcher";
    // One area takes 84 bytes, so this length means exactly one area.
    EXPECT_EQ(record["2"].size(), 84u) << "area 1 only";
    // Blocks without areas are still present as empty arrays. A record that left them out would
    // have fewer members and fail the name check above.
    for (int block = 20; block <= 28; ++block) EXPECT_TRUE(record[std::to_string(block)].empty()) << block;
    EXPECT_EQ(record["6"].size(), 8u);
    // The fixed part takes 20 bytes and each step 4 more, which makes 40 here.
    EXPECT_EQ(record["7"].size(), 20u + 4u * 5u) << "four flags and five package steps";
    EXPECT_EQ(record["8"].size(), 20u * INVENTORY_Script::S.size());
    // The number 9 falls in the gap between 8 and 20, and -1 lies below the range. Both must give
    // an empty block, not an error.
    EXPECT_TRUE(hub->Server_Data_Save(9).empty());
    EXPECT_TRUE(hub->Server_Data_Save(-1).empty());
}

TEST_F(CloudRecord, BlocksGrowWithTheCardsAndAreas) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    // More cards than a 1024-byte block could hold.
    for (int index = 30000; index < 30050; ++index) {
        INVENTORY_Script::Weapon_Dictionary_Add(index);
        INVENTORY_Script::W.at(index).Index = index;
    }
    // The 50 added cards and the 7 from the table make 57, and 57 * 28 = 1596 bytes. A block of
    // 1024 bytes would end after 36 whole cards.
    EXPECT_EQ(hub->Server_Data_Save(1).size(), 28u * 57u);
}

// ---- Backup and restore ----------------------------------------------------------------------

TEST_F(CloudRecord, BackupWipeAndRestoreGiveEveryBlockBack) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    FillEverything(hub);
    ASSERT_EQ(Backup(hub), DATA_SAVE_STATE::SAVE_SUCCEED);
    EXPECT_EQ(hub->Last_Backup_Date, kBackupDate);
    hub->Player_Data_Save();  // as the options screen does after a backup
    const std::vector<std::vector<uint8_t>> before = Blocks(hub);
    ASSERT_FALSE(before[9].empty()) << "block 20 holds areas 11 and 12";
    // The dump is taken after the player save above, so it holds the new backup date. The restored
    // store must match it without any further save call from the test.
    const std::string store = StoreDump();

    phone_.prefs().DeleteAll();
    // The wipe has to be flushed before the relaunch, so that the new launch loads an empty store
    // and not the old save.
    phone_.prefs().Save();
    hub = Relaunch();
    // This guards the test itself: if the wipe had not worked, the comparison after the restore
    // would pass without the restore doing anything.
    ASSERT_NE(Blocks(hub), before) << "the wiped phone starts a new save";
    ASSERT_EQ(Restore(hub), DATA_SAVE_STATE::LOAD_SUCCEED);
    EXPECT_EQ(Blocks(hub), before);
    EXPECT_EQ(hub->Last_Backup_Date, kBackupDate);
    EXPECT_TRUE(hub->Attend_Data_Check) << "a restore makes today's attendance reward due";
    EXPECT_EQ(StoreDump(), store);
    // And the restored save is what the next launch loads.
    hub = Relaunch();
    EXPECT_EQ(Blocks(hub), before);
}

// A restore has to replace the areas, not merge them. The record holds areas 1 to 3; afterwards
// the phone gains areas 4 to 8 and area 2 gets another value, so both an extra area and a changed
// one must be undone. A closed area reads as -100.
TEST_F(CloudRecord, RestoreClosesTheAreasTheRecordLacks) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    for (int area = 1; area <= 3; ++area) {
        hub->Area_Data_Make(area);
        hub->Area_Data_Save(area, 1, 3);
    }
    ASSERT_EQ(Backup(hub), DATA_SAVE_STATE::SAVE_SUCCEED);
    for (int area = 4; area <= 8; ++area) hub->Area_Data_Make(area);
    hub->Area_Data_Save(2, 1, 1);
    // Eight areas must be open at this point, or the later drop to three would prove nothing.
    ASSERT_EQ(hub->Area_Data_MAX_Check(), 8);
    ASSERT_EQ(Restore(hub), DATA_SAVE_STATE::LOAD_SUCCEED);
    EXPECT_EQ(hub->Area_Data_MAX_Check(), 3);
    for (int area = 1; area <= 3; ++area) EXPECT_EQ(hub->Area_Data_Load(area, 1), 3) << area;
    for (int area = 4; area <= 8; ++area) EXPECT_EQ(hub->Area_Data_Load(area, 1), -100) << area;
}

TEST_F(CloudRecord, OlderRecordLoadsWithFirstRunValuesForWhatItLacks) {
    engine::LogCapture log;
    QuietLog quiet;
    Link_Script* hub = Launch();
    // The phone is filled with other values first, so that a field the restore forgot would keep
    // them. User_Grade is 6 at this point, for example, and has to come back as the first-run 1.
    FillEverything(hub);
    std::ifstream in(fs::path(GRIMHOLD_TEST_FIXTURES) / "cloud" / "old_record_7_members.json");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    PutInCloud(text.str());
    ASSERT_EQ(Restore(hub), DATA_SAVE_STATE::LOAD_SUCCEED);

    // Block 0 of 248 bytes: its fields, then first-run values for the tail.
    EXPECT_EQ(hub->User_Coin, 5000);
    EXPECT_EQ(hub->User_Gold, 777);
    EXPECT_EQ(hub->User_Level, 3);
    // The extra parentheses are needed because the preprocessor would otherwise split the braces
    // at their commas and pass the macro too many arguments.
    EXPECT_EQ(hub->User_Item_Count, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(hub->User_Weapon_Slot_1_Index, 14000);
    EXPECT_EQ(hub->Last_Open_Stage, 21);
    // The date lies at offsets 240 to 247, inside the 248 bytes, so this value is read from the
    // record. The first field past the end is New_Survival_Ticket_Now_Count at 248, and from there
    // on first-run values apply.
    EXPECT_EQ(hub->Last_Backup_Date, 0);
    EXPECT_EQ(hub->BossRaid_Ticket_Now_Count, 2);
    EXPECT_EQ(hub->User_Grade, 1);
    EXPECT_EQ(hub->Grade_Require, 50);
    EXPECT_EQ(hub->PVP_Ticket_Now_Count, 5);
    EXPECT_EQ(hub->New_Survival_Main_Weapon_Index, 1000);
    EXPECT_EQ(hub->Player_Name, "");
    EXPECT_FALSE(hub->Grade_Up);
    // The restore must also write the store, not just the fields in memory, or the next launch
    // would bring the old save back.
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("User_Gold"), 777);

    // Cards by their stored index, whatever the order; a weapon the table lost is skipped.
    EXPECT_EQ(INVENTORY_Script::W.at(14000).Level, 5);
    EXPECT_EQ(INVENTORY_Script::W.at(14000).Lock_State, 2);
    EXPECT_EQ(INVENTORY_Script::W.at(14000).Totoal_Bullet, 300);
    EXPECT_EQ(INVENTORY_Script::W.at(13000).Level, 3);
    EXPECT_EQ(INVENTORY_Script::W.at(10000).Level, 1) << "not in the record: first-run card";
    // FillEverything had set this to 1, so the 0 shows that the card was reset.
    EXPECT_EQ(INVENTORY_Script::W.at(12100).Lock_State, 0);
    EXPECT_FALSE(INVENTORY_Script::W.contains(99999));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "99999"));
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("关卡14000"), 5);

    // Two areas; the phone's other ten are closed again.
    EXPECT_EQ(hub->Area_Data_MAX_Check(), 2);
    EXPECT_EQ(hub->Area_ALL_Data_Load(1).value()[2], 2);
    EXPECT_EQ(hub->Area_Data_Load(2, 2), 0);
    // FillEverything had opened twelve areas, so area 3 was open before this restore.
    EXPECT_EQ(hub->Area_Data_Load(3, 1), -100);

    // Missions by position, attendance count, and today's reward due.
    EXPECT_EQ(hub->Quest_Daily_Class.at(100000).Count, 4);
    EXPECT_EQ(hub->Quest_Daily_Class.at(100000).Get_Check, 1);
    EXPECT_EQ(hub->Quest_Daily_Class.at(100001).Count, 2);
    EXPECT_EQ(hub->Quest_Repeat_Class.at(110000).Count, 7);
    EXPECT_EQ(hub->Attend_Date_Count, 9);
    EXPECT_TRUE(hub->Attend_Data_Check);

    // Seven members: packages and the first-purchase flag as in a new save,
    // survival cards as on a first run.
    EXPECT_EQ(hub->LevelUp_Package_1_Buy_Check, 0);
    EXPECT_EQ(hub->LevelUp_Package_3_Buy_Check, 0);
    // FillEverything had set each step to 1, so a step left alone by the restore would fail here.
    for (const auto& [index, step] : hub->LevelUp_Package_1_Class) EXPECT_EQ(step.Get_Check, 0);
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("First_InApp_Check_Load"), 0);
    EXPECT_EQ(INVENTORY_Script::S.at(1000).Lock_State, 2);
    // None of the values FillEverything gave card 1003 was 0 or 1, so this check and the next one
    // can pass only if the card was really reset.
    EXPECT_EQ(INVENTORY_Script::S.at(1003).Lock_State, 0);
    EXPECT_EQ(INVENTORY_Script::S.at(1003).Atk_Level, 1);
}

// Having nothing to restore is kept apart from having something unreadable. No saved game and a
// saved game of zero bytes both answer NO_DATA, while a text of three spaces counts as a bad
// record and answers LOAD_FAIL in BadRecordsAnswerLoadFailAndChangeNothing.
TEST_F(CloudRecord, MissingOrEmptySavedGameAnswersNoData) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    EXPECT_EQ(Restore(hub), DATA_SAVE_STATE::NO_DATA) << "nothing backed up yet";
    PutInCloud("");
    EXPECT_EQ(Restore(hub), DATA_SAVE_STATE::NO_DATA) << "an empty saved game";
    hub->GPGS_Game_Data_Load_Result(std::nullopt);
    EXPECT_EQ(hub->Data_Save_State, DATA_SAVE_STATE::NO_DATA);
}

TEST_F(CloudRecord, FailedSignInOrReadEndsTheRestore) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    FillEverything(hub);
    ASSERT_EQ(Backup(hub), DATA_SAVE_STATE::SAVE_SUCCEED);
    hub = Relaunch();  // signed out again
    // The dump is taken after the relaunch, so anything the launch itself writes is already in it
    // and is not blamed on a failed restore.
    const std::string store = StoreDump();
    struct Case {
        const char* what;
        // The cases fill the script by position: sign-in, open, read, and commit as the fourth
        // answer in the backup test. Reordering those fields would silently change what each case
        // tests; answers left out keep their defaults.
        GameServicesScript script;
        DATA_SAVE_STATE outcome;
    } cases[] = {
        {"sign-in refused", {Answer::Fail}, DATA_SAVE_STATE::NO_DATA},
        {"read fails", {Answer::Succeed, Answer::Succeed, Answer::Fail}, DATA_SAVE_STATE::NO_DATA},
        {"open fails", {Answer::Succeed, Answer::Fail}, DATA_SAVE_STATE::NO_DATA},
        {"corrupt bytes", {.corruptReads = true}, DATA_SAVE_STATE::LOAD_FAIL},
    };
    // The refused sign-in runs first, while the relaunched game is still signed out. The first
    // three cases end before any bytes arrive and answer NO_DATA; the corrupt read delivers bytes
    // that cannot be used and answers LOAD_FAIL.
    for (const Case& c : cases) {
        GameServices::Current().SetScript(c.script);
        EXPECT_EQ(Restore(hub), c.outcome) << c.what;
        EXPECT_EQ(StoreDump(), store) << c.what;
    }
}

TEST_F(CloudRecord, BackupDateMovesOnlyWhenTheBackupIsWritten) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    // The 42 is neither the 0 of a new save nor kBackupDate, so any write to the date during a
    // failed backup would be noticed.
    hub->Last_Backup_Date = 42;
    struct Case {
        const char* what;
        GameServicesScript script;
    } failures[] = {
        {"sign-in refused", {Answer::Fail}},
        {"offline", {.offline = true}},
        {"open fails", {Answer::Succeed, Answer::Fail}},
        {"commit fails", {Answer::Succeed, Answer::Succeed, Answer::Succeed, Answer::Fail}},
    };
    for (const Case& c : failures) {
        GameServices::Current().SetScript(c.script);
        EXPECT_EQ(Backup(hub), DATA_SAVE_STATE::SAVE_FAIL) << c.what;
        EXPECT_EQ(hub->Last_Backup_Date, 42) << c.what;
    }
    // The default script lets each request succeed. The same hub then backs up, which shows that
    // the failed attempts left nothing behind that blocks a later one.
    GameServices::Current().SetScript({});
    EXPECT_EQ(Backup(hub), DATA_SAVE_STATE::SAVE_SUCCEED);
    EXPECT_EQ(hub->Last_Backup_Date, kBackupDate);
}

// ---- Records that are not records ---------------------------------------------------------

TEST_F(CloudRecord, BadRecordsAnswerLoadFailAndChangeNothing) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    FillEverything(hub);
    const Json good = Record(hub);
    const std::string goodText = good.dump();

    // Each case changes a fresh copy of the good record, so the faults do not add up. The change
    // runs before the copy is turned into text, which is why the cases below can capture by
    // reference.
    auto with = [&good](const std::function<void(Json&)>& change) {
        Json record = good;
        change(record);
        return record.dump();
    };
    auto resize = [](Json& record, const char* member, size_t size) {
        std::vector<int> bytes = record[member].get<std::vector<int>>();
        // A growing block is filled up with 1, a valid byte value, so the wrong length is the
        // fault under test and not the added content. When the block shrinks, the fill value is
        // not used.
        bytes.resize(size, 1);
        record[member] = bytes;
    };
    auto setByte = [](const char* member, size_t at, int value) {
        // The arguments are captured by value because the returned function runs after setByte has
        // returned and its parameters are gone.
        return [=](Json& record) { record[member][at] = value; };
    };
    auto nameLength = [](uint32_t n) {
        return [n](Json& record) {
            // The name's byte count sits at offset 328, low byte first. A length of 1000 is 0x3E8
            // and is written as E8 03 00 00; 0xFFFFFFFF writes four FF bytes, which read as -1
            // when signed.
            for (int k = 0; k < 4; ++k) record["0"][328 + k] = (n >> (8 * k)) & 0xFF;
        };
    };
    // With the 6-byte name this is 359. The name starts at offset 332, which leaves 27 bytes to
    // the end of the block, so the case that runs one past the block asks for 28.
    const size_t block0 = good["0"].size();

    struct Case {
        const char* what;
        std::string text;
    };
    // Many lengths sit just beside an accepted one. A player block of 248 bytes loads in the older
    // record test, so 247 is one too few, and 250 stops two bytes into the four-byte field at 248.
    // Block 2 holds ten areas, so eleven whole ones are too many. The oversized text adds only
    // spaces, which JSON allows, so its size alone must get it refused.
    const std::vector<Case> cases = {
        // Not JSON, or not an object.
        {"truncated", goodText.substr(0, goodText.size() / 2)},
        {"one byte short", goodText.substr(0, goodText.size() - 1)},
        {"plain text", "not a record"},
        {"invalid UTF-8", "\xFF\xFE{}"},
        {"array", "[1, 2, 3]"},
        {"number", "42"},
        {"null", "null"},
        {"whitespace", "   "},
        // Too large to be a record, even when it parses.
        {"oversized text", goodText + std::string(1100000, ' ')},
        // Member names.
        {"unknown member", with([](Json& r) { r["9"] = Json::array(); })},
        {"named member", with([](Json& r) { r["x"] = Json::array(); })},
        {"padded name", with([](Json& r) { r["00"] = Json::array(); })},
        {"negative name", with([](Json& r) { r["-1"] = Json::array(); })},
        {"empty object", "{}"},
        {"no player block", with([](Json& r) { r.erase("0"); })},
        {"no attendance block", with([](Json& r) { r.erase("6"); })},
        {"eight members without block 7", with([](Json& r) {
             for (const char* m : {"7", "21", "22", "23", "24", "25", "26", "27", "28"}) r.erase(m);
         })},
        // Values that are not bytes.
        {"256", with(setByte("0", 0, 256))},
        {"-1", with(setByte("1", 0, -1))},
        {"huge", with([](Json& r) { r["3"][0] = 18446744073709551615ULL; })},
        {"fraction", with([](Json& r) { r["0"][0] = 1.5; })},
        {"text", with([](Json& r) { r["0"][0] = "1"; })},
        {"bool", with([](Json& r) { r["0"][0] = true; })},
        {"null byte", with([](Json& r) { r["0"][0] = nullptr; })},
        {"nested", with([](Json& r) { r["0"][0] = Json::array({1}); })},
        {"member is text", with([](Json& r) { r["0"] = "abc"; })},
        {"member is object", with([](Json& r) { r["2"] = Json::object(); })},
        // Block lengths.
        {"block 0 too short", with([&](Json& r) { resize(r, "0", 247); })},
        {"block 0 ends inside a tail field", with([&](Json& r) { resize(r, "0", 250); })},
        {"block 0 too long", with([&](Json& r) { resize(r, "0", block0 + 1); })},
        {"weapon card cut", with([&](Json& r) { resize(r, "1", r["1"].size() - 1); })},
        {"eleven areas", with([&](Json& r) { resize(r, "2", 11 * 84); })},
        {"area cut", with([&](Json& r) { resize(r, "20", 84 + 83); })},
        {"mission entry cut", with([&](Json& r) { resize(r, "3", 7); })},
        {"attendance short", with([&](Json& r) { resize(r, "6", 7); })},
        {"attendance long", with([&](Json& r) { resize(r, "6", 9); })},
        {"package block short", with([&](Json& r) { resize(r, "7", 19); })},
        {"package step cut", with([&](Json& r) { resize(r, "7", 22); })},
        {"survival card cut", with([&](Json& r) { resize(r, "8", 19); })},
        // The name's count runs past its block, or is negative.
        {"name past the block", with(nameLength(1000))},
        {"name one past the block", with(nameLength(static_cast<uint32_t>(block0 - 332 + 1)))},
        {"negative name length", with(nameLength(0xFFFFFFFFu))},
    };

    // The reference values are taken once, before the first bad record. A change made by any case
    // would therefore also fail the cases after it, and the first one reported is where to look.
    const std::string store = StoreDump();
    const std::vector<std::vector<uint8_t>> blocks = Blocks(hub);
    const std::string name = hub->Player_Name;
    const bool attendance_due = hub->Attend_Data_Check;
    for (const Case& c : cases) {
        PutInCloud(c.text);
        EXPECT_EQ(Restore(hub), DATA_SAVE_STATE::LOAD_FAIL) << c.what;
        // Store and memory are checked separately, because a record refused halfway could have
        // changed the fields without saving them, or the other way round.
        EXPECT_EQ(StoreDump(), store) << c.what;
        EXPECT_EQ(Blocks(hub), blocks) << c.what;
        EXPECT_EQ(hub->Player_Name, name) << c.what;
        // A successful restore turns this flag on, so it must keep its earlier value when the
        // record is refused.
        EXPECT_EQ(hub->Attend_Data_Check, attendance_due) << c.what;
    }
    // The good record itself restores (the cases above are one fault each).
    PutInCloud(goodText);
    // If the unchanged record were refused as well, the failures above would say nothing about
    // their faults. This shows that the base record is valid.
    EXPECT_EQ(Restore(hub), DATA_SAVE_STATE::LOAD_SUCCEED);
}

// ---- Game services: sign-in, achievements, leaderboards ----------------------------------------

TEST_F(CloudRecord, LeaderboardsSignInFirstThenReportAndShow) {
    QuietLog quiet;
    for (bool signInWorks : {true, false}) {
        // The second pass expects no scores although the first one reported four, so it relies on
        // the relaunch starting with fresh game services that are signed out.
        Link_Script* hub = Relaunch();
        GameServicesScript script;
        script.signIn = signInWorks ? Answer::Succeed : Answer::Fail;
        GameServices::Current().SetScript(script);
        hub->Last_Open_Stage = 41;
        hub->Survival_Score_MAX = 9000;
        hub->User_Level = 12;
        hub->New_Survival_Best_Wave = 17;
        hub->GPGS_Leaderboard_Record();
        // Signing in, reporting and showing the screen follow one another, so one step is not
        // enough to count on; the other test that starts signed out also steps three times.
        phone_.Step(3);
        GameServices& services = GameServices::Current();
        EXPECT_EQ(services.leaderboardScreens(), signInWorks ? 1 : 0);
        // The four values differ, so a score sent to the wrong leaderboard would fail.
        const std::vector<std::pair<std::string, int64_t>> scores = {
            {GPGS::Leaderboard_Last_Open_Stage_ID, 41},
            {GPGS::Leaderboard_Survival_Score_ID, 9000},
            {GPGS::Leaderboard_User_Level_ID, 12},
            {GPGS::Leaderboard_New_Survival_Wave_ID, 17}};
        for (const auto& [id, score] : scores) {
            if (signInWorks) {
                // The score is optional, and an empty one does not equal any number, so a missing
                // report fails here too.
                EXPECT_EQ(services.Score(id), score) << id;
            } else {
                EXPECT_FALSE(services.Score(id)) << id;
            }
        }
    }
}

TEST_F(CloudRecord, LoginRunsTheActionWhateverTheOutcome) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    // Success comes twice on purpose: the second time the player is already signed in, and the
    // action must still run exactly once.
    for (Answer answer : {Answer::Fail, Answer::Succeed, Answer::Succeed}) {
        GameServicesScript script;
        script.signIn = answer;
        GameServices::Current().SetScript(script);
        int ran = 0;
        hub->GPGS_Login([&ran] { ++ran; });
        phone_.Step();
        EXPECT_EQ(ran, 1);
        EXPECT_EQ(GPGS::Authenticated(), answer == Answer::Succeed);
    }
}

TEST_F(CloudRecord, AchievementCountersReportOnReachingTheirTarget) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    GameServices& services = GameServices::Current();
    // The player is signed in beforehand, so the reports below do not depend on a sign-in that
    // Achievement_Record might have to start.
    services.Authenticate(nullptr);
    phone_.Step();
    const std::string first = GPGS::Achievement_ID[0];
    // The target of the first achievement is 4. Calls 1 to 3 count and save without reporting,
    // call 4 counts, saves and reports 100 percent, and call 5 changes nothing and saves nothing.
    for (int call = 1; call <= 5; ++call) {
        const int commits = phone_.Commits();
        hub->Achievement_Record(ACHIVMENT_INDEX::INDEX_1, 1);
        phone_.Step();
        EXPECT_EQ(hub->Achievement_Count[0], std::min(call, 4)) << call;
        EXPECT_EQ(phone_.Commits() - commits, call <= 4 ? 1 : 0)
            << "each counted call saves the player block";
        EXPECT_EQ(phone_.Saved().count("Achievement_Count0"), 1u);
        if (call < 4) {
            EXPECT_FALSE(services.Achievement(first)) << call;
        } else {
            // The -1 stands for no report at all, a value that no real percentage can take.
            EXPECT_DOUBLE_EQ(services.Achievement(first).value_or(-1), 100.0) << call;
        }
    }

    hub->Achievement_Record(ACHIVMENT_INDEX::INDEX_9, 20);  // target 13
    phone_.Step();
    EXPECT_EQ(hub->Achievement_Count[8], 20);
    // The count is not cut to the target: 20 / 13 * 100 = 153.846 is reported as it is. The same
    // call again must leave the count at 20, since it is already past 13.
    EXPECT_NEAR(services.Achievement(GPGS::Achievement_ID[8]).value_or(-1), 153.846, 0.001);
    hub->Achievement_Record(ACHIVMENT_INDEX::INDEX_9, 20);
    EXPECT_EQ(hub->Achievement_Count[8], 20);
}

TEST_F(CloudRecord, OpeningAchievementsReportsAllTwelveThenShowsTheScreen) {
    QuietLog quiet;
    Link_Script* hub = Launch();
    for (int k = 0; k < 12; ++k) hub->Achievement_Count[k] = k;
    hub->GPGS_Achievement_Record();  // signed out: signs in first
    phone_.Step(3);
    GameServices& services = GameServices::Current();
    EXPECT_EQ(services.achievementScreens(), 1);
    // Here partial progress is reported as well, unlike in Achievement_Record, which waits for the
    // target. Entry 8 with a target of 13 gives 8 / 13 * 100, about 61.5. Entry 0 must be reported
    // as 0, which the -1 for a missing report keeps distinct.
    for (int k = 0; k < 12; ++k)
        EXPECT_FLOAT_EQ(static_cast<float>(services.Achievement(GPGS::Achievement_ID[k]).value_or(-1)),
                        static_cast<float>(k) / hub->Achievement_Count_MAX[k] * 100.0f)
            << k;
}

}  // namespace
