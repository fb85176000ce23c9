// The survival-defence turret: stats with the card's upgrades, the search among the four
// nearest, the head's two seconds to get a clear line, firing and holding on its target.

#include <gtest/gtest.h>

#include "HelperShooterScene.h"
#include "core/ALLDATA.h"
#include "core/INVENTORY_Script.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/log/Log.h"
#include "gameplay/LASERSHOT_Script.h"
#include "gameplay/LAUNCHER_SHELL_AI_Script.h"
#include "gameplay/TURRET_Script.h"

namespace {

using helpertest::Helper_Scene;
using helpertest::Hit_Zombie;

std::string Weapon_Row(int index, const char* type, float atk, float speed, float critical) {
    return "[" + std::to_string(index) + ", \"" + type + "\", \"W\", " + std::to_string(atk) + ", " +
           std::to_string(speed) + ", " + std::to_string(critical) + ", 0, 0, 0, 1, 0, 0, 0, 0, \"C\", 1, 3]";
}

struct Turret_Scene : Helper_Scene {
    explicit Turret_Scene(const std::string& upgrades = "[]", int index = 2000) {
        EXPECT_TRUE(
            ALLDATA::Table_Json_Load("Survival_Weapon", "[" + Weapon_Row(2000, "HMG", 20, 0.4f, 2) + "," +
                                                            Weapon_Row(2001, "MINIGUN", 28, 0.5f, 3) + "," +
                                                            Weapon_Row(2002, "LAUNCHER", 70, 0.3f, 4) + "]"));
        // "[]" keeps the game's own rows (an empty table cannot be loaded).
        if (upgrades != "[]") {
            EXPECT_TRUE(ALLDATA::Table_Json_Load("Survival_Weapon_Upgrade", upgrades));
        }
        engine::GameObject* root = engine::GameObject::Create("Turret_" + std::to_string(index));
        engine::GameObject* head = engine::GameObject::Create("Turret_Head", &root->transform());
        head->transform().set_localPosition({0, 1, 0});
        engine::GameObject* muzzle = engine::GameObject::Create("Turret_Muzzle", &head->transform());
        // As in the scenes: the barrel along the head's -Y, which the script's offset turns onto the aim.
        muzzle->transform().set_localPosition({0, -0.6f, 0});
        muzzle->transform().set_localRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* clips = root->AddComponent<engine::Animation>();
        for (const char* name : {"Turret_01_Fire", "Turret_02_Fire", "Turret_03_Fire"})
            clips->AddClip({name, 0.25f, engine::Animation::WrapMode::Once, 1, {}});
        turret = root->AddComponent<TURRET_Script>();
        turret->Turret_Index = index;
        turret->Zombie_Damage_MAX = 3;
        turret->Animation_Component = engine::Ref<engine::Animation>(clips);
        turret->Zombie_Look_OJ = engine::Ref<engine::GameObject>(head);
        turret->Shot_Point_OJ = engine::Ref<engine::GameObject>(muzzle);
    }
    void Init() { turret->Turret_Init(engine::Ref<GAMEPLAY_Script>(driver), &driver->Zombie_Script); }
    engine::Vector3 Muzzle() const { return turret->Shot_Point_OJ->transform().position(); }

    TURRET_Script* turret = nullptr;
};

std::string Upgrade(int index, const char* type, int level, float atk, float speed, float critical) {
    return "[" + std::to_string(index) + ", \"" + type + "\", " + std::to_string(level) + ", 0, 0, " +
           std::to_string(atk) + ", " + std::to_string(speed) + ", " + std::to_string(critical) +
           ", \"D\", \"909090\"]";
}

// The weapon row plus the card's upgrade rows: one all-type row, or attack, speed and
// critical rows at their own levels; no attack row means no additions and the error line.
TEST(Turret, StatsWithUpgrades) {
    struct Case {
        std::string rows;
        float atk, speed, critical;
        bool logged;
    };
    const std::string atk = Upgrade(2000, "ATK_TYPE", 2, 5, 0, 0);
    const std::string speed = Upgrade(2000, "ATKSPEED_TYPE", 1, 0, 0.1f, 0);
    const std::string critical = Upgrade(2000, "CRITICALCHANCE_TYPE", 3, 0, 0, 1.5f);
    const std::string all = Upgrade(2000, "ALL_TYPE", 2, 7, 0.2f, 2.5f);
    for (const Case& c :
         {Case{"[" + atk + "," + speed + "," + critical + "]", 5, 0.1f, 1.5f, false},
          Case{"[" + atk + "]", 5, 0, 0, false}, Case{"[" + speed + "," + critical + "]", 0, 0, 0, true},
          Case{"[" + all + "]", 7, 0.2f, 2.5f, false},
          Case{"[" + Upgrade(2001, "ATK_TYPE", 2, 5, 0, 0) + "]", 0, 0, 0, true}}) {
        Turret_Scene s(c.rows);
        INVENTORY_Script::S[2000] = {2000, 0, 2, 1, 3};
        engine::LogCapture log;
        s.Init();
        EXPECT_EQ(s.turret->Turret_Atk, 20) << c.rows;
        EXPECT_FLOAT_EQ(s.turret->Survival_Add_Atk, c.atk) << c.rows;
        EXPECT_FLOAT_EQ(s.turret->Survival_Add_Fire_Speed, c.speed) << c.rows;
        EXPECT_FLOAT_EQ(s.turret->Survival_Add_Critical, c.critical) << c.rows;
        EXPECT_FLOAT_EQ(s.turret->Turret_Fire_Speed, 0.4f + c.speed);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "무기 업그레이드 데이터가 없다."), c.logged)
            << c.rows;
        EXPECT_EQ(s.turret->Turret_Atk_Type, TURRET_ATK_TYPE::SHOT);
        INVENTORY_Script::S.clear();
    }
}

