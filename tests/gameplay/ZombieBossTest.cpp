#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Recording_HUD.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/object/Transform.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/MissionTestScene.h"
#include "gameplay/THROW_ITEM_Script.h"

namespace {

// A thrown object that remembers how it was thrown.
class Boss_Test_Throw : public THROW_ITEM_Script {
  public:
    // One throw as the boss asked for it, kept by value so that it can still be read after the
    // thrown object is gone.
    struct Throw {
        std::string name;
        engine::Vector3 start, target;
        float damage = 0, hp = 0;
        DAMAGE_EFFECT_STATE effect = DAMAGE_EFFECT_STATE::APPROACH;
        float at = 0;  // scaled time of the throw
    };
    // Static because the boss makes the thrown objects from templates and the test has no pointer
    // to them. It outlives a test, so SetUp empties it.
    static inline std::vector<Throw> Thrown;

    void Thow_Item_Init(engine::Vector3 start, engine::Vector3 target, engine::Quaternion rotation,
                        float damage, float hp, DAMAGE_EFFECT_STATE effect) override {
        // The base runs first so the object still flies as in play; recording changes nothing
        // about the throw. The object's name tells which template the boss picked.
        THROW_ITEM_Script::Thow_Item_Init(start, target, rotation, damage, hp, effect);
        Thrown.push_back({gameObject().name(), start, target, damage, hp, effect, engine::Time::time()});
    }
};

}  // namespace

// The name must match the "type" that SetUp writes into the two throw templates, or they would not
// build this class.
GRIMHOLD_COMPONENT(Boss_Test_Throw, "Boss_Test_Throw")

