// The reward step at the end of a mission, mode by mode, against the phone's
// SQLite store: coins, gold, experience, stage records and what opens next,
// survival bests, raid clears and tickets, match results, ammunition.

#include <string>

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "ScoreTestSupport.h"
#include "core/INVENTORY_Script.h"
#include "core/SAVE_Script.h"
#include "engine/prefs/SqlitePrefBackend.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"

namespace {

using missiontest::Mission;
using S = GAMEPLAY_STATE;
using M = GAMEPLAY_MODE;
using scoretest::Mission_Count;

// Ends the mission as its countdown would, and runs the reward step.
void Finish(Mission& m) {
    // With no time left, the single Step below is enough to leave the countdown state. A failed
    // ASSERT returns from this function only, so the calling test still runs its own checks.
    m.driver->Result_View_Time = 0;
    m.driver->GamePlay_State = S::GAME_RESULT_INIT;
    m.Step();
    ASSERT_EQ(m.driver->GamePlay_State, S::GAME_RESULT);
}

// Reads through SAVE_Script rather than the hub's fields. The tests expect -1 for a locked stage,
// 0 for one opened but not cleared, and rank + 1 once cleared: rank 0 (D) is stored as 1 and rank
// 4 (S) as 5.
int Stage_Record(int area, int position) {
    return SAVE_Script::LoadData_Get_Int(Link_Script::Stage_Key(area, position));
}

// A mission whose phone keeps its data in the SQLite file of a folder of its own.
class Stored_Mission {
  public:
    explicit Stored_Mission(M mode) : m(mode, engine::SqlitePrefBackend::OpenInDirectory(dir.path())) {
        scoretest::Load_Missions(*m.hub);
    }
    // Must stay declared before m. Members are built in declaration order, so the folder exists
    // when m opens its store in it, and it is destroyed after the mission that uses it.
    test_support::TempDir dir{"reward_store"};
    Mission m;
};

// Plays story stage `stage` of area 1 to its end at `rank`.
struct Story_Clear {
    // Takes stages 1 to 20 only, because the record is always written to area 1. Stage 20 gives
    // area 19 / 20 + 1 = 1 and position 19 % 20 + 1 = 20. `before` is the record the stage has
    // when the mission starts, 0 meaning open but not cleared.
    explicit Story_Clear(int stage, int before = 0) : stored(M::STAGE), m(stored.m) {
        m.hub->Select_Stage_Index = stage;
        m.hub->Select_Area_Index = (stage - 1) / 20 + 1;
        m.hub->User_Level = 5;
        m.hub->Area_Data_Make(1);
        // Comes after Area_Data_Make so that `before` is the last value written to this record.
        m.hub->Area_Data_Save(1, (stage - 1) % 20 + 1, before);
    }
    // Rank and score are set after Start_Play, so they are what the reward step finds whatever the
    // start of a mission does to them. The balances are read just before Finish, so a difference
    // afterwards comes from the result alone.
    void Play(int rank) {
        m.Start_Play();
        m.driver->Game_Rank = rank;
        m.driver->Game_Score = 1234.75f;
        coin_before = m.hub->User_Coin;
        exp_before = m.hub->User_EXP;
        Finish(m);
    }
    // Must stay declared before the reference m, which is bound to the mission inside it.
    Stored_Mission stored;
    Mission& m;
    int coin_before = 0;
    float exp_before = 0;
};

// The stored record is rank + 1, and only a higher one counts. Rank 0 over a record of 1 is equal,
// so stage 2 stays locked at -1. Rank 3 gives 4, which beats 1 and opens stage 2 with 0. Rank 2
// gives 3, which loses to 5, so the 5 is kept. The coins depend only on whether the stage had been
// cleared: 500 the first time, 50 for a replay.
TEST(MissionReward, StageOneFirstClearThenReplays) {
    struct Case {
        const char* what;
        int before, rank;
        int coin, record_after, next_after;
    } cases[] = {
        {"first clear at D", 0, 0, 500, 1, 0},
        {"replay at the same rank", 1, 0, 50, 1, -1},
        {"replay at a better rank", 1, 3, 50, 4, 0},
        {"replay at a worse rank", 5, 2, 50, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Story_Clear s(1, c.before);
        s.Play(c.rank);
        EXPECT_EQ(s.m.driver->Result_Reward_Coin, c.coin);
        EXPECT_EQ(s.m.hub->User_Coin, s.coin_before + c.coin);
        EXPECT_EQ(Stage_Record(1, 1), c.record_after);
        EXPECT_EQ(Stage_Record(1, 2), c.next_after);  // opened only with a better record
        EXPECT_EQ(s.m.driver->Result_Rank, c.rank);
        // The fraction of 1234.75 is dropped; rounding would give 1235.
        EXPECT_EQ(s.m.driver->Result_Score, 1234);
        // Holds for each row, also for those where the record of stage 2 is still -1, so this
        // number does not follow that record.
        EXPECT_GE(s.m.hub->Last_Open_Stage, 2);
    }
}

TEST(MissionReward, AFirstClearAdvancesItsMissionsAndRankSAnother) {
    Story_Clear s(1);
    // Counts are compared with their value before the play, so the test does not depend on where
    // they start.
    const int first = Mission_Count(*s.m.hub, 110003);
    const int rank_s = Mission_Count(*s.m.hub, 110000);
    const int clears = Mission_Count(*s.m.hub, 110001);
    // Rank 4 is S, so this one clear has to move all three counters by one.
    s.Play(4);
    EXPECT_EQ(Mission_Count(*s.m.hub, 110003), first + 1);
    EXPECT_EQ(Mission_Count(*s.m.hub, 110000), rank_s + 1);
    EXPECT_EQ(Mission_Count(*s.m.hub, 110001), clears + 1);
    // The step saves the mission blocks.
    EXPECT_EQ(SAVE_Script::LoadData_Get_Int("Mission_Repeat_110000"), rank_s + 1);
}

// The rows fit 180 + 30 × rank: rank 1 gives 210 and rank 4 gives 300. The item doubles the sum,
// 180 to 360, and at level 9999 nothing is paid whatever the rank.
TEST(MissionReward, ExperienceByRankItemAndLevel) {
    struct Case {
        int rank;
        bool item;
        int level;
        int exp;
    } cases[] = {
        {0, false, 5, 180}, {0, true, 5, 360}, {1, false, 5, 210}, {4, false, 5, 300}, {4, false, 9999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + " level " + std::to_string(c.level));
        Story_Clear s(1);
        s.m.hub->User_Level = c.level;
        // The steps of Story_Clear::Play are written out here because the item flag has to be set
        // between the start and the end of the mission.
        s.m.Start_Play();
        s.m.driver->Item_EXP_UP_Check = c.item;
        s.m.driver->Game_Rank = c.rank;
        const float exp_before = s.m.hub->User_EXP;
        Finish(s.m);
        EXPECT_EQ(s.m.driver->Result_Exp, c.exp);
        EXPECT_FLOAT_EQ(s.m.hub->User_EXP, exp_before + static_cast<float>(c.exp));
    }
}

TEST(MissionReward, StageTwentyOpensTheNextArea) {
    Story_Clear s(20);
    // Area 2 has to be closed at first, or the check after the play would prove nothing.
    ASSERT_FALSE(Link_Script::Area_Open(2));
    const int area_missions = Mission_Count(*s.m.hub, 120034);
    const int boss_missions = Mission_Count(*s.m.hub, 110006);
    s.Play(0);
    EXPECT_TRUE(Link_Script::Area_Open(2));
    // Only the first stage of the new area opens; the second stays locked at -1.
    EXPECT_EQ(Stage_Record(2, 1), 0);
    EXPECT_EQ(Stage_Record(2, 2), -1);
    // 880 coins. The same sum with stage 1 gives 20 + 480 = 500, the first clear pay expected in
    // the stage one test.
    EXPECT_EQ(s.m.driver->Result_Reward_Coin, 20 * 20 + 480);
    // Stages are numbered on across areas, so 21 is area 2, position 1.
    EXPECT_EQ(s.m.hub->Last_Open_Stage, 21);
    EXPECT_EQ(Mission_Count(*s.m.hub, 120034), area_missions + 1);
    EXPECT_EQ(Mission_Count(*s.m.hub, 110006), boss_missions + 1);
}

TEST(MissionReward, StageSevenOpensEightOnlyWhenLocked) {
    for (const int eight_before : {-1, 0, 3}) {
        SCOPED_TRACE(eight_before);
        Story_Clear s(7);
        // The constructor sets up stage 7 only, so the record of stage 8 is written here, before
        // the play.
        s.m.hub->Area_Data_Save(1, 8, eight_before);
        s.Play(2);
        EXPECT_EQ(Stage_Record(1, 7), 3);
        // Opening writes 0, which would wipe an existing record. So -1 becomes 0, while a record
        // of 3 must still be 3 after stage 7 is cleared.
        EXPECT_EQ(Stage_Record(1, 8), eight_before == -1 ? 0 : eight_before);
    }
}

TEST(MissionReward, StoryPlayCountsGrowToTheirCaps) {
    // A record of 1 at rank 0 makes this a replay with no better result, so the growth does not
    // need a first clear.
    Story_Clear s(1, 1);
    s.m.hub->Survival_Mode_Play_Count = 9;
    // Already at its cap, so it has to stay at 5, while the survival count still has room for one
    // more.
    s.m.hub->Bonus_Mode_Play_Count = 5;
    s.Play(0);
    EXPECT_EQ(s.m.hub->Survival_Mode_Play_Count, 10);
    EXPECT_EQ(s.m.hub->Bonus_Mode_Play_Count, 5);
}

TEST(MissionReward, RewardsReachTheStoreAndSurviveARelaunch) {
    Story_Clear s(1);
    s.Play(0);
    // Copied out before the relaunch, since the later checks read the hub that Relaunch returns
    // and not s.m.hub.
    const int coin = s.m.hub->User_Coin;
    const float exp = s.m.hub->User_EXP;
    const int last_open = s.m.hub->Last_Open_Stage;
    // Without this, a value that had not moved in the play would still pass the comparison after
    // the relaunch.
    ASSERT_GE(last_open, 2);
    Link_Script* hub = s.m.phone.Relaunch();
    EXPECT_EQ(hub->User_Coin, coin);
    EXPECT_FLOAT_EQ(hub->User_EXP, exp);
    EXPECT_EQ(hub->Last_Open_Stage, last_open);
    EXPECT_EQ(Stage_Record(1, 1), 1);
    EXPECT_EQ(Stage_Record(1, 2), 0);
}

// The previous best has to be taken before the new one is stored: a run to wave 9 over a best of 3
// shows 3 on the result and leaves 9 as the best. Wave and score are kept as separate bests. The
// coins equal the whole part of the score, 1234, also when the run beats nothing.
TEST(MissionReward, OlderSurvivalShowsThePreviousBestBesideThisRun) {
    struct Case {
        int best_wave, best_score, wave;
        float score;
        int wave_after, score_after;
    } cases[] = {{7, 5000, 5, 1234.5f, 7, 5000}, {3, 100, 9, 1234.5f, 9, 1234}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best_wave);
        Stored_Mission stored(M::SURVIVAL);
        Mission& m = stored.m;
        m.hub->Survival_Wave_MAX = c.best_wave;
        m.hub->Survival_Score_MAX = c.best_score;
        m.Start_Play();
        m.driver->Wave_NOW = c.wave;
        m.driver->Game_Score = c.score;
        const int coin = m.hub->User_Coin;
        Finish(m);
        EXPECT_EQ(m.driver->Result_Before_Wave, c.best_wave);
        EXPECT_EQ(m.driver->Result_Wave, c.wave);
        EXPECT_EQ(m.hub->Survival_Wave_MAX, c.wave_after);
        EXPECT_EQ(m.hub->Survival_Score_MAX, c.score_after);
        EXPECT_EQ(m.driver->Result_Reward_Coin, 1234);
        EXPECT_EQ(m.hub->User_Coin, coin + 1234);
    }
}

// Bonus pays the collected coins one for one, and trial pays 10 per kill, so 13 kills give 130.
// Each block ends its mission, with its folder, before the next one is built.
TEST(MissionReward, BonusAndTrialPayTheirCoins) {
    {
        Stored_Mission stored(M::BONUS);
        Mission& m = stored.m;
        m.Start_Play();
        m.driver->Bonus_Coin = 700;
        const int coin = m.hub->User_Coin;
        Finish(m);
        EXPECT_EQ(m.driver->Result_Reward_Coin, 700);
        EXPECT_EQ(m.hub->User_Coin, coin + 700);
    }
    {
        Stored_Mission stored(M::TRIAL);
        Mission& m = stored.m;
        m.Start_Play();
        m.driver->Result_Kill_Count = 13;
        const int coin = m.hub->User_Coin;
        Finish(m);
        EXPECT_EQ(m.driver->Result_Reward_Coin, 130);
        EXPECT_EQ(m.hub->User_Coin, coin + 130);
    }
}

// Wave 12 pays row 12 and leaves the better best of 20 alone; wave 25 pays 2500 coins and becomes
// the best. Wave 301 lies past the 300 rows of the table, so both the paid row and the best stop
// at 300.
TEST(MissionReward, SurvivalDefencePaysTheWaveInProgress) {
    struct Case {
        int wave, best_before;
        int paid_wave, best_after;
    } cases[] = {{12, 20, 12, 20}, {25, 20, 25, 25}, {301, 20, 300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        Stored_Mission stored(M::NEW_SURVIVAL);
        Mission& m = stored.m;
        // Row n pays n × 100 coins and n gold.
        ASSERT_TRUE(ALLDATA::Table_Json_Load("Survival_Wave", missiontest::Rows(300, [](int n) {
                                                 // Coins and gold are the eighth and ninth columns.
                                                 // They differ in every row, so the amount paid tells
                                                 // which row was read.
                                                 return "[" + std::to_string(n) + ", 1, 1, 12, 10, 2, 5, " +
                                                        std::to_string(n * 100) + ", " + std::to_string(n) +
                                                        "]";
                                             })));
        m.hub->New_Survival_Best_Wave = c.best_before;
        m.Start_Play();
        m.driver->Wave_NOW = c.wave;
        const int coin = m.hub->User_Coin;
        const int gold = m.hub->User_Gold;
        Finish(m);
        EXPECT_EQ(m.driver->Result_Reward_Coin, c.paid_wave * 100);
        EXPECT_EQ(m.driver->Result_Reward_Gold, c.paid_wave);
        EXPECT_EQ(m.hub->User_Coin, coin + c.paid_wave * 100);
        EXPECT_EQ(m.hub->User_Gold, gold + c.paid_wave);
        EXPECT_EQ(m.hub->New_Survival_Best_Wave, c.best_after);
    }
}

// Waves 1 to 20 have a name each. From 21 to 99 the name carries the next ten strictly above the
// wave, so 29 falls under 030 but 30 already under 040. Waves 100 to 299 share one name, and 300
// has its own.
TEST(MissionReward, SurvivalDefenceAnalyticsNames) {
    struct Case {
        int wave;
        const char* name;
    } cases[] = {
        {1, "sr_Defence_Wave_Count_001"},       {7, "sr_Defence_Wave_Count_007"},
        {20, "sr_Defence_Wave_Count_020"},      {21, "sr_Defence_Wave_Count_030_Down"},
        {29, "sr_Defence_Wave_Count_030_Down"}, {30, "sr_Defence_Wave_Count_040_Down"},
        {59, "sr_Defence_Wave_Count_060_Down"}, {99, "sr_Defence_Wave_Count_100_Down"},
        {100, "sr_Defence_Wave_Count_100_Up"},  {299, "sr_Defence_Wave_Count_100_Up"},
        {300, "sr_Defence_Wave_Count_MAX"},
    };
    Stored_Mission stored(M::NEW_SURVIVAL);  // the hub formats the numbers
    for (const Case& c : cases) EXPECT_EQ(GAMEPLAY_Script::New_Survival_Wave_Event_Name(c.wave), c.name);
    EXPECT_EQ(GAMEPLAY_Script::Stage_Clear_Event_Name(3, 7), "sr_stage_clear_03_07");
    EXPECT_EQ(GAMEPLAY_Script::Stage_Clear_Event_Name(20, 1), "sr_stage_clear_20_01");
}

// State 1 is open and not yet cleared, state 2 is cleared, state 0 is locked. A first clear pays
// 1000 and 30 and moves 1 to 2; a repeat pays 300 and 3. State 0 pays no coins or gold and stays
// 0, yet the experience, the ticket and the opening of the next raid are the same in all three
// rows.
TEST(MissionReward, RaidClearsPayFirstThenRegularAndSpendATicket) {
    struct Case {
        int state_before;
        int coin, gold, state_after;
    } cases[] = {{1, 1000, 30, 2}, {2, 300, 3, 2}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state_before);
        Stored_Mission stored(M::BOSS_RAID);
        Mission& m = stored.m;
        // Raid n: regular 300 coins and 3 gold, first clear 1000 and 30, 250 experience.
        ASSERT_TRUE(
            ALLDATA::Table_Json_Load("BossRaid_Attribute", missiontest::Rows(3, [](int n) {
                                         // The last five columns are regular coins and gold, first
                                         // clear coins and gold, then experience.
                                         return "[" + std::to_string(n) +
                                                ", 340000, \"1_20\", 1, 500, 20, 0.5, \"img\", 300, 3, "
                                                "1000, 30, 250]";
                                     })));
        m.hub->BossRaid_Clear_State = {};
        // Raids are numbered from 1 and states from 0, so entry 0 is raid 1, the one played here.
        m.hub->BossRaid_Clear_State[0] = static_cast<uint8_t>(c.state_before);
        m.hub->BossRaid_Ticket_Now_Count = 4;
        m.hub->User_Level = 5;
        m.Start_Play();
        const int coin = m.hub->User_Coin;
        const int gold = m.hub->User_Gold;
        const float exp = m.hub->User_EXP;
        Finish(m);
        EXPECT_EQ(m.driver->Result_Reward_Coin, c.coin);
        EXPECT_EQ(m.driver->Result_Reward_Gold, c.gold);
        EXPECT_EQ(m.hub->User_Coin, coin + c.coin);
        EXPECT_EQ(m.hub->User_Gold, gold + c.gold);
        EXPECT_EQ(m.hub->BossRaid_Clear_State[0], c.state_after);
        EXPECT_EQ(m.hub->BossRaid_Clear_State[1], 1);  // the next raid opens on any clear
        EXPECT_EQ(m.hub->BossRaid_Ticket_Now_Count, 3);
        EXPECT_EQ(m.driver->Result_Exp, 250);
        EXPECT_FLOAT_EQ(m.hub->User_EXP, exp + 250);
    }
}

TEST(MissionReward, TheLastRaidOpensNothingAfterIt) {
    Stored_Mission stored(M::BOSS_RAID);
    Mission& m = stored.m;
    // Two rows make raid 2 the last one, so there is no raid for the entry after it.
    ASSERT_TRUE(ALLDATA::Table_Json_Load(
        "BossRaid_Attribute", missiontest::Rows(2, [](int n) {
            return "[" + std::to_string(n) + ", 340000, \"1_20\", 1, 500, 20, 0.5, \"img\", 1, 1, 1, 1, 1]";
        })));
    m.hub->BossRaid_Select_Stage = 2;
    m.hub->BossRaid_Clear_State = {};
    m.hub->BossRaid_Clear_State[1] = 2;
    m.Start_Play();
    Finish(m);
    // Entry 2 would belong to a raid 3; a clear that opened the next entry without looking at the
    // table size would leave 1 here.
    EXPECT_EQ(m.hub->BossRaid_Clear_State[2], 0);
}

// The kill count is 3 in each row, so coins, gold and points differ by the result alone. A loss
// still pays 30 coins and 5 points. A disconnect pays nothing and counts as neither a win nor a
// loss.
TEST(MissionReward, MatchWinLossAndDisconnect) {
    struct Case {
        PVP_RESULT result;
        int coin, gold, wins, losses, points;
    } cases[] = {
        {PVP_RESULT::WIN, 60, 5, 1, 0, 30},
        {PVP_RESULT::LOSE, 30, 0, 0, 1, 5},
        {PVP_RESULT::DISCONNECT, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        Stored_Mission stored(M::PVP);
        Mission& m = stored.m;
        m.Start_Play();
        m.driver->Result_Kill_Count = 3;
        m.hub->PVP_Result = c.result;
        m.hub->Grade_Require = 1000;  // no grade-up moves the points
        const int coin = m.hub->User_Coin, gold = m.hub->User_Gold;
        const int wins = m.hub->PVP_Win, losses = m.hub->PVP_Lose, played = m.hub->PVP_Frequency;
        const int points = m.hub->User_Grade_Point;
        Finish(m);
        EXPECT_EQ(m.hub->User_Coin, coin + c.coin);
        EXPECT_EQ(m.hub->User_Gold, gold + c.gold);
        EXPECT_EQ(m.driver->Result_Reward_Coin, c.coin);
        EXPECT_EQ(m.driver->Result_Reward_Gold, c.gold);
        EXPECT_EQ(m.hub->PVP_Win, wins + c.wins);
        EXPECT_EQ(m.hub->PVP_Lose, losses + c.losses);
        // The number of matches played grows with a win or a loss only, so a disconnect leaves it
        // unchanged.
        EXPECT_EQ(m.hub->PVP_Frequency, played + c.wins + c.losses);
        EXPECT_EQ(m.driver->Result_PVP_Point, c.points);
        EXPECT_EQ(m.hub->User_Grade_Point, points + c.points);
    }
}

// Ammunition goes back to the slot cards only in story, raid and match, and
// only once the tutorial is past.
TEST(MissionReward, AmmunitionIsSavedOnlyWhereAndWhenItCarriesOver) {
    struct Case {
        M mode;
        int tutorial;
        bool saved;
    } cases[] = {
        {M::STAGE, 1, true},     {M::STAGE, 0, false}, {M::BOSS_RAID, 1, true}, {M::PVP, 1, true},
        {M::SURVIVAL, 1, false}, {M::TRIAL, 1, false}, {M::BONUS, 1, false},    {M::NEW_SURVIVAL, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " tutorial " + std::to_string(c.tutorial));
        Stored_Mission stored(c.mode);
        Mission& m = stored.m;
        // A card value that the mission's own bullets cannot add up to: 77 at the end means
        // nothing was written back, 45 means the model's bullets were.
        INVENTORY_Script::W[13000].Totoal_Bullet = 77;
        m.Start_Play();
        m.hub->Tutorial_Check[2] = c.tutorial;
        // Modes with weapons of their own may not set the slot weapon up at all.
        auto model = m.driver->Weapon_Script.find(13000);
        // A missing model is accepted only for rows that expect no saving; elsewhere it would hide
        // a failure.
        ASSERT_TRUE(model != m.driver->Weapon_Script.end() || !c.saved);
        if (model != m.driver->Weapon_Script.end() && model->second) {
            model->second->Totoal_Bullet = 40;
            // The loaded rounds count too: 40 in reserve and 5 in the magazine go back to the card
            // as 45.
            model->second->Magazine_NOW = 5;
        }
        Finish(m);
        EXPECT_EQ(INVENTORY_Script::W[13000].Totoal_Bullet, c.saved ? 45 : 77);
    }
}

}  // namespace
