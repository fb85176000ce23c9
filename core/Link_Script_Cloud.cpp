// Link_Script: the cloud save record (backup and restore) and the game services.
//
// The record is a JSON object of numbered blocks, each the bytes of a
// little-endian ByteData buffer as an array of numbers 0 to 255: "0" player,
// "1" weapon cards, "2" and "20" to "28" areas (ten each), "3" to "5" missions,
// "6" attendance, "7" level-up packages and first purchase, "8" survival cards.
// A restore reads text from outside the game, so it checks the whole record
// before it touches anything local: a bad record changes nothing.

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ByteData.h"
#include "core/DateTime.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/REAL_TIME_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "services/GPGS.h"

namespace {

constexpr std::array<int, 18> kBlockNumbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr std::array<int, 10> kAreaBlocks = {2, 20, 21, 22, 23, 24, 25, 26, 27, 28};
constexpr int kBlockSlots = 29;

// Far above any real record (a few kilobytes of text); a larger text is refused unread.
constexpr size_t kMaxRecordText = size_t{1} << 20;

constexpr int kAreasPerBlock = 10;
constexpr int kStagesPerArea = 20;
constexpr int kAreaEntryBytes = 4 * (1 + kStagesPerArea);
constexpr int kAreaSearchLimit = 10000;
constexpr int kWeaponCardBytes = 28;
constexpr int kSurvivalCardBytes = 20;
constexpr int kMissionEntryBytes = 8;
constexpr int kPlayerBlockFixedBytes = 353;  // plus the name's UTF-8 bytes
constexpr int kAttendanceBytes = 8;
constexpr int kPackageFixedBytes = 20;

// Why a record was refused.
class BadRecord : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Block 2 holds areas 1 to 10, block b (20 to 28) areas 10 (b - 19) + 1 onwards.
int FirstAreaOfBlock(int block) {
    return block == 2 ? 1 : 10 * (block - 19) + 1;
}

int RemainingBytes(const ByteData& in) {
    return static_cast<int>(in.data().size()) - in.DataIndex;
}

// Every field of block 0 in the record's order. f(field, tail): the tail fields
// (from New_Survival_Ticket_Now_Count on) came later, and older records end
// before them. The backup date is passed apart: the builder writes the date of
// the backup being made, the restore reads into the hub's field.
template <class F>
void Visit_Player_Record(Link_Script& h, int64_t& backup_date, F&& f) {
    auto each = [&f](auto& array, bool tail) {
        for (auto& element : array) f(element, tail);
    };
    f(h.User_Coin, false);
    f(h.User_Gold, false);
    f(h.User_Level, false);
    f(h.User_EXP, false);
    each(h.User_Gear_Level, false);
    each(h.User_Item_Count, false);
    f(h.User_Weapon_Slot_1_Index, false);
    f(h.User_Weapon_Slot_2_Index, false);
    f(h.Survival_Mode_Play_Count, false);
    f(h.Bonus_Mode_Play_Count, false);
    f(h.Weapon_Trial_State, false);
    f(h.Weapon_Trial_Wait_Time, false);
    f(h.Weapon_Trial_Index, false);
    f(h.Survival_Wave_MAX, false);
    f(h.Survival_Score_MAX, false);
    f(h.Free_Gold_Count, false);
    f(h.Last_Open_Stage, false);
    f(h.RemoveAdCheck, false);
    f(h.User_Turret_Slot_Index, false);
    f(h.AD_Count, false);
    each(h.Tutorial_Check, false);
    each(h.Achievement_Count, false);
    f(backup_date, false);
    f(h.New_Survival_Ticket_Now_Count, true);
    f(h.New_Survival_Best_Wave, true);
    f(h.New_Survival_Main_Weapon_Index, true);
    f(h.New_Survival_Sub_Weapon_Index, true);
    f(h.BossRaid_Drone_Index, true);
    f(h.BossRaid_Drone_Level, true);
    each(h.BossRaid_Clear_State, true);
    f(h.BossRaid_Ticket_Now_Count, true);
    f(h.User_Grade, true);
    f(h.User_Grade_Point, true);
    f(h.Grade_Require, true);
    f(h.PVP_Win, true);
    f(h.PVP_Lose, true);
    f(h.PVP_Rate, true);
    f(h.PVP_Frequency, true);
    f(h.PVP_Ticket_Now_Count, true);
    f(h.Player_Name, true);
    f(h.Grade_Up, true);
    each(h.Reward_PVP_Play_Count, true);
}

// Reads one value; with Apply false into a scratch copy, so a check leaves the
// hub as it is. ByteData refuses any read past the end of the block.
template <bool Apply, class T>
void Take(ByteData& in, T& field) {
    if constexpr (Apply) {
        in.OutPutVariable(field);
    } else {
        T scratch{};
        in.OutPutVariable(scratch);
    }
}

}  // namespace