namespace {

// Leaves height out, as arrival is measured on the ground.
float Flat_Distance(engine::Vector3 a, engine::Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The real boss bodies on a flat arena with the three boss points, the player's
// rig at the origin and a driver whose state the test sets (it never steps).
// Boss rows: HP 1000, power 10, attack delay 1.5 s.
struct Boss_Arena : ::testing::Test {
    missiontest::Mission mission{GAMEPLAY_MODE::STAGE};
    GAMEPLAY_Script* driver = nullptr;
    GAMECAMERA_Script* rig = nullptr;
    missiontest::Recording_HUD* hud = nullptr;
    engine::GameObject* start = nullptr;
    engine::GameObject* end = nullptr;
    engine::GameObject* melee = nullptr;

    // Order matters here: templates are swapped and the cache cleared before anything is
    // instantiated, and the navigation surface and the three points stand before a boss is made.
    void SetUp() override {
        // The driver tests' stand-ins give way to the real boss templates.
        for (int key : missiontest::Zombie_Keys())
            if ((key >= 34000 && key <= 34013) || key >= 340000)
                std::filesystem::remove(mission.templates.path() /
                                        ("2_Char_Prefab/" + std::to_string(key) + ".json"));
        for (const char* name : {"Emeny_Throw_1", "Emeny_Throw_2"})
            mission.templates.Write(
                std::string("10_Effect_Prefab/") + name + ".json",
                std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Boss_Test_Throw"}]})");
        // The files have just changed on disk, so a template read earlier must not be served from
        // the cache.
        engine::Templates::ClearCache();
        Boss_Test_Throw::Thrown.clear();

        engine::GameObject::Create("Canvas");
        auto* surface = engine::GameObject::Create("Ground")->AddComponent<engine::NavSurface>();
        // Covers z from -15 to 45, which takes in the points at 4, 18 and 30. The top lies at -0.1
        // + 0.1 = 0, the height of the points.
        surface->center = {0, -0.1f, 15};
        surface->size = {40, 0.2f, 60};
        start = Point("Zombie_Navi_Bossstart_Pos_0", 30);
        end = Point("Zombie_Navi_Bossend_Pos_0", 18);
        melee = Point("Zombie_Navi_Bossmelee_Pos_0", 4);

        engine::GameObject* holder = engine::GameObject::Create("Driver_Holder");
        // Switched off before the components are added. The driver, and the rig and HUD placed
        // below it, therefore stay out of the stepping.
        holder->SetActive(false);
        driver = holder->AddComponent<GAMEPLAY_Script>();
        driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
        driver->Player_HP = driver->Player_HP_MAX = 1000;
        engine::GameObject* rig_object = engine::GameObject::Create("Rig", &holder->transform());
        // The height of 1.5 is the base of the aim: the expected target heights below are 1.5 plus
        // the queued offset.
        rig_object->transform().set_position({0, 1.5f, 0});
        rig = rig_object->AddComponent<GAMECAMERA_Script>();
        hud = engine::GameObject::Create("Hud", &holder->transform())
                  ->AddComponent<missiontest::Recording_HUD>();
        driver->GameCamera_Script = engine::Ref(rig);
        driver->Control_Panel_Script = engine::Ref(hud);
    }

    static engine::GameObject* Point(const char* name, float z) {
        engine::GameObject* point = engine::GameObject::Create(name);
        point->transform().set_position({0, 0, z});
        return point;
    }

    // The story boss of an area (1: 34000, 2: 34001), made by the driver, walking at 4 m/s.
    ZOMBIE_Script* Boss(int area = 1) {
        mission.hub->Select_Area_Index = area;
        ZOMBIE_Script* boss = driver->Make_Boss();
        EXPECT_NE(boss, nullptr);
        if (!boss) return nullptr;
        boss->Zombie_Move_Speed = 4;
        // The stat was changed after the boss was made, so the agent has to be given the new speed
        // as well.
        boss->Navi_Mesh_Speed_Init(ZOMBIE_MOVE_SPEED_STATE::NORMAL);
        return boss;
    }

    // Tells whether the state was reached, as the loop also ends at the limit. A boss already in
    // the state costs no frame.
    bool Step_Until(ZOMBIE_Script* boss, ZOMBIE_MOVE_STATE state, int limit) {
        for (int i = 0; i < limit && boss->Zombie_Move_State != state; ++i) mission.Step();
        return boss->Zombie_Move_State == state;
    }
    // The count is the total since the list was last cleared, not a number of further throws.
    // Callers check the list size afterwards, because the limit can end the loop too.
    int Step_Until_Thrown(size_t count, int limit) {
        int frames = 0;
        while (frames < limit && Boss_Test_Throw::Thrown.size() < count) {
            mission.Step();
            ++frames;
        }
        return frames;
    }
    // A boss standing at the melee point after its charge.
    ZOMBIE_Script* Boss_In_Melee() {
        ZOMBIE_Script* boss = Boss();
        boss->Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_APPROACH_MOVE_INIT;
        EXPECT_TRUE(Step_Until(boss, ZOMBIE_MOVE_STATE::BOSS_APPROACH_STOP, 64 * 20));
        return boss;
    }
    // Frames in one second of game time, at 1/64 s a frame.
    static constexpr int kSecond = 64;
};

}  // namespace

TEST_F(Boss_Arena, WalksToItsThrowingPointAndThrowsAtTheHitMomentThenOnItsDelay) {
    ZOMBIE_Script* boss = Boss();
    ASSERT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_START);
    mission.Step(2);
    EXPECT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_THROW_MOVE);
    EXPECT_EQ(boss->End_Position_OJ.Get(), end);
    EXPECT_TRUE(boss->Char_Animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
    // A barrel on the way counts toward the switch, but arriving starts the count again.
    boss->Zombi_Hit_Operation(-100, {}, {}, false, "GRENADE");
    // The hit of -100 takes no HP but adds the boss's full 1000 to the sum. An ordinary hit on
    // this walk adds nothing, as the case table further down shows.
    EXPECT_FLOAT_EQ(boss->Boss_Damage_Sum, 1000);

    // The way from z 30 to 18 is about 3 s at 4 a second, so 10 s is ample.
    ASSERT_TRUE(Step_Until(boss, ZOMBIE_MOVE_STATE::BOSS_THROW_STOP, 10 * kSecond));
    EXPECT_FLOAT_EQ(boss->Boss_Damage_Sum, 0);
    const float arrive = boss->Navi_Mesh->radius * 3.5f;
    const float from_end = Flat_Distance(boss->transform().position(), end->transform().position());
    EXPECT_LT(from_end, arrive + 0.2f);
    EXPECT_GT(from_end, arrive - 0.5f);
    EXPECT_FLOAT_EQ(boss->Atk_Time, 10);
    EXPECT_TRUE(boss->Navi_Mesh->isStopped);
    EXPECT_TRUE(Boss_Test_Throw::Thrown.empty());

    // The first throw starts at once (the timer stands at 10) and leaves the hand
    // at 34000's hit moment, 0.4 s, aimed at the rig with a random offset.
    mission.Step();
    EXPECT_EQ(boss->Atk_State, ATK_STATE::ATK_START);
    // Index 2 is the throw; the melee blow uses 1.
    EXPECT_EQ(boss->Animator_Atk_Index, 2);
    const float started = engine::Time::time();
    // Offsets for x, y and z in that order. Added to the rig at (0, 1.5, 0) they give the target
    // (0.25, 1.0, 0.5).
    for (float offset : {0.25f, -0.5f, 0.5f}) mission.phone.random().QueueFloat(offset);
    Step_Until_Thrown(1, kSecond);
    ASSERT_EQ(Boss_Test_Throw::Thrown.size(), 1u);
    // All three queued offsets were used, so the aim checked below comes from them.
    EXPECT_EQ(mission.phone.random().Pending(), 0u);
    const Boss_Test_Throw::Throw first = Boss_Test_Throw::Thrown[0];  // a copy: later throws grow the list
    EXPECT_NEAR(first.at - started, 0.4f, 2.0f / kSecond);
    EXPECT_EQ(first.name, "Emeny_Throw_1");
    EXPECT_EQ(first.effect, DAMAGE_EFFECT_STATE::THROW);
    EXPECT_FLOAT_EQ(first.damage, boss->Zombie_Power);
    EXPECT_FLOAT_EQ(first.hp, 10);  // a hundredth of the boss's HP
    const engine::Vector3 hand = boss->Throw_Start_Pos_OJ->transform().position();
    EXPECT_NEAR(first.start.x, hand.x, 1e-4f);
    EXPECT_NEAR(first.start.y, hand.y, 1e-4f);
    EXPECT_NEAR(first.start.z, hand.z, 1e-4f);
    EXPECT_FLOAT_EQ(first.target.x, 0.25f);
    EXPECT_FLOAT_EQ(first.target.y, 1.0f);
    EXPECT_FLOAT_EQ(first.target.z, 0.5f);

    // The next one waits the whole delay (1.5 s) from the throw, then its hit moment.
    Step_Until_Thrown(2, 4 * kSecond);
    ASSERT_EQ(Boss_Test_Throw::Thrown.size(), 2u);
    // 1.5 s of delay plus 0.4 s to the hit moment, within three frames.
    EXPECT_NEAR(Boss_Test_Throw::Thrown[1].at - first.at, 1.9f, 3.0f / kSecond);
    EXPECT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_THROW_STOP);
}

