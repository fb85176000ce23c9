// Spawning and waves: the first burst, the cap with dying zombies counted, the
// per-mode intervals, the zombie rows and the stat formulas.

#include <gtest/gtest.h>

#include "MissionTestScene.h"

namespace {

using missiontest::Mission;
using S = GAMEPLAY_STATE;
using M = GAMEPLAY_MODE;

// A story wave of 20 with a first burst of 30 in 100: 6 at once, then one at a
// time every 1 to 2 seconds (shorter on later stages) while the registry holds
// at most 9 entries, dying ones included.
TEST(MissionSpawning, StoryWaveFirstBurstThenSinglesUpToTheCap) {
    Mission m(M::STAGE);
    m.hub->Select_Stage_Index = 50;  // 20 a wave; a = 0.49, so intervals of 0.51 to 1.51 s
    m.Start_Play();
    EXPECT_EQ(m.driver->Zombie_Script.size(), 0u) << "the burst comes on the first play frame";
    m.Step();
    // 30 in 100 of 20 is 6, which leaves 14 still to make. The remaining count falls when a zombie
    // is made, not when one is killed.
    EXPECT_EQ(m.driver->Zombie_Script.size(), 6u);
    EXPECT_EQ(m.driver->Wave_Zombie_Remain_Make, 14);
    // Singles begin 2 seconds after the burst, at the drawn interval.
    m.Step(64 * 2 - 1);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 6u);
    m.Step();
    EXPECT_EQ(m.driver->Zombie_Script.size(), 7u);
    EXPECT_NEAR(m.driver->Make_Enemy_Time, 0.51f, 1e-4);  // the draw's low end
    // The queued value serves the next draw, which happens when the current interval ends. 0.51
    // seconds is 32.64 frames, so the timer runs out on the 33rd step, makes the eighth zombie and
    // then draws 1.51.
    m.phone.random().QueueFloat(1.51f);
    m.Step(33);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 8u);
    EXPECT_NEAR(m.driver->Make_Enemy_Time, 1.51f, 1.0f / 64);
    // The ninth comes after about 1.51 seconds and the tenth after a further 0.51, so four seconds
    // are enough to reach the cap. The size is tested before a zombie is added: at 9 one more is
    // let in, at 10 none is.
    m.Step(64 * 4);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 10u) << "nine entries still let one more in";
    m.Step(64 * 4);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 10u);
    EXPECT_EQ(m.driver->Wave_Zombie_Remain_Make, 10);
    // A zombie that died stays counted until it removes itself.
    m.driver->Zombie_Kill_Count(false, 0, ZOMBIE_ATK_TYPE::APPROACH);
    m.Step(64 * 2);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 10u);
    // The object and its registry entry are removed by hand, in place of the zombie's own removal.
    // Erasing the entry is what frees the place: 9 remain, one more is made, and the count left to
    // make drops from 10 to 9.
    engine::Destroy(&m.Zombie(0)->gameObject());
    m.driver->Zombie_Script.erase(0);
    m.Step(64 * 2);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 10u);
    EXPECT_EQ(m.driver->Wave_Zombie_Remain_Make, 9);
}

TEST(MissionSpawning, StoryIntervalsNeverUnderATenth) {
    Mission m(M::STAGE);
    m.hub->Select_Stage_Index = 199;  // a = 1.98: the draw lies in [-0.98, 0.02]
    m.Start_Play();
    m.Step();
    // Half a frame is left on the timer, so the very next step ends the wait and draws a new
    // interval. The low end of that draw is -0.98; without the floor the timer would already be
    // over, and a zombie could be made on each frame until the cap.
    m.driver->Make_Enemy_Time = 1.0f / 128;
    m.Step();
    EXPECT_FLOAT_EQ(m.driver->Make_Enemy_Time, 0.1f);
}

// Stage zombies take the wave's list in turn.
TEST(MissionSpawning, StoryZombiesTakeTheListInTurn) {
    Mission m(M::STAGE);
    m.Start_Play();
    m.Step();  // stage 1: 3 of 10 at once
    // Ids count up from 0 in the order the zombies are made, so reading ids 0 to 2 gives the order
    // in which the list was used.
    std::vector<int> keys;
    for (int id = 0; id < 3; ++id) keys.push_back(m.Zombie(id)->Zombie_Index);
    EXPECT_EQ(keys, (std::vector<int>{100, 200, 100}));
    EXPECT_EQ(m.driver->m_nMakeZombieTypeIdx, 3);
    m.driver->m_nMakeZombieTypeIdx = 12;  // carried past the list's end: back to its start before reading
    EXPECT_EQ(m.driver->Make_Zombie()->Zombie_Index, 100);
    EXPECT_EQ(m.driver->m_nMakeZombieTypeIdx, 1);
}