// ---- Game services ---------------------------------------------------------------------

void Link_Script::GPGS_Login(Delegate_Void Callback) {
    engine::Ref<Link_Script> self(this);
    GPGS::Login([self, Callback = std::move(Callback)](bool success) {
        Link_Script* hub = self.Get();
        if (hub && hub->Debug_Check)
            engine::Log::Debug(success ? "[GPGS] Login Success" : "[GPGS] Login Fail");
        if (Callback) Callback();
    });
}

void Link_Script::GPGS_Leaderboard_Record() {
    if (GPGS::Authenticated()) {
        Leaderboard_Send_Record();
        return;
    }
    engine::Ref<Link_Script> self(this);
    GPGS_Login([self] {
        if (Link_Script* hub = self.Get()) hub->Leaderboard_Send_Record();
    });
}

void Link_Script::Leaderboard_Send_Record() {
    const bool debug = Debug_Check;
    auto report = [debug](const std::string& id, int64_t score) {
        GPGS::ReportLeaderboard(id, score, [debug, id](bool success) {
            if (debug) engine::Log::Debug("[GPGS] Leaderboard " + id + (success ? " Success" : " Fail"));
        });
    };
    report(GPGS::Leaderboard_Last_Open_Stage_ID, Last_Open_Stage);
    report(GPGS::Leaderboard_Survival_Score_ID, Survival_Score_MAX);
    report(GPGS::Leaderboard_User_Level_ID, User_Level);
    report(GPGS::Leaderboard_New_Survival_Wave_ID, New_Survival_Best_Wave);
    // The screen opens at once; the answers come when they come.
    GPGS::ShowLeaderboardUI();
}

void Link_Script::GPGS_Achievement_Record() {
    if (GPGS::Authenticated()) {
        Achievement_ALL_Record();
        return;
    }
    engine::Ref<Link_Script> self(this);
    GPGS_Login([self] {
        if (Link_Script* hub = self.Get()) hub->Achievement_ALL_Record();
    });
}

void Link_Script::Achievement_ALL_Record() {
    for (int i = 0; i < static_cast<int>(Achievement_Count.size()); ++i)
        Achievement_Send_Record(static_cast<ACHIVMENT_INDEX>(i));
    GPGS::ShowAchievementsUI();
}

void Link_Script::Achievement_Send_Record(ACHIVMENT_INDEX Achivment_Index) {
    const int i = static_cast<int>(Achivment_Index);
    if (i < 0 || i >= static_cast<int>(Achievement_Count.size())) {
        engine::Log::Error("Achievement_Send_Record: no achievement " + std::to_string(i));
        return;
    }
    if (!GPGS::Authenticated()) return;
    // The platform takes a percentage; a counter past its target reports more than 100.
    const float percent = static_cast<float>(Achievement_Count[i]) / Achievement_Count_MAX[i] * 100.0f;
    const bool debug = Debug_Check;
    GPGS::IncrementAchievement(GPGS::Achievement_ID[i], percent, [debug, i](bool success) {
        if (debug)
            engine::Log::Debug("[GPGS] Achievement " + std::to_string(i) + (success ? " Success" : " Fail"));
    });
}