TEST_F(Boss_Arena, TheSecondStoryBossThrowsInPairsOneSecondApartWithAWiderAim) {
    ZOMBIE_Script* boss = Boss(2);
    ASSERT_EQ(boss->Zombie_Index, 34001);
    ASSERT_TRUE(Step_Until(boss, ZOMBIE_MOVE_STATE::BOSS_THROW_STOP, 10 * kSecond));
    // Read before the offsets are queued, so draws made during the walk do not count against the
    // throw.
    const int misses = mission.phone.random().Misses();
    for (float offset : {1.0f, -1.0f, 0.75f}) mission.phone.random().QueueFloat(offset);
    Step_Until_Thrown(1, 2 * kSecond);
    EXPECT_EQ(mission.phone.random().Misses(), misses);  // offsets of up to 1 are in its range
    Step_Until_Thrown(3, 8 * kSecond);
    ASSERT_EQ(Boss_Test_Throw::Thrown.size(), 3u);
    EXPECT_FLOAT_EQ(Boss_Test_Throw::Thrown[0].target.x, 1.0f);
    // The rig's 1.5 with the offset of -1. The first boss was tested with offsets of up to 0.5.
    EXPECT_FLOAT_EQ(Boss_Test_Throw::Thrown[0].target.y, 0.5f);
    EXPECT_FLOAT_EQ(Boss_Test_Throw::Thrown[0].target.z, 0.75f);
    // Throws 1 and 2 are a pair, and throw 3 comes after the rest. The rest must be longer than
    // the whole delay of 1.5 s, as the hit moment comes on top.
    const float pair_gap = Boss_Test_Throw::Thrown[1].at - Boss_Test_Throw::Thrown[0].at;
    const float rest_gap = Boss_Test_Throw::Thrown[2].at - Boss_Test_Throw::Thrown[1].at;
    EXPECT_NEAR(pair_gap, 1.0f, 3.0f / kSecond);
    EXPECT_GT(rest_gap, 1.5f);
    EXPECT_EQ(boss->Boss_Shot_Count, 1);  // the third throw opens the next pair
}