TEST(Turret, FireClipByScene) {
    for (auto [value, name] : {std::pair{0, "Turret_01_Fire"}, std::pair{1, "Turret_02_Fire"},
                               std::pair{2, "Turret_03_Fire"}, std::pair{7, "Turret_03_Fire"}}) {
        Turret_Scene s;
        s.turret->Animation_Fire_Name = static_cast<TURRET_FIRE_ANI_NAME>(value);
        s.Init();
        EXPECT_EQ(s.turret->Fire_Ani_Name, name);
    }
}

// The draw of 0..3 picks that place among the nearest, and place 0 when the list is
// shorter: with two candidates the nearest comes up three times in four.
TEST(Turret, SearchAmongTheFourNearest) {
    struct Case {
        int visible;
        int draw;
        int target;  // by its place, nearest first
    };
    for (const Case& c : {Case{2, 0, 0}, Case{2, 1, 1}, Case{2, 2, 0}, Case{2, 3, 0}, Case{1, 3, 0},
                          Case{5, 3, 3}, Case{5, 2, 2}}) {
        Turret_Scene s;
        engine::ScriptedPhysics physics;
        engine::ScopedPhysicsQueries scope(physics);
        s.Init();
        std::vector<Hit_Zombie*> by_place;
        // Registered farthest first, so the order comes from the sort.
        for (int i = c.visible - 1; i >= 0; --i) {
            Hit_Zombie* z = s.Zombie(10 + i, {float(i), 0, 15}, 1.0f + i);
            physics.QueueRaycast(
                helpertest::Helper_Scene::Hit_On(*s.Part(&z->gameObject(), "Body"), {0, 1, 15}));
            by_place.insert(by_place.begin(), z);
        }
        s.phone.random().QueueInt(c.draw);
        s.Step(2);  // IDLE → SEARCH, then the search
        ASSERT_EQ(s.turret->Turret_State, TURRET_STATE::HEAD_MOVE);
        EXPECT_EQ(s.turret->Target_Zombie_Script.Get(), by_place[c.target]) << c.visible << " " << c.draw;
        EXPECT_EQ(s.turret->Turret_Head_Move_Time_MAX, 2);
        const auto& call = physics.calls().back();
        EXPECT_EQ(call.origin, s.Muzzle());
    }
}

struct Aiming : Turret_Scene {
    Aiming() {
        Init();
        target = Zombie(1, {0, 0, 15});
        turret->Target_Zombie_Script = engine::Ref<ZOMBIE_Script>(target);
        turret->Turret_State = TURRET_STATE::HEAD_MOVE;
        turret->Turret_Head_Move_Time_MAX = 2;
        body = Part(&target->gameObject(), "Body");
    }
    Hit_Zombie* target = nullptr;
    engine::BoxCollider* body = nullptr;
};

TEST(Turret, HeadMoveUntilAClearLineOrTwoSeconds) {
    {
        Aiming s;
        engine::ScriptedPhysics physics;
        engine::ScopedPhysicsQueries scope(physics);
        const engine::Quaternion before = s.turret->Zombie_Look_OJ->transform().rotation();
        s.Step(127);
        EXPECT_EQ(s.turret->Turret_State, TURRET_STATE::HEAD_MOVE);
        EXPECT_NE(s.turret->Zombie_Look_OJ->transform().rotation(), before) << "the head turns";
        s.Step(1);
        EXPECT_EQ(s.turret->Turret_State, TURRET_STATE::SEARCH) << "dropped after two seconds";
    }
    {
        Aiming s;
        engine::ScriptedPhysics physics;
        engine::ScopedPhysicsQueries scope(physics);
        physics.QueueRaycast(std::nullopt);
        physics.QueueRaycast(helpertest::Helper_Scene::Hit_On(*s.body, {0, 1, 15}));
        s.Step();
        EXPECT_EQ(s.turret->Turret_State, TURRET_STATE::HEAD_MOVE);
        s.Step();
        EXPECT_EQ(s.turret->Turret_State, TURRET_STATE::SHOT);
        const auto& call = physics.calls().back();
        EXPECT_EQ(call.direction, s.turret->Shot_Point_OJ->transform().forward());
    }
}