void Link_Script::Achievement_Record(ACHIVMENT_INDEX Achivment_Index, int Count) {
    const int i = static_cast<int>(Achivment_Index);
    if (i < 0 || i >= static_cast<int>(Achievement_Count.size())) {
        engine::Log::Error("Achievement_Record: no achievement " + std::to_string(i));
        return;
    }
    // A counter stops once it has reached its target, so the last value sent stays.
    if (static_cast<float>(Achievement_Count[i]) >= Achievement_Count_MAX[i]) return;
    const int64_t sum = int64_t{Achievement_Count[i]} + Count;
    Achievement_Count[i] = static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
    Player_Data_Save();
    if (static_cast<float>(Achievement_Count[i]) >= Achievement_Count_MAX[i])
        Achievement_Send_Record(Achivment_Index);
}

// ---- Backup ------------------------------------------------------------------------------

void Link_Script::GPGS_Game_Data_Save() {
    if (!Blocks_Loaded) {
        engine::Log::Warning("cloud backup refused: the player is not loaded yet");
        Data_Save_State = DATA_SAVE_STATE::SAVE_FAIL;
        return;
    }
    if (GPGS::Authenticated()) {
        GPGS_Game_Data_Save_Record();
        return;
    }
    // The write then fails by itself when the sign-in did not work.
    engine::Ref<Link_Script> self(this);
    GPGS_Login([self] {
        if (Link_Script* hub = self.Get()) hub->GPGS_Game_Data_Save_Record();
    });
}

void Link_Script::GPGS_Game_Data_Save_Record() {
    // Checked again here: a sign-in answer may come back at any moment.
    if (!Blocks_Loaded || Player_Record_Is_Blank()) {
        engine::Log::Warning(Blocks_Loaded ? "cloud backup refused: the player block is all zeros"
                                           : "cloud backup refused: the player is not loaded yet");
        Data_Save_State = DATA_SAVE_STATE::SAVE_FAIL;
        return;
    }
    GameCenter_Data_Save_Make();
    engine::Ref<Link_Script> self(this);
    GPGS::SaveGame(Save_Key, Send_GameCenter_Data, [self](bool success) {
        if (Link_Script* hub = self.Get()) hub->GPGS_Game_Data_Save_Result(success);
    });
}

void Link_Script::GPGS_Game_Data_Save_Result(bool success) {
    if (success) {
        // Only now: a backup that never reached the cloud must not show as made.
        Last_Backup_Date = Pending_Backup_Date;
        Data_Save_State = DATA_SAVE_STATE::SAVE_SUCCEED;
    } else {
        Data_Save_State = DATA_SAVE_STATE::SAVE_FAIL;
    }
}

void Link_Script::GameCenter_Data_Save_Make() {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (int number : kBlockNumbers) record[std::to_string(number)] = Server_Data_Save(number);
    Send_GameCenter_Data = record.dump();
}