// The size is 10 + wave / 5 rounded down and held at 50: wave 199 gives 49, wave 200 gives 50, and
// wave 260 would give 62 but stays at 50. The interval is 0.5 seconds less 0.01 for each wave
// after the first, so wave 11 gives 0.4; wave 41 reaches 0.1 exactly and later waves are held
// there.
TEST(MissionSpawning, OlderSurvivalWaveSizesAndIntervals) {
    const struct {
        int wave, size;
        float interval;
    } cases[] = {{1, 10, 0.5f},  {4, 10, 0.47f},  {5, 11, 0.46f},  {11, 12, 0.4f},
                 {41, 18, 0.1f}, {199, 49, 0.1f}, {200, 50, 0.1f}, {260, 50, 0.1f}};
    Mission m(M::SURVIVAL);
    m.Start_Play();
    EXPECT_EQ(m.driver->Zombie_Script.size(), 3u) << "three at once at the start";
    EXPECT_EQ(m.driver->Wave_Zombie_Remain_Make, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wave);
        // The wave is set up directly instead of being reached by kills. The timer is then cut to
        // half a frame, so that a single step draws the interval belonging to this wave.
        m.driver->Survival_Wave_Zombie_Init(c.wave);
        EXPECT_EQ(m.driver->Wave_Zombie_MAX, c.size);
        EXPECT_EQ(m.driver->Wave_Zombie_Remain_Kill, c.size);
        m.driver->Make_Enemy_Time = 1.0f / 128;
        m.Step();
        EXPECT_NEAR(m.driver->Make_Enemy_Time, c.interval, 1e-5);
    }
}

TEST(MissionSpawning, OlderSurvivalZombieRowsWrapAtTheLoopLength) {
    Mission m(M::SURVIVAL);
    m.Start_Play();
    // Rows count from 1, so the row is the remainder of wave - 1 by 160, plus 1. A plain remainder
    // would turn wave 160 into row 0.
    m.driver->Wave_NOW = 160;  // row 160 names only kind 200
    EXPECT_EQ(m.driver->Make_Zombie()->Zombie_Index, 200);
    m.driver->Wave_NOW = 161;  // back to row 1
    m.phone.random().QueueInt(0);
    EXPECT_EQ(m.driver->Make_Zombie()->Zombie_Index, 100);
    // Only the row wraps. The level keeps the true wave number, so zombies go on growing stronger
    // after the rows repeat.
    EXPECT_EQ(m.driver->Make_Zombie()->Zombie_Level, 161);
}

// This mode has no first burst and no story cap: nothing appears for two seconds, then all 12 come
// in one frame and nothing is left to make. The ten further seconds show that no one is added
// while the wave stands.
TEST(MissionSpawning, SurvivalDefenceMakesTheWholeWaveTwoSecondsAfterItStarts) {
    Mission m(M::NEW_SURVIVAL);
    m.hub->New_Survival_Best_Wave = 0;
    m.Start_Play();
    // The best wave is raised as soon as a wave starts, not when it is cleared, so merely starting
    // turns 0 into 1.
    EXPECT_EQ(m.hub->New_Survival_Best_Wave, 1);
    m.Step(64 * 2 - 1);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 0u);
    m.Step();
    EXPECT_EQ(m.driver->Zombie_Script.size(), 12u);
    EXPECT_EQ(m.driver->Wave_Zombie_Remain_Make, 0);
    m.Step(64 * 10);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 12u);
    // The next wave raises the best wave and saves it at once.
    for (int n = 0; n < 12; ++n) m.driver->Zombie_Kill_Count(false, 0, ZOMBIE_ATK_TYPE::APPROACH);
    // Twelve kills match the wave's size, and the last one moves the wave on. The kills are only
    // reported to the driver, which counts calls and does not look at the registry for this.
    EXPECT_EQ(m.driver->Wave_NOW, 2);
    EXPECT_EQ(m.hub->New_Survival_Best_Wave, 2);
    EXPECT_EQ(std::get<int32_t>(m.phone.Saved().at("New_Survival_Best_Wave")), 2);
}

// The size is tested before each group of five: 5, 10 and 15 let another group in, 20 does not.
// With half a second between groups the 20 are reached after about 1.5 seconds, well inside the
// first three.
TEST(MissionSpawning, BonusMakesFiveAtATimeBelowTwenty) {
    Mission m(M::BONUS);
    m.Start_Play();
    m.Step();
    EXPECT_EQ(m.driver->Zombie_Script.size(), 5u);
    EXPECT_FLOAT_EQ(m.driver->Make_Enemy_Time, 0.5f);
    m.Step(64 * 3);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 20u);
    m.Step(64 * 3);
    EXPECT_EQ(m.driver->Zombie_Script.size(), 20u);
}