TEST_F(Boss_Arena, AnAngryRaidThrowsTheRedObject) {
    struct Case {
        GAMEPLAY_MODE mode;
        int angry;
        const char* thrown;
        DAMAGE_EFFECT_STATE effect;
    } cases[] = {
        {GAMEPLAY_MODE::BOSS_RAID, 0, "Emeny_Throw_1", DAMAGE_EFFECT_STATE::THROW},
        {GAMEPLAY_MODE::BOSS_RAID, 2, "Emeny_Throw_2", DAMAGE_EFFECT_STATE::RED_THROW},
        {GAMEPLAY_MODE::STAGE, 2, "Emeny_Throw_1", DAMAGE_EFFECT_STATE::THROW},  // the row is the raid's
    };
    for (const Case& c : cases) {
        // The fourth value of the row is the anger kind. It is loaded before the boss is made,
        // which is when the raid row has to be in place.
        ASSERT_TRUE(ALLDATA::Table_Json_Load("BossRaid_Attribute",
                                             "[[1, 340000, \"1_20\", " + std::to_string(c.angry) +
                                                 ", 500, 20, 0.5, \"img\", 0, 0, 0, 0, 0]]"));
        mission.hub->GamePlay_Mode = c.mode;
        // The cases share one list, so a throw of the case before would pass for this one's.
        Boss_Test_Throw::Thrown.clear();
        ZOMBIE_Script* boss = driver->Make_Boss();
        ASSERT_NE(boss, nullptr);
        // Skips the walk by writing the state that arrival would leave, with the timer at 10 so
        // that the throw starts at once.
        boss->Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_THROW_STOP;
        boss->Atk_Time = 10;
        Step_Until_Thrown(1, kSecond);
        ASSERT_EQ(Boss_Test_Throw::Thrown.size(), 1u) << c.angry;
        EXPECT_EQ(Boss_Test_Throw::Thrown[0].name, c.thrown) << c.angry;
        EXPECT_EQ(Boss_Test_Throw::Thrown[0].effect, c.effect) << c.angry;
        // The old boss must be gone before the next case, or it would go on throwing into the same
        // list.
        engine::Destroy(&boss->gameObject());
        mission.Step();
    }
}

