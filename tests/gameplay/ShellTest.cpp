// Launcher shells, rockets and the turret's shells: flight by a per-frame force against
// fixed physics steps, the first contact on real physics, the blast over a scripted
// overlap (order, sides, barrels, the hit budget) and thrown objects shot down.

#include <cmath>

#include <gtest/gtest.h>

#include "HelperShooterScene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/LAUNCHER_SHELL_AI_Script.h"
#include "gameplay/LAUNCHER_SHELL_Script.h"
#include "gameplay/THROW_ITEM_Script.h"
#include "gameplay/TURRET_Script.h"

namespace {

using helpertest::Helper_Scene;
using helpertest::Hit_Zombie;

// The shells with their physics callbacks callable from a test.
class Open_Shell : public LAUNCHER_SHELL_Script {
  public:
    using LAUNCHER_SHELL_Script::OnCollisionEnter;
    using LAUNCHER_SHELL_Script::OnTriggerEnter;
};
class Open_AI_Shell : public LAUNCHER_SHELL_AI_Script {
  public:
    using LAUNCHER_SHELL_AI_Script::OnCollisionEnter;
};

engine::Collision Contact_At(engine::Vector3 point) {
    engine::Collision c;
    c.contacts.push_back({point, {0, 0, -1}});
    return c;
}

LAUNCHER_SHELL_Script* Fire(SHELL_KIND_STATE kind, engine::Vector3 at, float speed) {
    const char* path = kind == SHELL_KIND_STATE::ROCKET ? "10_Effect_Prefab/RPG_Rocket_OJ"
                                                        : "10_Effect_Prefab/Launcher_Shell_OJ";
    engine::GameObject* shell = engine::Templates::Instantiate(path);
    EXPECT_NE(shell, nullptr) << path;
    if (!shell) return nullptr;
    auto* script = shell->GetComponent<LAUNCHER_SHELL_Script>();
    script->Launcher_Shell_Init(kind, at, engine::Quaternion::identity(), speed);
    return script;
}

// A force added in a frame acts in the next fixed step only: with two steps per frame
// the shell gains half the speed per second that it gains with one.
TEST(LauncherShell, ForcePerFrameAgainstFixedSteps) {
    struct Case {
        float frame;
        int frames;
        float speed_after;  // 200 × fixed step × (frames − 1): the last frame's force is still pending
    };
    const float step = 1.0f / 64;
    for (const Case& c : {Case{1.0f / 64, 32, 200 * step * 31}, Case{1.0f / 32, 16, 200 * step * 15}}) {
        Helper_Scene s;
        engine::Time::set_fixedDeltaTime(step);
        LAUNCHER_SHELL_Script* shell = Fire(SHELL_KIND_STATE::LAUNCHER, {0, 0, 0}, 200);
        ASSERT_NE(shell, nullptr);
        engine::Ref<engine::Rigidbody> body(shell->gameObject().GetComponent<engine::Rigidbody>());
        for (int f = 0; f < c.frames; ++f) s.phone.runtime().Step(c.frame);
        ASSERT_TRUE(body);
        const engine::Vector3 v = body->velocity();
        EXPECT_NEAR(v.z, c.speed_after, 1e-3) << "frame " << c.frame;
        EXPECT_NEAR(v.x, 0, 1e-5);
        EXPECT_NEAR(v.y, 0, 1e-5);
        EXPECT_GT(body->transform().position().z, 0);
    }
}

TEST(LauncherShell, GoesAfterFiveSecondsWhateverHappens) {
    Helper_Scene s;
    LAUNCHER_SHELL_Script* shell = Fire(SHELL_KIND_STATE::LAUNCHER, {0, 50, 0}, 0);
    engine::Ref<LAUNCHER_SHELL_Script> ref(shell);
    s.Step(319);
    EXPECT_TRUE(ref);
    s.Step(1);
    EXPECT_FALSE(ref);
}

// Real physics: the shell flies into a wall. The rocket's blast effect is the driver's
// grenade explosion at the first contact point, the launcher's its own effect at the shell.
TEST(LauncherShell, FirstContactOnAWall) {
    struct Case {
        SHELL_KIND_STATE kind;
        const char* effect;
    };
    for (const Case& c : {Case{SHELL_KIND_STATE::ROCKET, "Grenade_Explosion"},
                          Case{SHELL_KIND_STATE::LAUNCHER, "Launcher_Shell_Explosion_new"}}) {
        Helper_Scene s;
        engine::Time::set_fixedDeltaTime(1.0f / 64);
        engine::BoxCollider* wall = s.Part(nullptr, "WALL", 0, {0, 0, 8});
        wall->set_size({6, 6, 0.2f});
        LAUNCHER_SHELL_Script* shell = Fire(c.kind, {0, 0, 0}, 200);
        engine::Ref<LAUNCHER_SHELL_Script> ref(shell);
        int frames = 0;
        while (ref && frames < 200) {
            s.Step();
            ++frames;
        }
        ASSERT_FALSE(ref) << c.effect << ": the shell never hit";
        EXPECT_LT(frames, 100);
        engine::GameObject* effect = s.First(c.effect);
        ASSERT_NE(effect, nullptr) << c.effect;
        const engine::Vector3 at = effect->transform().position();
        EXPECT_NEAR(at.x, 0, 0.01);
        EXPECT_NEAR(at.y, 0, 0.01);
        if (c.kind == SHELL_KIND_STATE::ROCKET)
            EXPECT_NEAR(at.z, 7.9, 0.02) << "on the wall's face";
        else
            EXPECT_LT(at.z, 7.9) << "at the shell's centre, short of the face";
        const char* other =
            c.kind == SHELL_KIND_STATE::ROCKET ? "Launcher_Shell_Explosion_new" : "Grenade_Explosion";
        EXPECT_EQ(s.Count(other), 0);
    }
}

TEST(LauncherShell, BlastRadiusByKind) {
    for (auto [kind, radius] :
         {std::pair{SHELL_KIND_STATE::LAUNCHER, 3.0f}, std::pair{SHELL_KIND_STATE::ROCKET, 4.0f}}) {
        Helper_Scene s;
        engine::ScriptedPhysics physics;
        engine::ScopedPhysicsQueries scope(physics);
        engine::GameObject* object = engine::GameObject::Create("Shell");
        object->transform().set_position({1, 2, 3});
        auto* shell = object->AddComponent<Open_Shell>();
        shell->Shell_Kind_State = kind;
        shell->OnCollisionEnter(Contact_At({1, 2, 4}));
        ASSERT_EQ(physics.calls().size(), 1u);
        EXPECT_EQ(physics.calls()[0].radius, radius);
        EXPECT_EQ(physics.calls()[0].origin, (engine::Vector3{1, 2, 3}));
    }
}

// The overlap's order decides: a zombie before the barrel takes the shell's hit and then
// the barrel's, one after it is already dead. No zombie is hit twice by one shell, and
// zombies going for the other side are left alone.
TEST(LauncherShell, BlastOrderBarrelAndSides) {
    Helper_Scene s;
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    Hit_Zombie* before = s.Zombie(1, {0, 0, 5});
    Hit_Zombie* after = s.Zombie(2, {1, 0, 5});
    Hit_Zombie* rival_side = s.Zombie(3, {-1, 0, 5}, 5, 100, ENEMY_TARGET::AI);
    engine::GameObject* barrel = &s.Part(nullptr, "Barrel", 0, {0, 0, 6})->gameObject();
    physics.QueueOverlapSphere(
        {s.Part(&before->gameObject(), "Body"), s.Part(&rival_side->gameObject(), "Body"),
         barrel->GetComponent<engine::BoxCollider>(), s.Part(&after->gameObject(), "Body"),
         s.Part(&before->gameObject(), "Head", helpertest::kHeadLayer)});
    engine::GameObject* object = engine::GameObject::Create("Shell");
    object->transform().set_position({0, 0, 5});
    auto* shell = object->AddComponent<Open_Shell>();
    shell->OnCollisionEnter(Contact_At({0, 0, 5.5f}));

    ASSERT_EQ(before->Hits.size(), 2u);
    EXPECT_EQ(before->Hits[0].Damage, 40);
    EXPECT_EQ(before->Hits[0].Kind, "LAUNCHER");
    EXPECT_EQ(before->Hits[0].Start, (engine::Vector3{0, 0, 5}));
    EXPECT_EQ(before->Hits[0].Target, (engine::Vector3{}));
    EXPECT_FALSE(before->Hits[0].Head);
    EXPECT_EQ(before->Hits[1].Damage, -100);
    EXPECT_EQ(before->Hits[1].Kind, "GRENADE");
    ASSERT_EQ(after->Hits.size(), 1u) << "dead before the shell reached it";
    EXPECT_EQ(after->Hits[0].Damage, -100);
    EXPECT_TRUE(rival_side->Hits.empty());
    EXPECT_FALSE(barrel->activeSelf());
    EXPECT_EQ(shell->One_Check.count("Zombie_1"), 1u);
    EXPECT_EQ(shell->One_Check.count("Zombie_2"), 0u);
    EXPECT_TRUE(object->destroyPending());
}

// Helmets and shields count against the turret shell's budget; barrels and thrown objects
// are not its business.
TEST(TurretShell, HitBudget) {
    Helper_Scene s;
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scope(physics);
    engine::GameObject* turret_object = engine::GameObject::Create("Turret");
    auto* turret = turret_object->AddComponent<TURRET_Script>();
    turret->Turret_Atk = 50;
    turret->Turret_Critical = -1;
    std::vector<Hit_Zombie*> zombies;
    for (int id = 1; id <= 4; ++id) zombies.push_back(s.Zombie(id, {float(id), 0, 5}));
    engine::BoxCollider* barrel = s.Part(nullptr, "Barrel");
    physics.QueueOverlapSphere(
        {barrel, s.Part(&zombies[0]->gameObject(), "Helmet"), s.Part(&zombies[0]->gameObject(), "Body"),
         s.Part(&zombies[1]->gameObject(), "Body"), s.Part(&zombies[2]->gameObject(), "Body"),
         s.Part(&zombies[3]->gameObject(), "Body")});
    engine::GameObject* object = engine::GameObject::Create("Shell");
    auto* shell = object->AddComponent<Open_AI_Shell>();
    shell->Launcher_Shell_Init(turret, {0, 0, 5}, engine::Quaternion::identity(), 3, 0.5f);
    shell->OnCollisionEnter(Contact_At({0, 0, 5}));

    ASSERT_EQ(physics.calls().size(), 1u);
    EXPECT_EQ(physics.calls()[0].radius, 0.5f);
    ASSERT_EQ(zombies[0]->Armour_Hits.size(), 1u);
    EXPECT_EQ(zombies[0]->Armour_Hits[0], (std::pair<float, int>{50, 0}));
    ASSERT_EQ(zombies[0]->Hits.size(), 1u);
    EXPECT_EQ(zombies[0]->Hits[0].Kind, "LAUNCHER");
    EXPECT_EQ(zombies[1]->Hits.size(), 1u);
    EXPECT_TRUE(zombies[2]->Hits.empty());
    EXPECT_TRUE(zombies[3]->Hits.empty());
    EXPECT_TRUE(barrel->gameObject().activeSelf());
    EXPECT_EQ(shell->Zombie_Damage_MAX, 0);
    EXPECT_EQ(s.Count("Launcher_Shell_AI_Explosion"), 1);
}

// A shell passing a thrown object's trigger knocks the weapon's attack (40) off it and goes.
TEST(LauncherShell, ShootsDownThrownObjects) {
    struct Case {
        float hp;
        bool gone;
    };
    for (const Case& c : {Case{0, false}, Case{5, true}, Case{40, true}, Case{50, false}}) {
        Helper_Scene s;
        engine::GameObject* thrown = engine::GameObject::Create("Thrown");
        thrown->set_tag("Throw_Item");
        auto* item = thrown->AddComponent<THROW_ITEM_Script>();
        item->Now_HP = c.hp;
        item->Destroy_Check = c.hp != 0;
        auto* trigger = thrown->AddComponent<engine::SphereCollider>();
        engine::GameObject* object = engine::GameObject::Create("Shell");
        auto* shell = object->AddComponent<Open_Shell>();
        shell->Move_Speed = 200;
        shell->OnTriggerEnter(*trigger);
        EXPECT_EQ(thrown->destroyPending(), c.gone) << "HP " << c.hp;
        EXPECT_TRUE(object->destroyPending());
        EXPECT_EQ(s.Count("Launcher_Shell_Explosion"), 1);
    }
}

TEST(LauncherShell, OtherTriggersLetItFlyOn) {
    Helper_Scene s;
    engine::BoxCollider* player = s.Part(nullptr, "Player");
    engine::GameObject* object = engine::GameObject::Create("Shell");
    auto* shell = object->AddComponent<Open_Shell>();
    shell->OnTriggerEnter(*player);
    EXPECT_FALSE(object->destroyPending());
}

}  // namespace