TEST(MissionSpawning, MatchZombiesComeInPairsAlternatingTheirTarget) {
    Mission m(M::PVP);
    m.Start_Play();
    m.Step();
    EXPECT_EQ(m.driver->Zombie_Script.size(), 2u);
    m.Step(64 * 3);
    // The number of pairs made in three seconds is left open, so the test asks for at least two
    // pairs and an even total.
    ASSERT_GE(m.driver->Zombie_Script.size(), 4u);
    EXPECT_EQ(m.driver->Zombie_Script.size() % 2, 0u);
    for (const auto& [id, zombie] : m.driver->Zombie_Script) {
        // Even ids go for the player and odd ids for the rival, so each pair sends one to both
        // sides. The link to the rival is set on every zombie, whichever side it targets.
        EXPECT_EQ(zombie->Enemy_Target, id % 2 ? ENEMY_TARGET::AI : ENEMY_TARGET::PLAYER) << id;
        EXPECT_EQ(zombie->AI_GamePlay_Script.Get(), m.rival);
    }
}

TEST(MissionSpawning, BossRaidMakesOnlyItsBoss) {
    Mission m(M::BOSS_RAID);
    m.Start_Play();
    m.Step(64 * 10);
    ASSERT_EQ(m.driver->Zombie_Script.size(), 1u);
    missiontest::Recording_Zombie* boss = m.Zombie(0);
    // Raid stage 1: template 340000 reads row 34000 (HP 1000, power 10, speed 50).
    EXPECT_EQ(boss->Zombie_Index, 340000);
    // The level comes from the raid stage, and the raid adds to the boss's row: 1000 + 500 HP, 10
    // + 20 power, and a speed of 50, which counts as 0.5, plus another 0.5.
    EXPECT_EQ(boss->Zombie_Level, 20);
    EXPECT_FLOAT_EQ(boss->Zombie_MAX_HP, 1500);
    EXPECT_FLOAT_EQ(boss->Zombie_Power, 30);
    EXPECT_FLOAT_EQ(boss->Zombie_Move_Speed, 1.0f);
    EXPECT_EQ(boss->Zombie_Sex, 4);
    EXPECT_EQ(boss->Animator_Atk_Index, 2);
    EXPECT_EQ(boss->Respawn_Wave, -100);
}

TEST(MissionSpawning, RaidLevelsByStageForBossAndSummons) {
    const std::pair<int, int> cases[] = {{1, 20}, {3, 20}, {4, 40},  {6, 40},
                                         {7, 60}, {9, 60}, {10, 80}, {12, 80}};
    // The level rises by 20 after every third raid stage, so 3 and 4, 6 and 7, and 9 and 10 lie on
    // either side of a change.
    for (auto [stage, level] : cases) EXPECT_EQ(GAMEPLAY_Script::Boss_Raid_Level(stage), level) << stage;
    Mission m(M::BOSS_RAID);
    m.hub->BossRaid_Select_Stage = 4;
    m.Start_Play();
    EXPECT_EQ(m.Zombie(0)->Zombie_Level, 40);
    EXPECT_EQ(m.driver->Make_Zombie()->Zombie_Level, 40) << "a summoned zombie";
}