// Which hits count toward the switches of behaviour (a tenth of the 1000 HP).
TEST_F(Boss_Arena, DamageSwitchesThrowToChargeAndChargeToKnockBack) {
    using S = ZOMBIE_MOVE_STATE;
    // The first four values set the boss up, hits are applied in order, and the last three are
    // what must be left afterwards.
    struct Case {
        const char* what;
        S state;
        ATK_STATE atk;
        float wait;
        std::vector<float> hits;
        S then;
        float sum;
        float hp;
    } cases[] = {
        {"a tenth while throwing",
         S::BOSS_THROW_STOP,
         ATK_STATE::IDLE,
         0,
         {60, 40},
         S::BOSS_APPROACH_MOVE_INIT,
         0,
         900},
        {"just short of it", S::BOSS_THROW_STOP, ATK_STATE::IDLE, 0, {60, 39}, S::BOSS_THROW_STOP, 99, 901},
        {"during a throw", S::BOSS_THROW_STOP, ATK_STATE::ATK_START, 0, {150}, S::BOSS_THROW_STOP, 150, 850},
        {"-100 while throwing",
         S::BOSS_THROW_STOP,
         ATK_STATE::IDLE,
         0,
         {-100},
         S::BOSS_APPROACH_MOVE_INIT,
         0,
         1000},
        {"-200 heals nothing", S::BOSS_THROW_STOP, ATK_STATE::IDLE, 0, {-200}, S::BOSS_THROW_STOP, 0, 1000},
        {"a tenth in melee",
         S::BOSS_APPROACH_STOP,
         ATK_STATE::IDLE,
         2,
         {100},
         S::BOSS_KNOCK_BACK_INIT,
         0,
         900},
        {"during a blow",
         S::BOSS_APPROACH_STOP,
         ATK_STATE::ATK_TRIGGER,
         2,
         {100},
         S::BOSS_APPROACH_STOP,
         100,
         900},
        {"first second of the charge",
         S::BOSS_APPROACH_MOVE,
         ATK_STATE::IDLE,
         0.5f,
         {100},
         S::BOSS_APPROACH_MOVE,
         100,
         900},
        {"-100 later in the charge",
         S::BOSS_APPROACH_MOVE,
         ATK_STATE::IDLE,
         1,
         {-100},
         S::BOSS_KNOCK_BACK_INIT,
         0,
         1000},
        {"walking to throw", S::BOSS_THROW_MOVE, ATK_STATE::IDLE, 0, {500}, S::BOSS_THROW_MOVE, 0, 500},
        {"-100 walking to throw",
         S::BOSS_THROW_MOVE,
         ATK_STATE::IDLE,
         0,
         {-100},
         S::BOSS_THROW_MOVE,
         1000,
         1000},
        {"knocked back", S::BOSS_KNOCK_BACK, ATK_STATE::IDLE, 2, {500}, S::BOSS_KNOCK_BACK, 0, 500},
        {"angry", S::BOSS_ANGER, ATK_STATE::IDLE, 2, {500}, S::BOSS_ANGER, 0, 500},
        {"dying", S::BOSS_DIE, ATK_STATE::IDLE, 2, {500}, S::BOSS_DIE, 0, 1000},
    };
    ZOMBIE_Script* boss = Boss();
    // One boss serves all the cases, so each field the outcome depends on is written again before
    // the hits.
    for (const Case& c : cases) {
        boss->Zombie_Move_State = c.state;
        boss->Atk_State = c.atk;
        boss->Wait_Time = c.wait;
        boss->Boss_Damage_Sum = 0;
        boss->Zombie_NOW_HP = 1000;
        // A value no case expects, so a HUD the hit failed to tell would show.
        hud->Boss_HP_Now = -1;
        // No frame is stepped after the hits, so the state checked is the one the hit itself set,
        // before the boss acts on it.
        for (float hit : c.hits) boss->Zombi_Hit_Operation(hit, {}, {}, false, "RIFLE");
        EXPECT_EQ(boss->Zombie_Move_State, c.then) << c.what;
        EXPECT_FLOAT_EQ(boss->Boss_Damage_Sum, c.sum) << c.what;
        EXPECT_FLOAT_EQ(boss->Zombie_NOW_HP, c.hp) << c.what;
        // A dying boss ignores the hit and keeps its 1000 HP, so no report to the HUD is asked for
        // in that case.
        if (c.state != S::BOSS_DIE) {
            EXPECT_FLOAT_EQ(hud->Boss_HP_Now, c.hp) << c.what;
            EXPECT_FLOAT_EQ(hud->Boss_HP_Max, 1000) << c.what;
        }
    }
}

// A hit earns its share of the boss's HP times 500: 100 of 1000 gives 50, and all 1000 gives 500.
// The -100 hit takes no HP and so earns nothing, nor does a raid boss.
TEST_F(Boss_Arena, StoryBossDamageFillsTheRankGaugeAndNothingElseDoes) {
    struct Case {
        GAMEPLAY_MODE mode;
        float hit;
        float points;
        int rank;
    } cases[] = {
        {GAMEPLAY_MODE::STAGE, 100, 50, 0},
        {GAMEPLAY_MODE::STAGE, 1000, 500, 4},  // all of it: S
        {GAMEPLAY_MODE::STAGE, -100, 0, 0},
        {GAMEPLAY_MODE::BOSS_RAID, 100, 0, 0},
    };
    for (const Case& c : cases) {
        mission.hub->GamePlay_Mode = c.mode;
        // Points and rank add up on the driver, which is shared by the cases.
        driver->Game_Rank_Point = 0;
        driver->Game_Rank = 0;
        ZOMBIE_Script* boss = Boss();
        boss->Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_THROW_STOP;
        boss->Zombi_Hit_Operation(c.hit, {}, {}, false, "RIFLE");
        EXPECT_FLOAT_EQ(driver->Game_Rank_Point, c.points) << c.hit;
        EXPECT_EQ(driver->Game_Rank, c.rank) << c.hit;
        engine::Destroy(&boss->gameObject());
        mission.Step();
    }
}