bool Link_Script::Player_Record_Is_Blank() {
    int64_t no_date = 0;
    ByteData out(kPlayerBlockFixedBytes + static_cast<int>(Player_Name.size()), 0);
    Visit_Player_Record(*this, no_date, [&out](auto& field, bool) { out.InPutByte(field); });
    const std::vector<uint8_t> bytes = out.GetTrimByteData();
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

std::vector<uint8_t> Link_Script::Server_Data_Save(int Data_Return_Index) {
    const int n = Data_Return_Index;
    // Each buffer is sized to its block, so any number of cards and areas fits.
    if (n == 0) {
        Pending_Backup_Date = REAL_TIME_Script::To_Stored_Date(DateTime::Now());
        int64_t date = Pending_Backup_Date;
        ByteData out(kPlayerBlockFixedBytes + static_cast<int>(Player_Name.size()), 0);
        Visit_Player_Record(*this, date, [&out](auto& field, bool) { out.InPutByte(field); });
        return out.GetTrimByteData();
    }
    if (n == 1) {
        ByteData out(static_cast<int>(INVENTORY_Script::W.size()) * kWeaponCardBytes, 0);
        for (const auto& [index, card] : INVENTORY_Script::W) {
            out.InPutByte(card.Index);
            out.InPutByte(card.Lock_State);
            out.InPutByte(card.Level);
            out.InPutByte(card.Totoal_Bullet);
            out.InPutByte(card.List_Order);
            out.InPutByte(card.DC_Date);
        }
        return out.GetTrimByteData();
    }
    if (n == 2 || (n >= 20 && n <= 28)) {
        const int first = FirstAreaOfBlock(n);
        int open = 0;
        while (open < kAreasPerBlock && Link_Script::Area_Open(first + open)) ++open;
        ByteData out(open * kAreaEntryBytes, 0);
        for (int area = first; area < first + open; ++area) {
            out.InPutByte(SAVE_Script::LoadData_Get_Int(Link_Script::Area_Key(area)));
            for (int s = 1; s <= kStagesPerArea; ++s)
                out.InPutByte(SAVE_Script::LoadData_Get_Int(Link_Script::Stage_Key(area, s)));
        }
        return out.GetTrimByteData();
    }
    if (n >= 3 && n <= 5) {
        const auto& map = n == 3 ? Quest_Daily_Class : n == 4 ? Quest_Repeat_Class : Quest_Achievement_Class;
        ByteData out(static_cast<int>(map.size()) * kMissionEntryBytes, 0);
        for (const auto& [id, entry] : map) {
            out.InPutByte(entry.Count);
            out.InPutByte(entry.Get_Check);
        }
        return out.GetTrimByteData();
    }
    if (n == 6) {
        ByteData out(kAttendanceBytes, 0);
        out.InPutByte(SAVE_Script::LoadData_Get_Int("Now_Date_Day"));
        out.InPutByte(Attend_Date_Count);
        return out.GetTrimByteData();
    }
    if (n == 7) {
        int steps = 0;
        for (int p = 1; p <= 4; ++p) steps += static_cast<int>(LevelUp_Package_Class(p).size());
        ByteData out(kPackageFixedBytes + 4 * steps, 0);
        out.InPutByte(SAVE_Script::LoadData_Get_Int("First_InApp_Check_Load"));
        for (int p = 1; p <= 4; ++p) out.InPutByte(LevelUp_Package_Buy_Check(p));
        for (int p = 1; p <= 4; ++p)
            for (const auto& [index, step] : LevelUp_Package_Class(p)) out.InPutByte(step.Get_Check);
        return out.GetTrimByteData();
    }
    if (n == 8) {
        ByteData out(static_cast<int>(INVENTORY_Script::S.size()) * kSurvivalCardBytes, 0);
        for (const auto& [index, card] : INVENTORY_Script::S) {
            out.InPutByte(card.Index);
            out.InPutByte(card.Lock_State);
            out.InPutByte(card.Atk_Level);
            out.InPutByte(card.Speed_Fire_Level);
            out.InPutByte(card.Critical_Level);
        }
        return out.GetTrimByteData();
    }
    return {};
}

// ---- Restore -----------------------------------------------------------------------------

void Link_Script::GPGS_Game_Data_Load() {
    if (!Blocks_Loaded) {
        engine::Log::Warning("cloud restore refused: the player is not loaded yet");
        Data_Save_State = DATA_SAVE_STATE::LOAD_FAIL;
        return;
    }
    if (GPGS::Authenticated()) {
        GPGS_Game_Data_Load_Record();
        return;
    }
    engine::Ref<Link_Script> self(this);
    GPGS_Login([self] {
        if (Link_Script* hub = self.Get()) hub->GPGS_Game_Data_Load_Record();
    });
}

void Link_Script::GPGS_Game_Data_Load_Record() {
    engine::Ref<Link_Script> self(this);
    GPGS::LoadGame(Save_Key, [self](std::optional<std::string> text) {
        if (Link_Script* hub = self.Get()) hub->GPGS_Game_Data_Load_Result(std::move(text));
    });
}

void Link_Script::GPGS_Game_Data_Load_Result(std::optional<std::string> text) {
    if (!Blocks_Loaded) {
        // The start-up's loaders would run over whatever a restore wrote now.
        engine::Log::Warning("cloud restore refused: the player is not loaded yet");
        Data_Save_State = DATA_SAVE_STATE::LOAD_FAIL;
        return;
    }
    if (!text || text->empty()) {
        Data_Save_State = DATA_SAVE_STATE::NO_DATA;
        return;
    }
    Data_Save_State =
        GameCenter_Data_Receive_Make(*text) ? DATA_SAVE_STATE::LOAD_SUCCEED : DATA_SAVE_STATE::LOAD_FAIL;
}

namespace {

// The record's blocks as bytes, by block number.
struct Record_Blocks {
    std::array<std::vector<uint8_t>, kBlockSlots> bytes;
    std::array<bool, kBlockSlots> present{};
    size_t members = 0;

    ByteData Reader(int block) { return ByteData(std::span<uint8_t>(bytes[block])); }
};

// Parses the text into blocks; throws BadRecord when it is not a record.
Record_Blocks Decode_Record(const std::string& text) {
    if (text.size() > kMaxRecordText)
        throw BadRecord("the text is " + std::to_string(text.size()) +
                        " bytes long, more than a record can be");
    // Nothing deeper than the blocks' arrays is built: a record has no nested values.
    bool nested = false;
    nlohmann::ordered_json::parser_callback_t depth_check =
        [&nested](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
            using Event = nlohmann::ordered_json::parse_event_t;
            if ((event == Event::object_start || event == Event::array_start) && depth > 1) {
                nested = true;
                return false;
            }
            return true;
        };
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, depth_check, false);
    if (doc.is_discarded()) throw BadRecord("the text is not JSON");
    if (!doc.is_object()) throw BadRecord("the text is not a JSON object");
    if (nested) throw BadRecord("a block holds a nested value");

    Record_Blocks blocks;
    for (const auto& member : doc.items()) {
        const std::string& name = member.key();
        const auto& value = member.value();
        const auto number = std::find_if(kBlockNumbers.begin(), kBlockNumbers.end(),
                                         [&name](int n) { return std::to_string(n) == name; });
        if (number == kBlockNumbers.end()) throw BadRecord("unknown member \"" + name + "\"");
        if (!value.is_array()) throw BadRecord("member \"" + name + "\" is not an array");
        std::vector<uint8_t>& bytes = blocks.bytes[*number];
        bytes.reserve(value.size());
        for (const auto& element : value) {
            if (!element.is_number_integer())
                throw BadRecord("member \"" + name + "\" holds a value that is no byte");
            const int64_t byte = element.is_number_unsigned()
                                     ? static_cast<int64_t>(std::min<uint64_t>(element.get<uint64_t>(), 256))
                                     : element.get<int64_t>();
            if (byte < 0 || byte > 255)
                throw BadRecord("member \"" + name + "\" holds " + element.dump() + ", outside 0 to 255");
            bytes.push_back(static_cast<uint8_t>(byte));
        }
        blocks.present[*number] = true;
    }
    blocks.members = doc.size();
    return blocks;
}

template <bool Apply>
void Read_Player_Block(ByteData& in, Link_Script& h) {
    int64_t scratch_date = 0;
    Visit_Player_Record(h, Apply ? h.Last_Backup_Date : scratch_date, [&in](auto& field, bool tail) {
        if (tail && RemainingBytes(in) == 0) return;
        Take<Apply>(in, field);
    });
    if (RemainingBytes(in) != 0) throw BadRecord("block 0 runs on past its last field");
}

// Cards are matched by their stored index, so a table that gained or lost rows
// since the backup still puts every state on its own weapon. The block was
// checked to hold whole cards.
void Read_Weapon_Cards(ByteData& in) {
    while (RemainingBytes(in) > 0) {
        INVENTORY_Script::WEAPON_CARD_CLASS stored;
        Take<true>(in, stored.Index);
        Take<true>(in, stored.Lock_State);
        Take<true>(in, stored.Level);
        Take<true>(in, stored.Totoal_Bullet);
        Take<true>(in, stored.List_Order);
        Take<true>(in, stored.DC_Date);
        auto card = INVENTORY_Script::W.find(stored.Index);
        if (card == INVENTORY_Script::W.end()) {
            engine::Log::Warning("cloud restore: weapon " + std::to_string(stored.Index) +
                                 " is no longer in the weapon table; its card is skipped");
            continue;
        }
        card->second = stored;
    }
}

void Read_Survival_Cards(ByteData& in) {
    while (RemainingBytes(in) > 0) {
        INVENTORY_Script::SURVIVAL_WEAPON_CARD_CLASS stored;
        Take<true>(in, stored.Index);
        Take<true>(in, stored.Lock_State);
        Take<true>(in, stored.Atk_Level);
        Take<true>(in, stored.Speed_Fire_Level);
        Take<true>(in, stored.Critical_Level);
        auto card = INVENTORY_Script::S.find(stored.Index);
        if (card == INVENTORY_Script::S.end()) {
            engine::Log::Warning("cloud restore: survival weapon " + std::to_string(stored.Index) +
                                 " is no longer in the survival weapon table; its card is skipped");
            continue;
        }
        card->second = stored;
    }
}

// One area block: up to ten areas from `first` on, each its key's value then
// twenty stage values.
template <bool Apply>
void Read_Area_Block(ByteData& in, int block, int first) {
    int entries = 0;
    for (; entries < kAreasPerBlock && RemainingBytes(in) > 0; ++entries) {
        int lead = 0;
        std::array<int, kStagesPerArea> stages{};
        Take<true>(in, lead);
        for (int& stage : stages) Take<true>(in, stage);
        if constexpr (Apply) {
            const int area = first + entries;
            SAVE_Script::SaveData(Link_Script::Area_Key(area), 1);
            for (int s = 1; s <= kStagesPerArea; ++s)
                SAVE_Script::SaveData(Link_Script::Stage_Key(area, s), stages[s - 1]);
        }
    }
    if (RemainingBytes(in) > 0)
        throw BadRecord("block " + std::to_string(block) + " holds more than ten areas");
    if constexpr (Apply)
        if (entries < kAreasPerBlock) SAVE_Script::SaveData_Record();
}

// A block of whole entries of `width` bytes; partial entries make it no block.
void Check_Entries(const std::vector<uint8_t>& bytes, int block, size_t fixed, size_t width) {
    if (bytes.size() < fixed || (bytes.size() - fixed) % width != 0)
        throw BadRecord("block " + std::to_string(block) + " is " + std::to_string(bytes.size()) +
                        " bytes long, which is no whole number of its entries");
}

}  // namespace