// In the story, trial and match cases a level above 1 adds 10 HP and 2 power, so a match at level
// 0 falls below the row: 90 and 8. Story HP is also scaled by a factor that starts at 0.5 on stage
// 1 and gains 0.05 a stage: stage 10 gives 190 * 0.95 = 180.5, and stage 11 reaches the full 200.
// The trial has no such factor and gives 100 at level 1.
TEST(MissionSpawning, ZombieStatsByModeAndLevel) {
    // Zombie rows: HP 100, power 10, speed 50; survival-wave rows add 10, 2 and 5.
    const struct {
        M mode;
        int stage, wave, pvp_level;
        int level;
        float hp, power, speed;
    } cases[] = {
        {M::STAGE, 1, 1, 0, 1, 50, 10, 0.5f},      {M::STAGE, 10, 1, 0, 10, 180.5f, 28, 0.5f},
        {M::STAGE, 11, 1, 0, 11, 200, 30, 0.5f},   {M::TRIAL, 1, 1, 0, 1, 100, 10, 0.5f},
        {M::SURVIVAL, 1, 3, 0, 3, 120, 14, 0.95f}, {M::NEW_SURVIVAL, 1, 1, 0, 1, 110, 12, 0.55f},
        {M::BONUS, 1, 1, 0, 1, 100, 10, 0.5f},     {M::PVP, 1, 1, 0, 0, 90, 8, 0.5f},
        {M::PVP, 1, 1, 4, 4, 130, 16, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.stage);
        Mission m(c.mode);
        m.hub->Select_Stage_Index = c.stage;
        m.Start_Play();
        // Stats are worked out when a zombie is made, from the driver's values at that moment. The
        // wave and match level are therefore set after the start, which sets the wave itself, and
        // just before the call.
        m.driver->Wave_NOW = c.wave;
        m.driver->PVP_Zombie_Level = c.pvp_level;
        ZOMBIE_Script* z = m.driver->Make_Zombie();
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->Zombie_Level, c.level);
        EXPECT_FLOAT_EQ(z->Zombie_NOW_HP, c.hp);
        EXPECT_FLOAT_EQ(z->Zombie_MAX_HP, c.hp);
        EXPECT_FLOAT_EQ(z->Zombie_Power, c.power);
        EXPECT_FLOAT_EQ(z->Zombie_Move_Speed, c.speed);
        EXPECT_FLOAT_EQ(z->Atk_Delay, 1.5f);
    }
}

// Identity, links and the start-up calls in their order, the death mode slowing a newcomer.
TEST(MissionSpawning, NewZombiesGetTheirIdentityLinksAndStartUpCalls) {
    Mission m(M::STAGE);
    m.Start_Play();
    m.driver->Wave_NOW = 2;
    // Time left on the death mode adds the last call in the list below. It has to follow the two
    // speed set-ups, which give the zombie its normal speeds.
    m.driver->DeathMode_Time_NOW = 3;
    // The id is read beforehand because making the zombie takes the current count as its id and
    // then raises the count.
    const int id = m.driver->Zombie_ID_Count;
    // Make_Zombie returns the base type, while the list of calls exists only in the recording type
    // the test templates use; the cast gives null if another type was built.
    auto* z = dynamic_cast<missiontest::Recording_Zombie*>(m.driver->Make_Zombie());
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->gameObject().name(), std::to_string(id));
    EXPECT_EQ(z->Zombie_Name, std::to_string(id));
    EXPECT_EQ(z->Zombie_ID, id);
    EXPECT_EQ(m.driver->Zombie_ID_Count, id + 1);
    EXPECT_EQ(z->GamePlay_Script.Get(), m.driver);
    EXPECT_EQ(z->GameCamera_Script.Get(), m.camera);
    EXPECT_EQ(z->Control_Panel_Script.Get(), m.hud);
    EXPECT_EQ(z->Calls, (std::vector<std::string>{"Zombie_Init", "Respawn_Init 1", "Animator_Speed_Init",
                                                  "Navi_Mesh_Speed_Init", "DeathMode_Speed_ON"}));
    EXPECT_EQ(z->Animator_Rise_Move_Index, 2);
}

TEST(MissionSpawning, AMissingTemplateMakesNothingAndLogs) {
    Mission m(M::STAGE);
    m.Start_Play();
    std::filesystem::remove(m.templates / "2_Char_Prefab/100.json");
    // Template 100 may already have been loaded by the start, so deleting its file has no effect
    // until the cache is emptied.
    engine::Templates::ClearCache();
    m.driver->m_nMakeZombieTypeIdx = 0;
    engine::LogCapture log;
    EXPECT_EQ(m.driver->Make_Zombie(), nullptr);
    EXPECT_TRUE(log.Contains("zombie template 100"));
    // The place in the list moves on even when nothing was made, so one missing template costs its
    // own turn and does not block the kinds after it.
    EXPECT_EQ(m.driver->Make_Zombie()->Zombie_Index, 200);
}

}  // namespace