TEST_F(Boss_Arena, DeathIsReportedOnceAsABossAndTheBodyGoesThreeSecondsLater) {
    // The combo stands at 2 before the kill: a head shot makes it 3, a body shot drops it to 0.
    struct Case {
        bool head;
        int combo_after;
    } cases[] = {{true, 3}, {false, 0}};
    for (const Case& c : cases) {
        // The death of the case before left the driver in GAME_RESULT_INIT, so play has to be set
        // again.
        driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
        driver->Boss_Mode_Check = true;
        driver->Head_Shot_Combo_Count = 2;
        hud->Kill_Sign_Count = 0;
        ZOMBIE_Script* boss = Boss();
        mission.Step(2);
        // Kept aside because the driver's map is asked for this id after the boss is gone.
        const int id = boss->Zombie_ID;
        // More than the 1000 HP it has, so the check for 0 shows that health does not go below
        // zero.
        boss->Zombi_Hit_Operation(1500, {}, {}, c.head, "RIFLE");
        EXPECT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_DIE);
        EXPECT_FLOAT_EQ(boss->Zombie_NOW_HP, 0);
        EXPECT_FALSE(boss->Navi_Mesh->enabled());
        EXPECT_EQ(driver->Head_Shot_Combo_Count, c.combo_after);
        EXPECT_EQ(hud->Kill_Sign_Count, 1);
        EXPECT_EQ(hud->Kill_Head_Shot, c.head);
        // The driver took it as the boss (body kind 4): the stage's end countdown.
        EXPECT_EQ(driver->GamePlay_State, GAMEPLAY_STATE::GAME_RESULT_INIT);
        // A second hit on a dying boss must not report another kill.
        boss->Zombi_Hit_Operation(100, {}, {}, c.head, "RIFLE");
        EXPECT_EQ(hud->Kill_Sign_Count, 1);
        EXPECT_FALSE(boss->Berserk_Mode_Check);

        // Sets the clock to normal speed, so that the three seconds below can be counted as 192
        // frames.
        engine::Time::set_timeScale(1);
        // A reference turns false once the body is destroyed, where a plain pointer could not be
        // asked.
        engine::Ref<ZOMBIE_Script> ref(boss);
        mission.Step();
        EXPECT_TRUE(boss->Char_Animator->GetCurrentAnimatorStateInfo().IsName("Boss_Die"));
        // With the step above this makes 189 frames, just short of 192, so the body must still be
        // there. The four that follow pass the three seconds.
        mission.Step(3 * kSecond - 4);
        EXPECT_TRUE(ref);
        EXPECT_EQ(driver->Zombie_Script.count(id), 1u);
        mission.Step(4);
        EXPECT_FALSE(ref);
        EXPECT_EQ(driver->Zombie_Script.count(id), 0u);
    }
}

TEST_F(Boss_Arena, ChargesToTheMeleePointAndStrikesThePlayerAtItsHitMoment) {
    ZOMBIE_Script* boss = Boss();
    boss->Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_THROW_STOP;
    // A tenth of the HP in one hit, which is enough to end the throwing.
    boss->Zombi_Hit_Operation(100, {}, {}, false, "RIFLE");
    ASSERT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_APPROACH_MOVE_INIT);
    mission.Step(2);
    EXPECT_EQ(boss->End_Position_OJ.Get(), melee);
    // The first frame handles the init state and the second is the first to count, so the timer
    // shows a single frame.
    EXPECT_FLOAT_EQ(boss->Wait_Time, 1.0f / kSecond);
    ASSERT_TRUE(Step_Until(boss, ZOMBIE_MOVE_STATE::BOSS_APPROACH_STOP, 20 * kSecond));
    // Arrival leaves exactly 2 here, not the time the charge took.
    EXPECT_FLOAT_EQ(boss->Wait_Time, 2);
    EXPECT_LT(Flat_Distance(boss->transform().position(), melee->transform().position()),
              boss->Navi_Mesh->radius * 3.6f + 0.2f);

    // A blow starts at once and lands at 34000's melee hit moment, 0.5 s.
    boss->Zombie_Power = 25;
    mission.Step();
    EXPECT_EQ(boss->Atk_State, ATK_STATE::ATK_START);
    EXPECT_EQ(boss->Animator_Atk_Index, 1);
    // With the starting step, 28 frames are about 0.45 s, before the blow at 0.5 s. Eight more
    // pass it, and 1000 - 25 = 975.
    mission.Step(28);
    EXPECT_FLOAT_EQ(driver->Player_HP, 1000);
    mission.Step(8);
    EXPECT_FLOAT_EQ(driver->Player_HP, 975);
    EXPECT_TRUE(Boss_Test_Throw::Thrown.empty());  // a blow throws nothing
}

