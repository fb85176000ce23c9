// The raid drone: its stats by drone level, hover between points, the visible-target
// search (one of the two nearest to their goal), the burst and cooldown and its hits.

#include <gtest/gtest.h>

#include "HelperShooterScene.h"
#include "core/ALLDATA.h"
#include "engine/log/Log.h"
#include "engine/resource/Templates.h"
#include "gameplay/DRONE_Script.h"

namespace {

using helpertest::Helper_Scene;
using helpertest::Hit_Zombie;

struct Drone_Scene : Helper_Scene {
    Drone_Scene() {
        EXPECT_TRUE(
            ALLDATA::Table_Json_Load("BossRaid_Support_unit",
                                     "[[1000, 1, 3000, 0, 10, 1, 5], [1000, 2, 4500, 0, 15, 1.5, 5.5],"
                                     " [1001, 1, 3000, 0, 99, 9, 9]]"));
        hub->BossRaid_Drone_Index = 1000;
        hub->BossRaid_Drone_Level = 1;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* point = engine::GameObject::Create("Drone_Move_Point_" + std::to_string(i));
            point->transform().set_position({float(4 * i), 3.5f, 2});
            points.emplace_back(point);
        }
        engine::GameObject* made = engine::Templates::Instantiate("5_Boss_Raid_Prefab/Drone_1000");
        EXPECT_NE(made, nullptr);
        drone = made ? made->GetComponent<DRONE_Script>() : nullptr;
    }
    void Init() { drone->Drone_Init(engine::Ref<GAMEPLAY_Script>(driver), &driver->Zombie_Script, points); }
    engine::Vector3 Muzzle() const { return drone->Shot_Point_OJ->transform().position(); }

    std::vector<engine::Ref<engine::GameObject>> points;
    DRONE_Script* drone = nullptr;
};

TEST(Drone, StatsByStoredLevel) {
    struct Case {
        int index, level;
        float atk, speed, critical;
        bool logged;
    };
    for (const Case& c : {Case{1000, 1, 10, 1, 5, false}, Case{1000, 2, 15, 1.5f, 5.5f, false},
                          Case{1001, 1, 99, 9, 9, false}, Case{1000, 9, 0, 0, 0, true}}) {
        Drone_Scene s;
        ASSERT_NE(s.drone, nullptr);
        s.hub->BossRaid_Drone_Index = c.index;
        s.hub->BossRaid_Drone_Level = c.level;
        engine::LogCapture log;
        s.Init();
        EXPECT_EQ(s.drone->Drone_Atk, c.atk) << c.level;
        EXPECT_EQ(s.drone->Drone_Fire_Speed, c.speed);
        EXPECT_EQ(s.drone->Drone_Critical, c.critical);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "no drone data"), c.logged);
        EXPECT_TRUE(s.drone->Operation_Check) << "the raid goes on";
        EXPECT_EQ(s.drone->transform().position(), (engine::Vector3{0, 3.5f, 2}));
    }
}

// Every three seconds a point other than the current one, up to ten draws; the drone
// closes on it by the frame time's fraction of the gap and waits within 0.2.
TEST(Drone, HoverDrawsAnotherPoint) {
    struct Case {
        std::vector<int> draws;
        int point;
    };
    for (const Case& c : {Case{{2}, 2}, Case{{0, 0, 1}, 1}, Case{std::vector<int>(10, 0), 0}}) {
        Drone_Scene s;
        s.Init();
        for (int d : c.draws) s.phone.random().QueueInt(d);
        s.Step(2);  // IDLE → WAIT, then the draw
        EXPECT_EQ(s.drone->Drone_Move_Point_Index, c.point);
        EXPECT_EQ(s.drone->Drone_Move_State, DRONE_MOVE_STATE::MOVE);
        EXPECT_EQ(s.phone.random().Pending(), 0u);
        EXPECT_EQ(s.drone->Drone_Move_Time, 3);
    }
    Drone_Scene s;
    s.Init();
    s.phone.random().QueueInt(1);
    s.Step(2);
    const engine::Vector3 before = s.drone->transform().position();
    s.Step();
    EXPECT_NEAR(s.drone->transform().position().x, before.x + (4 - before.x) / 64, 1e-4);
    const int frames = test_support::StepUntil(
        s.phone.runtime(), [&] { return s.drone->Drone_Move_State == DRONE_MOVE_STATE::WAIT; }, 400);
    EXPECT_LT(frames, 400);
    EXPECT_LT(engine::Vector3::Distance(s.drone->transform().position(), {4, 3.5f, 2}), 0.2f);
}