namespace {

// Each point gets its own x, so a zombie's x tells which point it started from. The name matters
// too, because the driver finds most of these points by name.
engine::GameObject* Point(const std::string& name, float x) {
    engine::GameObject* point = engine::GameObject::Create(name);
    point->transform().set_position({x, 0, 20});
    return point;
}

// Story zombies start at the point their respawn row names; sky points drop one
// zombie per 50 seconds and send the rest to the ground start.
TEST(MissionSpawning, StoryZombiesStartAtTheirSpawnPointsAndWalkToTheGoal) {
    Mission m(M::STAGE);
    m.Build_Scene();
    Point("Zombie_Navi_Start_Pos_0", 3);
    Point("Zombie_Navi_Start_Pos_101", 7);
    engine::GameObject* goal = Point("Zombie_Navi_End_Pos_0", 0);
    ASSERT_TRUE(ALLDATA::Table_Json_Load("type_respawn",
                                         "[[1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],"
                                         " [2, 101, 101, 101, 101, 101, 101, 101, 101, 101, 101]]"));
    // Three frames bring the mission into play and the fourth makes the first burst, so the points
    // and the table must be in place before this.
    m.Step(4);
    ZOMBIE_Script* first = m.Zombie(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->transform().position().x, 3);
    EXPECT_EQ(first->Zombie_Move_State, ZOMBIE_MOVE_STATE::NORMAL_START);
    EXPECT_EQ(first->End_Navi_Pos, "Zombie_Navi_End_Pos_0");
    EXPECT_EQ(first->End_Position_OJ.Get(), goal);

    // Loading the table during play affects the next zombie, which now takes respawn row 2 and so
    // point 101, a sky point.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("stage_respawn", "[[1, 1, 29, 2, 2, 2, 2, 2]]"));
    ZOMBIE_Script* sky = m.driver->Make_Zombie();
    EXPECT_FLOAT_EQ(sky->transform().position().x, 7);
    EXPECT_EQ(sky->Zombie_Move_State, ZOMBIE_MOVE_STATE::UP_START);
    EXPECT_EQ(m.driver->Sky_Respawn_Time, 50);
    // The row still names point 101, but the 50 seconds set by the previous zombie have not run
    // down, so this one goes to point 0 on the ground.
    ZOMBIE_Script* ground = m.driver->Make_Zombie();
    EXPECT_FLOAT_EQ(ground->transform().position().x, 3);
    EXPECT_EQ(ground->Zombie_Move_State, ZOMBIE_MOVE_STATE::NORMAL_START);
}

TEST(MissionSpawning, ARaidSceneWithoutItsOwnSpawnRowUsesPointZero) {
    Mission m(M::BOSS_RAID);
    ASSERT_TRUE(ALLDATA::Table_Json_Load(
        "BossRaid_Attribute", R"([[1, 340000, "Raid_Cave", 1, 500, 20, 0.5, "img", 0, 0, 0, 0, 0]])"));
    m.Build_Scene();
    Point("Zombie_Navi_Start_Pos_0", 4);
    Point("Zombie_Navi_Bossstart_Pos_0", 9);
    m.Step(3);
    EXPECT_FLOAT_EQ(m.Zombie(0)->transform().position().x, 9);
    EXPECT_EQ(m.Zombie(0)->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_START);
    // The capture begins after the boss has been placed at its own start point, so the message
    // found must come from the summoned zombie's search, which then falls back to point 0 at x =
    // 4.
    engine::LogCapture log;
    ZOMBIE_Script* summoned = m.driver->Make_Zombie();
    EXPECT_TRUE(log.Contains("\"Raid_Cave\" has no spawn points of its own"));
    EXPECT_FLOAT_EQ(summoned->transform().position().x, 4);
    EXPECT_EQ(summoned->Zombie_Move_State, ZOMBIE_MOVE_STATE::NORMAL_START);
}

// A wave's share of the survival points never reaches past the scene's list.
TEST(MissionSpawning, SurvivalDefenceSpawnPointsStayWithinTheList) {
    Mission m(M::NEW_SURVIVAL);
    m.Build_Scene();
    for (int n = 0; n < 3; ++n)
        m.driver->Survival_Respawn_Point_OJ.emplace_back(Point("S" + std::to_string(n), 10.0f + n));
    m.Step(3);
    // Wave 1 asks for the first 5 of 3 points: the position is drawn among 3,
    // so a queued 5 falls outside the range and the draw takes its low end.
    for (int draw : {0, 2, 0, 0}) m.phone.random().QueueInt(draw);  // key, position, facing, goal
    int misses = m.phone.random().Misses();
    EXPECT_FLOAT_EQ(m.driver->Make_Zombie()->transform().position().x, 12);
    // Misses is a running total, so it is read just before each call and compared after it. No new
    // miss here means the queued 2 was accepted as a position, giving the third point at 10 + 2 =
    // 12; the second call adds exactly one.
    EXPECT_EQ(m.phone.random().Misses(), misses);
    for (int draw : {0, 5, 0, 0}) m.phone.random().QueueInt(draw);
    misses = m.phone.random().Misses();
    EXPECT_FLOAT_EQ(m.driver->Make_Zombie()->transform().position().x, 10);
    EXPECT_EQ(m.phone.random().Misses(), misses + 1);
}

}  // namespace