bool Link_Script::GameCenter_Data_Receive_Make(const std::string& Receive_GameCenter_Data) {
    Record_Blocks blocks;
    // 1. Decode and check every block before anything local changes.
    try {
        blocks = Decode_Record(Receive_GameCenter_Data);
        // A read past a block's end is refused by ByteData; say which block it was.
        auto within = [](int block, const auto& read) {
            try {
                read();
            } catch (const ByteData::RangeError& e) {
                throw BadRecord("block " + std::to_string(block) + ": " + e.what());
            }
        };
        within(0, [&] {
            ByteData player = blocks.Reader(0);
            Read_Player_Block<false>(player, *this);
        });
        Check_Entries(blocks.bytes[1], 1, 0, kWeaponCardBytes);
        for (int block : kAreaBlocks)
            within(block, [&] {
                ByteData areas = blocks.Reader(block);
                Read_Area_Block<false>(areas, block, FirstAreaOfBlock(block));
            });
        for (int block : {3, 4, 5}) Check_Entries(blocks.bytes[block], block, 0, kMissionEntryBytes);
        if (blocks.bytes[6].size() != kAttendanceBytes)
            throw BadRecord("block 6 is " + std::to_string(blocks.bytes[6].size()) + " bytes long, not " +
                            std::to_string(kAttendanceBytes));
        if (blocks.present[7] || blocks.members > 7) Check_Entries(blocks.bytes[7], 7, kPackageFixedBytes, 4);
        Check_Entries(blocks.bytes[8], 8, 0, kSurvivalCardBytes);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("cloud restore: the record is refused, nothing changed: ") +
                             e.what());
        return false;
    }

    // The restore proper, steps 2 to 10.
    const auto restore_into_store = [&] {
        // 2. Reset the first-run flags of every block in the record.
        SAVE_Script::SaveData("Player_Data_Check", 0);
        SAVE_Script::SaveData("Weapon_Data_Load_Check", 0);
        for (int area = 1; area <= kAreaSearchLimit; ++area) {
            if (SAVE_Script::LoadData_Get_Int(Link_Script::Area_Key(area)) == 0) break;
            SAVE_Script::SaveData(Link_Script::Area_Key(area), 0);
            for (int s = 1; s <= kStagesPerArea; ++s)
                SAVE_Script::SaveData(Link_Script::Stage_Key(area, s), -1);
        }
        for (const char* key :
             {"Mission_Daily_Date", "Mission_Repeat_Load_Check", "Mission_Achievement_Load_Check",
              "Now_Date_Day", "First_InApp_Check_Load", "LevelUp_Package_Buy_Check",
              "LevelUp_Package_1_Load_Check", "LevelUp_Package_2_Load_Check", "LevelUp_Package_3_Load_Check",
              "LevelUp_Package_4_Load_Check", "Survival_Weapon_Data_Load_Check"})
            SAVE_Script::SaveData(key, 0);

        // 3. Every block takes its first-run defaults, so whatever the record lacks is new.
        Restore_Block_Loaders();

        // 4. Player block, without the load-time repairs.
        ByteData player = blocks.Reader(0);
        Read_Player_Block<true>(player, *this);
        Player_Data_Save();

        // 5. Weapon cards.
        ByteData weapons = blocks.Reader(1);
        Read_Weapon_Cards(weapons);
        Weapon_Data_Save();

        // 6. Areas: exactly those of the record are open afterwards.
        for (int block : kAreaBlocks) {
            ByteData areas = blocks.Reader(block);
            Read_Area_Block<true>(areas, block, FirstAreaOfBlock(block));
        }

        // 7. Missions, by position in the maps' order.
        const std::array<OrderedMap<int, QUEST_SAVE_DATA_CLASS>*, 3> quests = {
            &Quest_Daily_Class, &Quest_Repeat_Class, &Quest_Achievement_Class};
        for (int k = 0; k < 3; ++k) {
            ByteData in = blocks.Reader(3 + k);
            for (auto& [id, entry] : *quests[k]) {
                if (RemainingBytes(in) == 0) break;
                entry.Count = in.Getint();
                entry.Get_Check = in.Getint();
            }
        }
        Mission_Daily_Data_Save();
        Mission_Repeat_Data_Save();
        Mission_Achievement_Data_Save();

        // 8. Attendance: the stored day is not restored, so today's reward is due again.
        ByteData attendance = blocks.Reader(6);
        attendance.Getint();
        Attend_Date_Count = attendance.Getint();
        Attend_Data_Save();

        // 9. Level-up packages and the first-purchase flag: records of seven members predate them.
        if (blocks.members > 7) {
            ByteData in = blocks.Reader(7);
            const int first_purchase = in.Getint();
            for (int p = 1; p <= 4; ++p) LevelUp_Package_Buy_Check(p) = in.Getint();
            for (int p = 1; p <= 4; ++p)
                for (auto& [index, step] : LevelUp_Package_Class(p)) {
                    if (RemainingBytes(in) == 0) break;
                    step.Get_Check = in.Getint();
                }
            SAVE_Script::SaveData("First_InApp_Check_Load", first_purchase);
            SAVE_Script::SaveData_Record();
            LevelUp_Package_Buy_Data_Save();
            LevelUp_Package_Data_Save();
        }

        // 10. Survival weapon cards.
        ByteData survival = blocks.Reader(8);
        Read_Survival_Cards(survival);
        Survival_Weapon_Data_Save();
    };

    // Everything from here on reaches the store as one commit, or not at all: a
    // kill halfway must leave the old player, never a new one or a mix.
    engine::PrefStore& store = *SAVE_Script::Bound();
    engine::PrefStore::Batch batch(store);
    bool applied = false;
    try {
        restore_into_store();
        applied = true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("cloud restore stopped: ") + e.what());
    }
    const bool committed = applied ? batch.Commit() : batch.RollBack();
    if (!committed) {
        // The store went back to the old player; so do the blocks in memory.
        engine::Log::Error("cloud restore: the store did not save it; the player is as before");
        Restore_Block_Loaders();
        return false;
    }
    return true;
}

void Link_Script::Restore_Block_Loaders() {
    Player_Data_Load();
    Weapon_Data_Load();
    Area_Data_Make(1);
    Mission_Daily_Data_Load();
    Mission_Repeat_Data_Load();
    Mission_Achievement_Data_Load();
    Attend_Data_Load();
    LevelUp_Package_Buy_Data_Load();
    LevelUp_Package_Data_Load();
    Survival_Weapon_Data_Load();
}