// A zombie is listed when its ray first meets any living zombie; the list goes nearest
// to its goal first, and the drone takes place 0 or 1 of it.
TEST(Drone, SearchTakesOneOfTheTwoNearest) {
    struct Case {
        int draw;
        int target;
    };
    for (const Case& c : {Case{0, 2}, Case{1, 1}}) {
        Drone_Scene s;
        engine::ScriptedPhysics physics;
        engine::ScopedPhysicsQueries scope(physics);
        s.Init();
        Hit_Zombie* far = s.Zombie(1, {0, 0, 20}, 9);
        Hit_Zombie* near = s.Zombie(2, {3, 0, 20}, 2);
        Hit_Zombie* hidden = s.Zombie(3, {6, 0, 20}, 1);
        Hit_Zombie* in_front = s.Zombie(4, {0, 0, 10}, 5, 0);  // dead: its ray meets nothing living
        engine::BoxCollider* far_body = s.Part(&far->gameObject(), "Body");
        // zombie 2's ray meets zombie 1 standing in front: a clear line all the same
        physics.QueueRaycast(helpertest::Helper_Scene::Hit_On(*far_body, {0, 1, 20}));
        physics.QueueRaycast(helpertest::Helper_Scene::Hit_On(*far_body, {0, 1, 20}));
        physics.QueueRaycast(helpertest::Helper_Scene::Hit_On(*s.Part(nullptr, "WALL"), {6, 1, 15}));
        physics.QueueRaycast(
            helpertest::Helper_Scene::Hit_On(*s.Part(&in_front->gameObject(), "Body"), {0, 1, 10}));
        s.phone.random().QueueInt(c.draw);  // movement only leaves IDLE this frame: the search draws first
        s.drone->Drone_Target_State = DRONE_TARGET_STATE::SEARCH;
        s.drone->Drone_Atk_State = DRONE_ATK_STATE::WAIT;
        s.Step();
        ASSERT_EQ(physics.CallCount(engine::ScriptedPhysics::Query::Raycast), 4u);
        const auto& call = physics.calls()[0];
        EXPECT_EQ(call.origin, s.Muzzle());
        EXPECT_EQ(call.direction, (far->transform().position() + engine::Vector3{0, 1.5f, 0} - s.Muzzle()));
        ASSERT_TRUE(s.drone->Target_Zombie_Script);
        EXPECT_EQ(s.drone->Target_Zombie_Script->Zombie_ID, c.target);
        EXPECT_EQ(s.drone->Drone_Target_State, DRONE_TARGET_STATE::HEAD_MOVE);
        (void)near;
        (void)hidden;
    }
}

TEST(Drone, NoVisibleZombieKeepsSearchingAndHovering) {
    Drone_Scene s;
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    s.Init();
    s.Zombie(1, {0, 0, 20});
    s.phone.random().QueueInt(2);
    s.Step(200);
    EXPECT_EQ(s.drone->Drone_Target_State, DRONE_TARGET_STATE::SEARCH);
    EXPECT_FALSE(s.drone->PlasmaGun_Laser_OJ) << "never fired";
    EXPECT_NE(s.drone->transform().position(), (engine::Vector3{0, 3.5f, 2})) << "hovered on";
}

