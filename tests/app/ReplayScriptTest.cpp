// Every mode played twice by the built game on one SQLite store: the second run
// starts from what the first stored and must pay and record what a repeat pays
// and records, not what a first run does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/ContentLocation.h"
#include "core/ALLDATA.h"
#include "core/Game_Settings.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resource/TextAssets.h"
#include "support/QuietLog.h"
#include "support/RunCommand.h"
#include "support/StaticTablesScope.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Stored integers by key, read from the store between runs.
using Stored = std::map<std::string, int>;

struct Runs {
    Stored before;  // a fresh player, before any mission
    Stored first;   // after the first run
    Stored second;  // after the second
    int Gain(const Stored& from, const Stored& to, const std::string& key) const {
        return to.at(key) - from.at(key);
    }
    int First_Gain(const std::string& key) const { return Gain(before, first, key); }
    int Second_Gain(const std::string& key) const { return Gain(first, second, key); }
};

const ALLDATA::BOSSRAID_DATA_CLASS& Raid_1() {
    return ALLDATA::BOSSRAID_DATA.at(1);
}

// The screen's count format: groups of three digits split by ",".
std::string Comma(int n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

struct Replay {
    const char* start;   // the mode as the script starts it
    const char* finish;  // from play to the result screen
    std::vector<std::string> keys;
    // Lines checking the result screen of run 1 or 2 (its numbers are written
    // on its first frame); may be empty.
    std::string (*shown)(int run);
    void (*check)(const Runs& runs);
    // Stored before the first run: gold for paid continues, the tutorials seen.
    std::vector<std::pair<std::string, int>> seed = {};
};

// A player who has seen every tutorial: a mission is no longer the tutorial mission.
std::vector<std::pair<std::string, int>> Tutorials_Seen() {
    std::vector<std::pair<std::string, int>> seen;
    for (int n = 0; n < 20; ++n) seen.emplace_back("Tutorial_Check" + std::to_string(n), 1);
    return seen;
}

std::string Nothing_Shown(int) {
    return {};
}

// Autoplay clears the first raid only with four paid continues (each run, from
// the ammunition the previous run left).
const char* const kRaidWithContinues =
    "wait until state GAME_OVER 900\npress Continue_Button\nwait until state GAME_PLAY 10\n"
    "wait until state GAME_OVER 900\npress Continue_Button\nwait until state GAME_PLAY 10\n"
    "wait until state GAME_OVER 900\npress Continue_Button\nwait until state GAME_PLAY 10\n"
    "wait until state GAME_OVER 900\npress Continue_Button\nwait until state GAME_PLAY 10\n"
    "wait until state GAME_RESULT 900\n";

// Both runs are played by autoplay; the store is read before and after each. Coins
// also pay for the ammunition autoplay buys, so a stage's reward is read off the
// result screen.
const Replay kReplays[] = {
    {"STAGE 1",
     "wait until state GAME_RESULT 300\n",
     {"Stage_1_1", "Stage_1_2", "Last_Open_Stage"},
     [](int run) {
         return std::string("expect text Stage_Count_Text_5 ") + (run == 1 ? "500" : "50") + "\n";
     },
     [](const Runs& r) {
         // The record holds a rank; the next stage was opened once and stays open.
         EXPECT_GE(r.first.at("Stage_1_1"), 1);
         EXPECT_GE(r.second.at("Stage_1_1"), r.first.at("Stage_1_1"));
         EXPECT_EQ(r.second.at("Stage_1_2"), 0);
         EXPECT_EQ(r.first.at("Last_Open_Stage"), 2);
         EXPECT_EQ(r.second.at("Last_Open_Stage"), 2);
     }},
    {"SURVIVAL",
     "wait until state GAME_OVER 600\npress Exit_Button\nwait until state GAME_RESULT 20\n",
     {"User_Coin", "Survival_Wave_MAX", "Survival_Score_MAX"},
     [](int run) { return std::string(run == 1 ? "expect object Survival_NewRecord_OJ\n" : ""); },
     [](const Runs& r) {
         // The score is paid each run; the best wave and score are kept, not added up.
         EXPECT_GT(r.first.at("Survival_Wave_MAX"), 0);
         EXPECT_EQ(r.First_Gain("User_Coin"), r.first.at("Survival_Score_MAX"));
         EXPECT_EQ(r.Second_Gain("User_Coin"), r.First_Gain("User_Coin"));
         EXPECT_EQ(r.second.at("Survival_Wave_MAX"), r.first.at("Survival_Wave_MAX"));
         EXPECT_EQ(r.second.at("Survival_Score_MAX"), r.first.at("Survival_Score_MAX"));
     }},
    {"BONUS",
     "wait until state GAME_RESULT 300\n",
     {"User_Coin", "User_Gold"},
     Nothing_Shown,
     [](const Runs& r) {
         // The kills of its minute pay again in full.
         EXPECT_GT(r.First_Gain("User_Coin"), 0);
         EXPECT_EQ(r.Second_Gain("User_Coin"), r.First_Gain("User_Coin"));
         EXPECT_EQ(r.Second_Gain("User_Gold"), 0);
     },
     Tutorials_Seen()},
    {"TRIAL 10000",
     "wait until state GAME_RESULT 300\n",
     {"User_Coin", "Last_Open_Stage"},
     [](int) { return std::string("expect text Trial_Count_Text_3 200\n"); },
     [](const Runs& r) {
         // Ten coins a kill of its twenty zombies, every time; no stage opens.
         EXPECT_EQ(r.First_Gain("User_Coin"), 200);
         EXPECT_EQ(r.Second_Gain("User_Coin"), 200);
         EXPECT_EQ(r.second.at("Last_Open_Stage"), 1);
     }},
    {"NEW_SURVIVAL",
     "wait until state GAME_RESULT 900\n",
     {"User_Coin", "User_Gold", "New_Survival_Best_Wave"},
     Nothing_Shown,
     [](const Runs& r) {
         // The wave the run ended in pays again; the best wave is kept.
         const int wave = r.first.at("New_Survival_Best_Wave");
         ASSERT_TRUE(ALLDATA::SURVIVAL_WAVE_DATA.contains(wave));
         const auto& row = ALLDATA::SURVIVAL_WAVE_DATA.at(wave);
         for (int gain : {r.First_Gain("User_Coin"), r.Second_Gain("User_Coin")})
             EXPECT_EQ(gain, row.Reward_Coin);
         for (int gain : {r.First_Gain("User_Gold"), r.Second_Gain("User_Gold")})
             EXPECT_EQ(gain, row.Reward_Gold);
         EXPECT_EQ(r.second.at("New_Survival_Best_Wave"), wave);
     }},
    {"BOSS_RAID 1",
     kRaidWithContinues,
     {"BossRaid_Clear_State_0", "BossRaid_Clear_State_1", "BossRaid_Ticket_Now_Count"},
     [](int run) {
         const int coin = run == 1 ? Raid_1().Reward_First_Coin : Raid_1().Reward_Coin;
         const int gold = run == 1 ? Raid_1().Reward_First_Gold : Raid_1().Reward_Gold;
         return "expect text BossRaid_Count_Text_4 " + Comma(coin) + "\nexpect text BossRaid_Count_Text_5 " +
                Comma(gold) + "\n";
     },
     [](const Runs& r) {
         // Cleared once for good, the next raid opened once; each clear spends a ticket.
         EXPECT_EQ(r.first.at("BossRaid_Clear_State_0"), 2);
         EXPECT_EQ(r.second.at("BossRaid_Clear_State_0"), 2);
         EXPECT_EQ(r.second.at("BossRaid_Clear_State_1"), 1);
         EXPECT_EQ(r.First_Gain("BossRaid_Ticket_Now_Count"), -1);
         EXPECT_EQ(r.Second_Gain("BossRaid_Ticket_Now_Count"), -1);
     },
     {{"User_Gold", 100000}}},
    {"PVP",
     "wait until state GAME_RESULT 900\n",
     {"PVP_Win", "PVP_Lose", "User_Gold"},
     Nothing_Shown,
     [](const Runs& r) {
         // Each match is one more on the record; a win pays 5 gold, a loss none.
         for (const Stored* after : {&r.first, &r.second}) {
             const Stored& from = after == &r.first ? r.before : r.first;
             const int wins = r.Gain(from, *after, "PVP_Win");
             EXPECT_EQ(wins + r.Gain(from, *after, "PVP_Lose"), 1);
             EXPECT_EQ(r.Gain(from, *after, "User_Gold"), 5 * wins);
         }
     }},
};

class ReplayScript : public ::testing::Test {
  protected:
    ReplayScript() {
        // The expected rewards come from the tables the game ships.
        EXPECT_TRUE(Game_Settings::Load(ContentLocation::Settings(kContent)));
        test_support::QuietLog quiet;
        ALLDATA::Load_All();
    }

    test_support::CommandResult Run(const std::string& script) {
        const fs::path file = dir_.path() / "script.txt";
        std::ofstream(file) << script;
        return test_support::RunCommand(std::string(GRIMHOLD_EXE) + " --headless --data-dir " +
                                        Data().string() + " --script " + file.string());
    }

    fs::path Data() const { return dir_.path() / "data"; }

    Stored Read(const std::vector<std::string>& keys) const {
        std::unique_ptr<engine::PrefStore> store = engine::PrefStore::OpenFile(Data());
        Stored values;
        // Byte-sized fields are stored as decimal text.
        for (const std::string& key : keys)
            values[key] = store->Kind(key) == engine::PrefKind::Text ? std::stoi(store->GetString(key, "0"))
                                                                     : store->GetInt(key);
        return values;
    }

    static inline const fs::path kContent = GRIMHOLD_GENERATED_DIR;
    test_support::StaticTablesScope tables_;
    engine::TextAssetRootsScope resources_{{ContentLocation::Resources(kContent)}};
    test_support::TempDir dir_{"grimhold-replay"};
};

}  // namespace

TEST_F(ReplayScript, ASecondRunOfEveryModePaysAndRecordsAsARepeat) {
    for (const Replay& replay : kReplays) {
        SCOPED_TRACE(replay.start);
        fs::remove_all(Data());
        // A first launch stores the new player's defaults.
        ASSERT_EQ(Run("wait 1\n").code, 0);
        if (!replay.seed.empty()) {
            std::unique_ptr<engine::PrefStore> store = engine::PrefStore::OpenFile(Data());
            for (const auto& [key, value] : replay.seed) store->SetInt(key, value);
            ASSERT_TRUE(store->Save());
        }
        Runs runs;
        runs.before = Read(replay.keys);
        for (int run = 1; run <= 2; ++run) {
            const std::string play = std::string("autoplay on\nstart ") + replay.start + "\n" +
                                     replay.finish + "expect panel Result_Panel\nframes 1\n" +
                                     replay.shown(run);
            const test_support::CommandResult r = Run(play);
            ASSERT_EQ(r.code, 0) << "run " << run << "\n" << r.output;
            (run == 1 ? runs.first : runs.second) = Read(replay.keys);
        }
        replay.check(runs);
    }
}