// Real physics: the head turns onto the zombie with its offset until the barrel's own ray
// meets it, well within the two seconds.
TEST(Turret, HeadSettlesOnItsTarget) {
    Turret_Scene s;
    s.Init();
    Hit_Zombie* zombie = s.Zombie(1, {3, 0, 12});
    // The head aims at the zombie's feet: the body reaches down to the ground and a little below.
    s.Part(&zombie->gameObject(), "Body", 0, {3, 0.5f, 12})->set_size({0.8f, 3, 0.8f});
    const int frames = test_support::StepUntil(
        s.phone.runtime(), [&] { return s.turret->Turret_State == TURRET_STATE::SHOT; }, 128);
    EXPECT_LT(frames, 128);
    EXPECT_EQ(s.turret->Target_Zombie_Script.Get(), zombie);
}

// Bullets: A (+ upgrade) × 1.3 on a critical, × 2 on the head layer, "TURRET", a tracer to
// the hit point; one shot per fire clip; held on a living target even when walls block.
TEST(Turret, FiresAndHoldsOnItsTarget) {
    struct Case {
        const char* tag;
        int layer;
        float roll;
        float damage;
    };
    for (const Case& c :
         {Case{"Body", 0, 50, 20}, Case{"Body", 0, 2, 26}, Case{"Head", helpertest::kHeadLayer, 50, 40},
          Case{"Head", helpertest::kHeadLayer, 1, 52}}) {
        Aiming s;
        engine::ScriptedPhysics physics;
        engine::ScopedPhysicsQueries scope(physics);
        s.turret->Turret_State = TURRET_STATE::SHOT;
        for (int i = 0; i < 3; ++i) s.phone.random().QueueFloat(0);  // spread
        s.phone.random().QueueFloat(c.roll);
        physics.QueueRaycast(helpertest::Helper_Scene::Hit_On(
            *s.Part(&s.target->gameObject(), c.tag, c.layer), {0, 1.2f, 15}));
        s.Step();
        ASSERT_EQ(s.target->Hits.size(), 1u) << c.tag << " " << c.roll;
        EXPECT_FLOAT_EQ(s.target->Hits[0].Damage, c.damage);
        EXPECT_EQ(s.target->Hits[0].Kind, "TURRET");
        EXPECT_EQ(s.target->Hits[0].Start, s.Muzzle());
        const auto& shot = physics.calls().back();
        EXPECT_EQ(shot.direction, (engine::Vector3{0, 1, 15} - s.Muzzle())) << "toward the target, 1 up";
        engine::GameObject* tracer = s.First("Turret_Shot_Laser");
        ASSERT_NE(tracer, nullptr);
        EXPECT_EQ(tracer->GetComponent<LASERSHOT_Script>()->LineRenderer_Move_Speed, 0.4f);
        EXPECT_EQ(tracer->GetComponent<LASERSHOT_Script>()->LineRenderer_Pos[1],
                  (engine::Vector3{0, 1.2f, 15}));
        // While the clip plays no shot goes off; a wall in the way keeps the turret on its target.
        s.Step(3);
        EXPECT_EQ(s.target->Hits.size(), 1u);
        for (int i = 0; i < 50; ++i)
            physics.QueueRaycast(helpertest::Helper_Scene::Hit_On(*s.Part(nullptr, "WALL"), {0, 1, 10}));
        s.Step(60);
        EXPECT_EQ(s.turret->Turret_State, TURRET_STATE::SHOT);
        EXPECT_EQ(s.target->Hits.size(), 1u);
        s.target->Zombie_NOW_HP = 0;
        s.Step();
        EXPECT_EQ(s.turret->Turret_State, TURRET_STATE::SEARCH);
    }
}

TEST(Turret, LauncherFiresShellsAlongTheMuzzle) {
    Turret_Scene s("[]", 2002);
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    s.Init();
    ASSERT_EQ(s.turret->Turret_Atk_Type, TURRET_ATK_TYPE::LAUNCHER);
    Hit_Zombie* target = s.Zombie(1, {0, 0, 15});
    s.turret->Target_Zombie_Script = engine::Ref<ZOMBIE_Script>(target);
    s.turret->Turret_State = TURRET_STATE::SHOT;
    physics.QueueRaycast(helpertest::Helper_Scene::Hit_On(*s.Part(nullptr, "WALL"), {0, 1, 12}));
    s.Step();
    EXPECT_TRUE(target->Hits.empty()) << "the shell does the damage";
    engine::GameObject* shell = s.First("Launcher_Shell_AI_OJ");
    ASSERT_NE(shell, nullptr);
    auto* script = shell->GetComponent<LAUNCHER_SHELL_AI_Script>();
    EXPECT_EQ(script->Turret_Script.Get(), s.turret);
    EXPECT_EQ(script->Zombie_Damage_MAX, 3);
    EXPECT_EQ(script->OverlapSphere_Value, 0.5f);
    EXPECT_EQ(shell->transform().position(), s.Muzzle());
    EXPECT_TRUE(script->Opearation_Check);
}

TEST(Turret, FrozenOutsidePlay) {
    Aiming s;
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    s.driver->GamePlay_State = GAMEPLAY_STATE::GAME_PAUSE;
    s.Step(200);
    EXPECT_EQ(s.turret->Turret_State, TURRET_STATE::HEAD_MOVE);
    EXPECT_EQ(physics.calls().size(), 0u);
}

}  // namespace