// One second without beam, two seconds of burst, then a new search: the beam exists only
// during the burst, and the firing sound repeats every 0.2 s.
TEST(Drone, BurstAndCooldown) {
    Drone_Scene s;
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    s.Init();
    Hit_Zombie* target = s.Zombie(1, {0, 0, 20}, 5, 1e9f);
    s.drone->Target_Zombie_Script = engine::Ref<ZOMBIE_Script>(target);
    s.drone->Drone_Target_State = DRONE_TARGET_STATE::HEAD_MOVE;
    s.drone->Tartget_Pos_Time = 100;  // keep the aim point: no draws
    s.drone->Drone_Move_Point.clear();
    engine::BoxCollider* body = s.Part(&target->gameObject(), "Body");
    for (int i = 0; i < 400; ++i) physics.QueueRaycast(helpertest::Helper_Scene::Hit_On(*body, {0, 1, 20}));
    s.Step(1);  // IDLE → WAIT
    s.Step(63);
    EXPECT_EQ(s.drone->Drone_Atk_State, DRONE_ATK_STATE::WAIT);
    s.Step(1);  // a full second
    EXPECT_EQ(s.drone->Drone_Atk_State, DRONE_ATK_STATE::SHOT);
    EXPECT_TRUE(target->Hits.empty());
    s.Step(1);
    EXPECT_TRUE(s.drone->PlasmaGun_Laser_OJ);
    EXPECT_EQ(s.drone->PlasmaGun_Laser_OJ->transform().parent(), &s.drone->Shot_Point_OJ->transform());
    s.Step(126);
    EXPECT_EQ(s.drone->Drone_Atk_State, DRONE_ATK_STATE::SHOT);
    s.Step(1);  // two seconds of burst
    EXPECT_EQ(s.drone->Drone_Atk_State, DRONE_ATK_STATE::WAIT);
    EXPECT_EQ(s.drone->Drone_Target_State, DRONE_TARGET_STATE::SEARCH);
    // One hit per "Drone_Fire" clip (0.25 s at speed 1): eight in the burst.
    EXPECT_EQ(target->Hits.size(), 8u);
    for (const auto& hit : target->Hits) EXPECT_EQ(hit.Kind, "DRONE");
    s.Step(1);
    EXPECT_FALSE(s.drone->PlasmaGun_Laser_OJ) << "the beam goes with the burst";
}

// Attack × 1.3 when the critical chance reaches the roll, × 2 on the head-shot layer; a wall
// takes nothing.
TEST(Drone, HitDamage) {
    struct Case {
        const char* tag;
        int layer;
        float roll;
        float damage;
        bool head;
    };
    for (const Case& c : {Case{"Body", 0, 50, 10, false}, Case{"Body", 0, 5, 13, false},
                          Case{"Head", helpertest::kHeadLayer, 50, 20, true},
                          Case{"Head", helpertest::kHeadLayer, 0, 26, true}, Case{"WALL", 0, 0, 0, false}}) {
        Drone_Scene s;
        engine::ScriptedPhysics physics;
        engine::ScopedPhysicsQueries scope(physics);
        s.Init();
        Hit_Zombie* target = s.Zombie(1, {0, 0, 20});
        s.drone->Target_Zombie_Script = engine::Ref<ZOMBIE_Script>(target);
        s.drone->Drone_Target_State = DRONE_TARGET_STATE::HEAD_MOVE;
        s.drone->Tartget_Pos_Time = 100;
        s.drone->Drone_Atk_State = DRONE_ATK_STATE::SHOT;
        s.drone->Drone_Move_Point.clear();
        engine::BoxCollider* part =
            s.Part(std::string(c.tag) == "WALL" ? nullptr : &target->gameObject(), c.tag, c.layer);
        physics.QueueRaycast(helpertest::Helper_Scene::Hit_On(*part, {0, 1.7f, 20}));
        s.phone.random().QueueFloat(c.roll);
        s.Step();
        if (c.damage == 0) {
            EXPECT_TRUE(target->Hits.empty());
            EXPECT_EQ(s.Count("Hit_Blood"), 0);
            continue;
        }
        ASSERT_EQ(target->Hits.size(), 1u) << c.tag << " " << c.roll;
        EXPECT_FLOAT_EQ(target->Hits[0].Damage, c.damage);
        EXPECT_EQ(target->Hits[0].Head, c.head);
        EXPECT_EQ(target->Hits[0].Start, s.Muzzle());
        EXPECT_EQ(target->Hits[0].Target, (engine::Vector3{0, 1.7f, 20}));
        EXPECT_EQ(s.Count("Hit_Blood"), 1);
    }
}

}  // namespace