TEST_F(Boss_Arena, KnockBackCarriesTheBossAwayThenItRagesAndCallsTenZombies) {
    ZOMBIE_Script* boss = Boss_In_Melee();
    // Switched on to show that the knock back speed below is the full 200 and not a fifth of it.
    boss->DeathMode_Speed_ON();
    mission.Step(kSecond / 8);
    // The boss may have begun a blow, and a hit during a blow only adds to the sum. Idle lets the
    // next hit switch the state.
    boss->Atk_State = ATK_STATE::IDLE;
    boss->Zombi_Hit_Operation(100, {}, {}, false, "RIFLE");
    ASSERT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_KNOCK_BACK_INIT);
    mission.Step();
    EXPECT_FALSE(boss->Navi_Mesh->updateRotation);
    EXPECT_FLOAT_EQ(boss->Navi_Mesh->speed, 200);
    EXPECT_TRUE(boss->Char_Animator->GetCurrentAnimatorStateInfo().IsName("setback") ||
                boss->Zombie_Move_State == ZOMBIE_MOVE_STATE::BOSS_KNOCK_BACK);
    const float height = boss->transform().position().y;
    int frames = 0;
    while (frames < 10 * kSecond && boss->Zombie_Move_State == ZOMBIE_MOVE_STATE::BOSS_KNOCK_BACK) {
        mission.Step();
        ++frames;
    }
    ASSERT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_ANGER_INIT);
    // At least 16 frames for the way from the melee point back to the start at z 30.
    EXPECT_GT(frames, kSecond / 4);  // carried by the agent's acceleration, not a jump
    EXPECT_FLOAT_EQ(boss->transform().position().x, start->transform().position().x);
    EXPECT_FLOAT_EQ(boss->transform().position().z, start->transform().position().z);
    EXPECT_NEAR(boss->transform().position().y, height, 0.05f);
    EXPECT_TRUE(boss->Navi_Mesh->updateRotation);
    EXPECT_TRUE(boss->Navi_Mesh->isStopped);
    EXPECT_FLOAT_EQ(boss->Navi_Mesh->speed, 4);  // its normal speed, even in the death mode
    EXPECT_TRUE(boss->DeatMode_Speed_Down_Check);
    EXPECT_FLOAT_EQ(boss->Atk_Time, 10);

    // The anger lasts its clip (2 s), then ten zombies come half a second apart.
    const size_t alone = driver->Zombie_Script.size();
    frames = 0;
    while (frames < 4 * kSecond && boss->Zombie_Move_State != ZOMBIE_MOVE_STATE::BOSS_THROW_STOP) {
        mission.Step();
        ++frames;
    }
    ASSERT_EQ(boss->Zombie_Move_State, ZOMBIE_MOVE_STATE::BOSS_THROW_STOP);
    // About 128 frames, although the death mode is still on: the anger is not stretched to five
    // times its length.
    EXPECT_NEAR(frames, 2 * kSecond, 3);
    EXPECT_EQ(driver->Zombie_Script.size(), alone);
    for (size_t called = 1; called <= 10; ++called) {
        // The first zombie gets two frames to appear after the state change, the others 32 frames
        // each, which is half a second.
        mission.Step(called == 1 ? 2 : kSecond / 2);
        EXPECT_EQ(driver->Zombie_Script.size(), alone + called) << called;
    }
    // Room for four more calls at the same pace, which shows that the calling ends at ten.
    mission.Step(2 * kSecond);
    EXPECT_EQ(driver->Zombie_Script.size(), alone + 10);
}

TEST_F(Boss_Arena, SummonsStopWhenTheBossIsGone) {
    ZOMBIE_Script* boss = Boss();
    boss->Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_ANGER;
    // Marks the anger clip as ended, so the boss goes on to the summons without the 2 s wait.
    boss->Anger_Ani_End_Check = true;
    const size_t alone = driver->Zombie_Script.size();
    mission.Step(2 + kSecond);  // the summons at 0, 0.5 and 1 s
    EXPECT_EQ(driver->Zombie_Script.size(), alone + 3);
    // Three of the ten have come. Five seconds would be time for the other seven, so an unchanged
    // count shows that the calling ended with the boss.
    engine::Destroy(&boss->gameObject());
    mission.Step(5 * kSecond);
    EXPECT_EQ(driver->Zombie_Script.size(), alone + 3);
}

// The attack timer runs on the death mode's fifth of the frame time; the walk does not wait for it.
TEST_F(Boss_Arena, TheDeathModeSlowsTheAttackTimer) {
    struct Case {
        bool death_mode;
        // 1.5 s * 64 = 96 frames. At a fifth of the frame time it takes five times as many, 480.
        int frames_to_attack;  // Atk_Delay 1.5 s
    } cases[] = {{false, 96}, {true, 480}};
    for (const Case& c : cases) {
        ZOMBIE_Script* boss = Boss();
        if (c.death_mode) boss->DeathMode_Speed_ON();
        boss->Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_THROW_STOP;
        boss->Atk_State = ATK_STATE::IDLE;
        // Starts the delay from nothing; the 10 that an arrival sets would let the attack begin at
        // once.
        boss->Atk_Time = 0;
        // Stops two frames short, and the three that follow go one past, so the start is pinned to
        // a few frames around the expected one.
        mission.Step(c.frames_to_attack - 2);
        EXPECT_EQ(boss->Atk_State, ATK_STATE::IDLE) << c.death_mode;
        mission.Step(3);
        EXPECT_EQ(boss->Atk_State, ATK_STATE::ATK_START) << c.death_mode;
        engine::Destroy(&boss->gameObject());
        mission.Step();
    }
}

// A raid boss wears the auras its stage's anger kind names; a story boss none.
TEST_F(Boss_Arena, AurasFollowTheRaidStagesAngerKind) {
    struct Case {
        GAMEPLAY_MODE mode;
        int angry;
        bool first, second;
    } cases[] = {
        {GAMEPLAY_MODE::BOSS_RAID, 0, false, false}, {GAMEPLAY_MODE::BOSS_RAID, 1, true, false},
        {GAMEPLAY_MODE::BOSS_RAID, 2, false, true},  {GAMEPLAY_MODE::BOSS_RAID, 3, true, true},
        {GAMEPLAY_MODE::STAGE, 3, false, false},
    };
    // Kind 1 lights the first aura, 2 the second and 3 both. The story case keeps the row at 3, so
    // the mode alone must hold the auras back.
    for (const Case& c : cases) {
        ASSERT_TRUE(ALLDATA::Table_Json_Load("BossRaid_Attribute",
                                             "[[1, 340000, \"1_20\", " + std::to_string(c.angry) +
                                                 ", 500, 20, 0.5, \"img\", 0, 0, 0, 0, 0]]"));
        mission.hub->GamePlay_Mode = c.mode;
        ZOMBIE_Script* boss = driver->Make_Boss();
        ASSERT_NE(boss, nullptr);
        // Stops the test before the two auras are read by index. No frame is stepped since the
        // boss was made, so Make_Boss itself must have set them.
        ASSERT_EQ(boss->Boss_Effect_OJ.size(), 2u);
        EXPECT_EQ(boss->Boss_Effect_OJ[0]->activeSelf(), c.first) << c.angry;
        EXPECT_EQ(boss->Boss_Effect_OJ[1]->activeSelf(), c.second) << c.angry;
        engine::Destroy(&boss->gameObject());
        mission.Step();
    }
}
