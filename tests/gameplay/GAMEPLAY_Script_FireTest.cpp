// The player's firing through the driver over scripted physics and random
// draws: the attack value, the gates of the shooting step, each shot kind's
// rays and hits, barrels, the spread ray and the crosshair colour.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/device/Device.h"
#include "engine/fx/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/object/World.h"
#include "engine/physics/ScopedPhysicsQueries.h"
#include "engine/physics/ScriptedPhysics.h"
#include "engine/ui/Image.h"
#include "gameplay/DAMAGE_NUM_Script.h"
#include "gameplay/LASERSHOT_Script.h"
#include "gameplay/LAUNCHER_SHELL_Script.h"

namespace {

using missiontest::Mission;
using Query = engine::ScriptedPhysics::Query;

// A zombie that records its hits and loses the damage.
class Target_Zombie : public ZOMBIE_Script {
  public:
    // Filled in step with Kinds, so index i in both describes the same hit. A hit on the helmet
    // goes to Armour instead and leaves these two untouched.
    std::vector<std::pair<float, bool>> Hits;  // damage, head shot
    std::vector<std::string> Kinds;
    std::vector<int> Armour;
    // Replaces the game's own hit handling without calling it, so a hit here changes nothing but
    // the records and the health. The two positions are ignored. The health may fall below zero,
    // because nothing clamps it.
    void Zombi_Hit_Operation(float Damage, engine::Vector3, engine::Vector3, bool head,
                             const std::string& kind) override {
        Hits.push_back({Damage, head});
        Kinds.push_back(kind);
        // Exactly -100 is the kill value: the health goes to 0 whatever it was. Any other negative
        // damage is recorded but leaves the health alone, while 35 on a zombie of 100 leaves 65.
        if (Damage == -100)
            Zombie_NOW_HP = 0;
        else if (Damage >= 0)
            Zombie_NOW_HP -= Damage;
    }
    // The damage argument is dropped, so a helmet hit costs no health. The flame test relies on
    // this to tell a helmet hit (one Armour entry, Hits empty) from a body hit.
    void Helmet_Hit_Operation(float, int type) override { Armour.push_back(type); }
};

// Builds a mission already in play with a plain rifle in hand, then replaces physics and random
// draws with queued answers. A test queues what the rays will meet, calls Shoot, and reads the
// outcome from the target zombies, the driver, the weapon and the recorded physics calls. Results
// must be queued before the shot that is to consume them.
struct Firing {
    explicit Firing(GAMEPLAY_MODE mode = GAMEPLAY_MODE::STAGE) : m(mode), scoped(physics) {
        // Play has to be started before the weapon is fetched, and the mode has to be chosen in
        // the constructor, since the mission is built from it.
        m.Start_Play();
        weapon = m.driver->Weapon_In_Hand();
        // The camera hangs under the rig and gets a real Camera component, because the driver's
        // aim rays and the damage numbers' screen points are computed through it.
        engine::GameObject* view =
            engine::GameObject::Create("Play_Camera_OJ", &m.camera->gameObject().transform());
        m.camera->Play_Camera = engine::Ref<engine::Camera>(view->AddComponent<engine::Camera>());
        muzzle = engine::GameObject::Create("Muzzle");
        // Height 1 matches the points made by Hit_Object, so a shot from here to a hit at distance
        // 5 runs straight from (0, 1, 0) to (0, 1, 5).
        muzzle->transform().set_position({0, 1, 0});
        m.driver->Shot_Hit_Start_Transform = engine::Ref<engine::GameObject>(muzzle);
        weapon->Weapon_Type = "RIFLE";
        weapon->Weapon_Name = "AK";
        weapon->ATK = 10;
        weapon->Level = 1;
        // With no critical chance and the gear levels cleared below, a body hit deals the plain 10
        // of ATK at level 1, which keeps the expected numbers simple.
        weapon->Critical = 0;
        weapon->Magazine_NOW = 30;
        weapon->Magazine_MAX = 30;
        weapon->Totoal_Bullet = 100;
        weapon->Aim_Move_Distance_Plus = 2;
        // Any time left here would make hits critical and send the rays through the centre of the
        // aim circle, so it is zeroed for tests that do not ask for the death mode.
        m.driver->DeathMode_Time_NOW = 0;
        m.hub->Head_Shot_Target_Layer = kHead;
        m.hub->User_Gear_Level = {};
        // Comes last so that queries recorded while the mission was starting do not count. The
        // tests compare CallCount with exact numbers.
        physics.Clear();
    }

    // Creates a target and registers it with the driver under its id. The id must be unique within
    // a test: a second zombie with the same id takes over the first one's entry in Zombie_Script.
    Target_Zombie* Zombie(int id, float hp, ENEMY_TARGET side = ENEMY_TARGET::PLAYER) {
        auto* z = engine::GameObject::Create("Target_" + std::to_string(id))->AddComponent<Target_Zombie>();
        z->Zombie_ID = id;
        z->Zombie_NOW_HP = hp;
        z->Enemy_Target = side;
        m.driver->Zombie_Script[id] = engine::Ref<ZOMBIE_Script>(z);
        return z;
    }
    // A hit on one of a zombie's colliders (a child object with that tag and layer).
    engine::RaycastHit Hit_On(ZOMBIE_Script* z, const std::string& tag, int layer = 0, float distance = 5) {
        // A new child is made on every call, so two hits on the same zombie are two colliders that
        // share one root. The root leads back to the zombie; the part carries the tag and the
        // layer.
        engine::GameObject* part = engine::GameObject::Create(tag, &z->gameObject().transform());
        part->set_tag(tag);
        part->set_layer(layer);
        return Hit_Object(part, &z->gameObject(), distance);
    }
    // The object is its own root and has no zombie script, so it stands for scenery. Pass made to
    // get the object back when the test must look at it after the shot, as the barrel test does.
    engine::RaycastHit Hit_Thing(const std::string& tag, float distance = 5,
                                 engine::GameObject** made = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("Thing_" + tag);
        object->set_tag(tag);
        if (made) *made = object;
        return Hit_Object(object, object, distance);
    }
    // Tag and layer are copied at this moment, so they must be set on the object first; a later
    // change does not reach the hit.
    static engine::RaycastHit Hit_Object(engine::GameObject* object, engine::GameObject* root,
                                         float distance) {
        engine::RaycastHit hit;
        hit.gameObject = object;
        hit.root = root;
        hit.tag = object->tag();
        hit.layer = object->layer();
        // The point lies on the line straight ahead of the muzzle, so the distance can be read
        // back from z: distance 5 gives (0, 1, 5).
        hit.point = {0, 1, distance};
        hit.normal = {0, 0, -1};
        hit.distance = distance;
        return hit;
    }

    // One shooting step with the trigger held: the pierce roll, then the spread
    // draws (angle, distance) of each ray and a critical roll per damaging hit.
    void Shoot(int pierce, std::vector<float> draws = {}) {
        // The order of the queued floats matters, since they are handed out as the shot asks for
        // them. For one ray with one hit, {0, 0, 99} is angle 0, distance 0 and a roll of 99,
        // which is no critical.
        m.phone.random().QueueInt(pierce);
        for (float d : draws) m.phone.random().QueueFloat(d);
        // Trigger and state are set again on each call because a shot may change the state, as the
        // last bullet does when it moves on to RELOAD_INIT. No frame passes in here, so clips and
        // timers stand still between two calls.
        m.driver->Shot_Button_Down_Check = true;
        m.driver->Shooting_State = SHOOTING_STATE::SHOOTING;
        m.driver->Shot_Operation();
    }

    // Counts live objects at the top of the world by exact name. Objects already marked for
    // destruction are left out, and so are children, such as the flame under the muzzle.
    int Roots(const std::string& name) {
        int n = 0;
        for (engine::Transform* root : m.phone.runtime().world().Roots())
            if (root->gameObject().name() == name && !root->gameObject().destroyPending()) ++n;
        return n;
    }

    // The number is arbitrary but must be the same in the hub and in the hits: the driver calls a
    // hit a head shot when the collider's layer equals Head_Shot_Target_Layer.
    static constexpr int kHead = 17;
    Mission m;
    // Must be declared before scoped. Members are built in this order and destroyed in reverse, so
    // the scope that refers to physics begins after it exists and ends before it goes.
    engine::ScriptedPhysics physics;
    engine::ScopedPhysicsQueries scoped;
    WEAPON_Script* weapon = nullptr;
    engine::GameObject* muzzle = nullptr;
};

TEST(MissionFiring, AttackValueByModeGearCriticalAndDeathMode) {
    // In the stage rows the base is 30.8, a critical multiplies it by 1.3 (40.04), and four levels
    // of critical gear raise that factor by 4 × 0.05 to 1.5 (46.2). In survival defence the sum is
    // 20 + 5 = 25, or 32.5 when critical.
    struct Case {
        const char* name;
        GAMEPLAY_MODE mode;
        float atk;
        int level;
        float critical;
        int gear_crit_level;  // gear slot 3 (5 % a level)
        int gear_atk_level;   // gear slot 4
        float roll;
        bool death_mode;
        float expected;
        bool expected_critical;
    };
    // The rows sit on both sides of the critical limit: a chance of 60 succeeds at a roll of 60
    // and fails at 60.5. In survival defence the added 5 lifts the chance from 10 to 15, so 15
    // succeeds and 15.5 fails.
    const std::vector<Case> cases = {
        {"level 5 with attack gear", GAMEPLAY_MODE::STAGE, 20, 5, 0, 0, 2, 50, false, 30.8f, false},
        {"critical at the roll", GAMEPLAY_MODE::STAGE, 20, 5, 60, 0, 2, 60, false, 40.04f, true},
        {"roll just above", GAMEPLAY_MODE::STAGE, 20, 5, 60, 0, 2, 60.5f, false, 30.8f, false},
        {"critical gear", GAMEPLAY_MODE::STAGE, 20, 5, 60, 4, 2, 10, false, 46.2f, true},
        {"death mode always critical", GAMEPLAY_MODE::STAGE, 20, 5, 0, 0, 2, 99, true, 40.04f, true},
        {"survival defence adds, no level or gear", GAMEPLAY_MODE::NEW_SURVIVAL, 20, 5, 10, 0, 2, 15, false,
         32.5f, true},
        {"survival defence above the chance", GAMEPLAY_MODE::NEW_SURVIVAL, 20, 5, 10, 0, 2, 15.5f, false, 25,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Firing f(c.mode);
        ASSERT_NE(f.weapon, nullptr);
        f.weapon->ATK = c.atk;
        f.weapon->Level = c.level;
        f.weapon->Critical = c.critical;
        f.m.hub->User_Gear_Level[3] = c.gear_crit_level;
        f.m.hub->User_Gear_Level[4] = c.gear_atk_level;
        // The survival bonuses are set for every row, so the stage rows also show that they are
        // ignored there: 30.8 has no 5 in it.
        f.m.driver->Survival_Add_Atk = 5;
        f.m.driver->Survival_Add_Critical = 5;
        f.m.driver->DeathMode_Time_NOW = c.death_mode ? 3 : 0;
        f.m.phone.random().QueueFloat(c.roll);
        bool critical = false;
        EXPECT_NEAR(f.m.driver->Player_ATK(critical), c.expected, 1e-4);
        EXPECT_EQ(critical, c.expected_critical);
        // The roll is consumed in every row, even in the death mode where its value of 99 does not
        // matter. Dropping that draw would shift the later values in the queue.
        EXPECT_EQ(f.m.phone.random().Pending(), 0u);
    }
}

TEST(MissionFiring, SpinUpWeaponsFireOnlyAtTheirWantedSpeed) {
    struct Case {
        GAMEPLAY_MODE mode;
        MINIGUN_BARRELS_STATE state;
        float speed;
        bool fires;
        MINIGUN_BARRELS_STATE after;
    };
    // The first shooting step with idle barrels merely starts them turning. In STAGE, rotating
    // barrels fire from a wanted speed of 500, with 499 still refused, while NEW_SURVIVAL already
    // fires at 400. Barrels that are starting or stopping do not fire even at 900.
    const std::vector<Case> cases = {
        {GAMEPLAY_MODE::STAGE, MINIGUN_BARRELS_STATE::IDLE, 900, false, MINIGUN_BARRELS_STATE::ROTATE_START},
        {GAMEPLAY_MODE::STAGE, MINIGUN_BARRELS_STATE::ROTATE_START, 900, false,
         MINIGUN_BARRELS_STATE::ROTATE_START},
        {GAMEPLAY_MODE::STAGE, MINIGUN_BARRELS_STATE::ROTATING, 499, false, MINIGUN_BARRELS_STATE::ROTATING},
        {GAMEPLAY_MODE::STAGE, MINIGUN_BARRELS_STATE::ROTATING, 500, true, MINIGUN_BARRELS_STATE::ROTATING},
        {GAMEPLAY_MODE::NEW_SURVIVAL, MINIGUN_BARRELS_STATE::ROTATING, 400, true,
         MINIGUN_BARRELS_STATE::ROTATING},
        {GAMEPLAY_MODE::STAGE, MINIGUN_BARRELS_STATE::ROTATE_END, 900, false,
         MINIGUN_BARRELS_STATE::ROTATE_END},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + static_cast<int>(c.state) * 10 + c.fires);
        Firing f(c.mode);
        // The type stays RIFLE and the name alone is changed, so these rows show the spin-up gate
        // applying by weapon name.
        f.weapon->Weapon_Name = "M134";
        f.weapon->MiniGun_Barrels_State = c.state;
        f.weapon->MiniGun_Wanted_Speed = c.speed;
        // A pierce roll of 50 gives a normal shot, so a shot that passes the gate is exactly one
        // Raycast and a held one is none.
        f.Shoot(50, {0, 0});
        EXPECT_EQ(f.physics.CallCount(Query::Raycast), c.fires ? 1u : 0u);
        EXPECT_EQ(f.weapon->MiniGun_Barrels_State, c.after);
        // Releasing the trigger starts the barrels' stop and leaves the state.
        f.m.driver->Shot_Button_Down_Check = false;
        f.m.driver->Shot_Operation();
        EXPECT_EQ(f.m.driver->Shooting_State, SHOOTING_STATE::IDLE);
        EXPECT_EQ(f.weapon->MiniGun_Barrels_State, MINIGUN_BARRELS_STATE::ROTATE_END);
    }
}

TEST(MissionFiring, AnyPlayingClipHoldsTheShotAndAShotPlaysFire) {
    // The clip lasts 0.25 s and no frame runs between the two shots, so it is certain to be
    // playing when the second one is tried.
    Firing f;
    auto* clips = f.weapon->gameObject().AddComponent<engine::Animation>();
    engine::Animation::Clip fire;
    fire.name = "Fire";
    fire.length = 0.25f;
    clips->AddClip(fire);
    f.weapon->Animation_Component = engine::Ref<engine::Animation>(clips);
    f.weapon->Ani_Speed_Fire = 1;

    f.Shoot(50, {0, 0});
    EXPECT_EQ(f.weapon->Magazine_NOW, 29);
    EXPECT_TRUE(clips->IsPlaying("Fire"));
    // The shot widens the spread by Aim_Move_Distance_Plus, which the fixture sets to 2, on top of
    // the weapon's start value.
    EXPECT_FLOAT_EQ(f.m.driver->Aim_Move_Distance, f.weapon->Aim_Move_Distance_Start + 2);
    f.Shoot(50, {0, 0});  // the clip still plays: no shot
    EXPECT_EQ(f.weapon->Magazine_NOW, 29);
    EXPECT_EQ(f.physics.CallCount(Query::Raycast), 1u);
}

TEST(MissionFiring, EmptyMagazineFiresNothingAndTheLastBulletStartsTheReload) {
    // With 100 bullets in reserve the last shot goes straight to the reload, without waiting for
    // another pull of the trigger.
    Firing f;
    f.weapon->Magazine_NOW = 1;
    f.Shoot(50, {0, 0});
    EXPECT_EQ(f.weapon->Magazine_NOW, 0);
    EXPECT_EQ(f.m.driver->Shooting_State, SHOOTING_STATE::RELOAD_INIT);

    // Nothing in reserve and no coins: the held trigger fires nothing and stays.
    f.m.driver->Shooting_State = SHOOTING_STATE::SHOOTING;
    f.weapon->Totoal_Bullet = 0;
    f.m.hub->User_Coin = 0;
    // Forgets the ray of the first shot, so that the zero below speaks for the second attempt
    // alone.
    f.physics.Clear();
    f.Shoot(50, {0, 0});
    EXPECT_EQ(f.physics.calls().size(), 0u);
    EXPECT_EQ(f.m.driver->Shooting_State, SHOOTING_STATE::SHOOTING);
}

// Each shot kind: how many rays of which kind, the zombie hits they land and
// the effects they leave. Zombie 1 has a body and a head along the ray behind
// a wall; the second ray result is a miss.
TEST(MissionFiring, ShotKindsCastTheirRaysAndLandTheirHits) {
    struct Case {
        const char* name;
        std::string type;
        std::string weapon_name;
        int pierce;
        size_t raycasts;
        size_t raycast_alls;
        size_t zombie_hits;
        int tracers;
        int marks;
        const char* made;  // an effect the shot leaves under the muzzle or at the root, or nullptr
    };
    // The pierce limit lies between 10, which pierces, and 11, which does not; the revolver
    // pierces at 50 too. Shotguns cast eight rays but only the first has a queued result, hence
    // eight tracers and a single body hit, or two hits when piercing. Launcher and rocket cast no
    // ray when fired, because their shell does the work later.
    const std::vector<Case> cases = {
        {"rifle normal", "RIFLE", "AK", 11, 1, 0, 1, 1, 0, nullptr},
        {"rifle pierces at 10", "RIFLE", "AK", 10, 0, 1, 2, 1, 1, nullptr},
        {"revolver always pierces", "REVOLVER", "PYTHON", 50, 0, 1, 2, 1, 1, nullptr},
        {"shotgun normal", "PUMPSHOTGUN", "M870", 50, 8, 0, 1, 8, 0, nullptr},
        {"shotgun pierces all eight", "AUTOSHOTGUN", "AA12", 0, 0, 8, 2, 8, 1, nullptr},
        {"laser", "LASER", "LG", 11, 1, 0, 1, 0, 0, "PlasmaL_LaserBeam_01"},
        {"plasma gun pierces, no mark", "MINIGUN", "PLASMAGUN", 3, 0, 1, 2, 0, 0, "PlasmaGun_LaserBeam_01"},
        {"launcher", "LAUNCHER", "M32", 50, 0, 0, 0, 0, 0, "Launcher_Shell_OJ"},
        {"rocket", "ROCKET", "RPG", 50, 0, 0, 0, 0, 0, "RPG_Rocket_OJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Firing f;
        f.weapon->Weapon_Type = c.type;
        f.weapon->Weapon_Name = c.weapon_name;
        // Needed for the plasma gun row, whose barrels must be turning at 500 or more before it
        // fires. The other rows are not held back by it.
        f.weapon->MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATING;
        f.weapon->MiniGun_Wanted_Speed = 600;
        engine::GameObject* rocket =
            engine::GameObject::Create("RPG_Bullet", &f.weapon->gameObject().transform());
        f.weapon->RPG_Bullet = engine::Ref<engine::GameObject>(rocket);
        // Health of 1000 keeps the zombie alive through the body and the head hit, so the second
        // is not lost to a death after the first.
        Target_Zombie* z = f.Zombie(1, 1000);
        // Both kinds of result are queued for every row, and the shot takes whichever kind it
        // casts. The wall in the list lies between body and head: a piercing shot goes on through
        // it, and it accounts for the one mark.
        f.physics.QueueRaycast(f.Hit_On(z, "Body"));
        f.physics.QueueRaycastAll(
            {f.Hit_On(z, "Body", 0, 4), f.Hit_Thing("WALL", 5), f.Hit_On(z, "Head", Firing::kHead, 6)});
        // A point that no queued hit has, so a shot that fails to store its hit point would show.
        f.m.driver->Shot_Hit_Target_Pos = {9, 9, 9};
        // Generous draws: every ray's angle and distance, a critical roll per hit.
        f.Shoot(c.pierce, std::vector<float>(40, 50.0f));
        EXPECT_EQ(f.physics.CallCount(Query::Raycast), c.raycasts);
        EXPECT_EQ(f.physics.CallCount(Query::RaycastAll), c.raycast_alls);
        EXPECT_EQ(z->Hits.size(), c.zombie_hits);
        // Piercing shots land in the order of the list, body first and then head. With no
        // head-shot gear the head takes exactly twice the body's damage, 20 against 10.
        if (c.zombie_hits == 2) {
            EXPECT_FALSE(z->Hits[0].second);
            EXPECT_TRUE(z->Hits[1].second);
            EXPECT_FLOAT_EQ(z->Hits[1].first, 2 * z->Hits[0].first);
        }
        for (const std::string& kind : z->Kinds) EXPECT_EQ(kind, c.type);
        EXPECT_EQ(f.Roots("Shot_Laser"), c.tracers);
        EXPECT_EQ(f.Roots("Bullet_Mark"), c.marks);
        if (c.made) {
            EXPECT_NE(engine::GameObject::Find(c.made), nullptr) << c.made;
        }
        EXPECT_EQ(rocket->activeSelf(), c.type != "ROCKET");
        // One pull costs one bullet whatever the kind, also for the eight rays of a shotgun.
        EXPECT_EQ(f.weapon->Magazine_NOW, 29);
        // After a miss the tracer goes to the last hit point, else to the hit.
        if (c.raycasts > 1) {
            EXPECT_EQ(f.m.driver->Shot_Hit_Target_Pos, (engine::Vector3{0, 1, 5}));
        }
    }
}

TEST(MissionFiring, ANormalMissKeepsTheLastHitPoint) {
    Firing f;
    f.m.driver->Shot_Hit_Target_Pos = {3, 4, 5};
    // No ray result is queued, so the single ray meets nothing. The shot still counts and still
    // draws a tracer, aimed at the old point.
    f.Shoot(50, {0, 0});
    EXPECT_EQ(f.physics.CallCount(Query::Raycast), 1u);
    EXPECT_EQ(f.m.driver->Shot_Hit_Target_Pos, (engine::Vector3{3, 4, 5}));
    EXPECT_EQ(f.Roots("Shot_Laser"), 1);
}

TEST(MissionFiring, FlameHitsEachZombieOncePerSweepAndLeavesNoMarks) {
    Firing f;
    f.weapon->Weapon_Type = "FLAME";
    engine::GameObject* box =
        engine::GameObject::Create("Hit_Check_Box_OJ", &f.weapon->gameObject().transform());
    // The driver sweeps with half of this scale, so (2, 2, 4) becomes half extents of (1, 1, 2).
    box->transform().set_localScale({2, 2, 4});
    f.weapon->Hit_Check_Box_OJ = engine::Ref<engine::GameObject>(box);
    Target_Zombie* one = f.Zombie(1, 1000);
    Target_Zombie* two = f.Zombie(2, 1000);
    // The first collider met decides for each zombie. Zombie 1 is met by its helmet, so its two
    // body entries are skipped and it loses no health; zombie 2 is met by its body, so its head
    // entry is skipped. The wall is passed over.
    f.physics.QueueBoxCastAll({f.Hit_On(one, "Helmet"), f.Hit_On(one, "Body"), f.Hit_On(two, "Body"),
                               f.Hit_Thing("WALL"), f.Hit_On(two, "Head", Firing::kHead),
                               f.Hit_On(one, "Body")});
    f.Shoot(50, std::vector<float>(10, 50.0f));
    ASSERT_EQ(f.physics.CallCount(Query::BoxCastAll), 1u);
    const auto& call = f.physics.calls().back();
    EXPECT_EQ(call.halfExtents, (engine::Vector3{1, 1, 2}));
    EXPECT_FLOAT_EQ(call.maxDistance, 1);
    EXPECT_EQ(one->Armour, std::vector<int>{0});
    EXPECT_TRUE(one->Hits.empty());
    EXPECT_EQ(two->Hits.size(), 1u);
    EXPECT_EQ(f.Roots("Bullet_Mark"), 0);
    EXPECT_NE(f.m.driver->FlameThrower_Beam_OJ.Get(), nullptr);
    // A second sweep hits them again; the flame stays the same object.
    engine::GameObject* flame = f.m.driver->FlameThrower_Beam_OJ.Get();
    // The set of zombies already hit belongs to a single sweep. If it were kept from one sweep to
    // the next, zombie 2 would stay at one hit.
    f.physics.QueueBoxCastAll({f.Hit_On(two, "Body")});
    f.Shoot(50, std::vector<float>(10, 50.0f));
    EXPECT_EQ(two->Hits.size(), 2u);
    EXPECT_EQ(f.m.driver->FlameThrower_Beam_OJ.Get(), flame);
}

TEST(MissionFiring, ABarrelKillsThePlayersZombiesOnlyAndShakesTheView) {
    Firing f(GAMEPLAY_MODE::PVP);
    Target_Zombie* mine = f.Zombie(1, 100, ENEMY_TARGET::PLAYER);
    // Same health as the other zombie but on the AI's side, so the side is the one thing that can
    // spare it from the blast.
    Target_Zombie* theirs = f.Zombie(2, 100, ENEMY_TARGET::AI);
    engine::GameObject* barrel = nullptr;
    f.physics.QueueRaycast(f.Hit_Thing("Barrel", 5, &barrel));
    // The barrel mission, repeatable, with a fresh progress entry.
    ASSERT_TRUE(ALLDATA::Table_Json_Load("mission", "[[110002, 2, 10, 3, 3]]"));
    // The progress entry must exist before the shot for its count to be compared. The count is
    // read first and the shot has to raise it by one, through the barrel that it destroys.
    f.m.hub->Quest_Repeat_Class[110002] = {};
    auto quest = f.m.hub->Quest_Repeat_Class.find(110002);
    const int before = quest->second.Count;
    f.Shoot(50, {0, 0});
    EXPECT_FALSE(barrel->activeSelf());
    // The barrel does not use the weapon's attack value: it deals the kill value -100, under the
    // kind GRENADE instead of the weapon's type.
    EXPECT_EQ(mine->Hits, (std::vector<std::pair<float, bool>>{{-100.f, false}}));
    EXPECT_EQ(mine->Kinds, std::vector<std::string>{"GRENADE"});
    EXPECT_TRUE(theirs->Hits.empty());
    EXPECT_FLOAT_EQ(f.m.camera->Shake_Time, 0.5f);
    EXPECT_EQ(f.Roots("Grenade_Explosion"), 1);
    ASSERT_NE(quest, f.m.hub->Quest_Repeat_Class.end());
    EXPECT_EQ(quest->second.Count, before + 1);
}

// Three zombies separate the two conditions: one is alive on the player's side, one has no health
// left and one belongs to the AI. The first goes from 100 to 65, and the others record nothing.
TEST(MissionFiring, ZombieAllDamageReachesLivingPlayerSideZombies) {
    Firing f(GAMEPLAY_MODE::PVP);
    Target_Zombie* mine = f.Zombie(1, 100, ENEMY_TARGET::PLAYER);
    Target_Zombie* dead = f.Zombie(2, 0, ENEMY_TARGET::PLAYER);
    Target_Zombie* theirs = f.Zombie(3, 100, ENEMY_TARGET::AI);
    f.m.driver->Zombie_ALL_Damage(35);
    EXPECT_EQ(mine->Hits.size(), 1u);
    EXPECT_FLOAT_EQ(mine->Zombie_NOW_HP, 65);
    EXPECT_TRUE(dead->Hits.empty());
    EXPECT_TRUE(theirs->Hits.empty());
}

// The spread ray goes through Aim_Spot moved by the drawn angle and distance
// within the marker radius; the death mode and beams go through the centre.
TEST(MissionFiring, SpreadRayWithinTheAimCircle) {
    struct Case {
        const char* name;
        std::string type;
        bool death_mode;
        engine::Vector3 through;
    };
    // The rifle's ray is moved by distance 10 at angle 90 from (400, 300), which gives (400, 310).
    // The other two rows have the same draws queued but must ignore them and stay at (400, 300).
    const std::vector<Case> cases = {
        {"rifle", "RIFLE", false, {400, 310, 0}},
        {"death mode", "RIFLE", true, {400, 300, 0}},
        {"flame", "FLAME", false, {400, 300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Firing f;
        engine::Transform& hud = f.m.hud->gameObject().transform();
        // Named otherwise than in the scene: the driver goes through the display's references.
        engine::GameObject* spot = engine::GameObject::Create("Centre", &hud);
        spot->transform().set_position({400, 300, 0});
        f.m.hud->Aim_Spot = engine::Ref(spot);
        engine::GameObject* radius = engine::GameObject::Create("Rim", &hud);
        // The circle's radius is the gap between this object and the spot, 340 - 300 = 40, so the
        // position matters and not a size.
        radius->transform().set_position({400, 340, 0});
        f.m.hud->Aim_Radius = engine::Ref(radius);
        f.weapon->Weapon_Type = c.type;
        f.m.driver->DeathMode_Time_NOW = c.death_mode ? 2 : 0;
        const int misses = f.m.phone.random().Misses();
        f.m.phone.random().QueueFloat(90);  // straight up
        f.m.phone.random().QueueFloat(10);  // within the radius of 40
        const engine::Ray ray = f.m.driver->Screen_Camera_Ray();
        const engine::Ray expected = f.m.camera->Play_Camera->ScreenPointToRay(c.through);
        EXPECT_NEAR(engine::Vector3::Distance(ray.direction, expected.direction), 0, 1e-4);
        EXPECT_EQ(f.m.phone.random().Misses(), misses);
    }
}

TEST(MissionFiring, CrosshairTurnsRedOverALivingZombieAndKeepsItsColourOnAMiss) {
    Firing f;
    Target_Zombie* living = f.Zombie(1, 10);
    Target_Zombie* dead = f.Zombie(2, 0);
    struct Step {
        std::optional<engine::RaycastHit> hit;
        bool red;
    };
    // The steps share one driver and their order matters. The miss follows a red step, so it shows
    // the colour being kept; the wall then clears it, a head brings it back, and a zombie with no
    // health clears it again.
    const std::vector<Step> steps = {
        {f.Hit_On(living, "Body"), true}, {std::nullopt, true},
        {f.Hit_Thing("WALL"), false},     {f.Hit_On(living, "Head"), true},
        {f.Hit_On(dead, "Body"), false},
    };
    for (const Step& s : steps) {
        f.physics.QueueRaycast(s.hit);
        f.m.driver->Targeting_Operation();
        EXPECT_EQ(f.m.driver->Aim_Color_Red, s.red);
    }
    EXPECT_EQ(f.physics.calls().back().layerMask, engine::kAllLayers);
}

}  // namespace

namespace {

// The flame fades by five frame times every 0.1 s, stops, and goes 0.5 s later;
// a new flame shot during the fade brings it back at full length.
TEST(MissionFiring, FlameFadesStopsAndGoesAndANewShotRevivesIt) {
    Firing f;
    f.weapon->Weapon_Type = "FLAME";
    // The flame's sweep takes its box from this object, so the weapon needs one even though
    // nothing is queued for the sweep to hit.
    engine::GameObject* box =
        engine::GameObject::Create("Hit_Check_Box_OJ", &f.weapon->gameObject().transform());
    f.weapon->Hit_Check_Box_OJ = engine::Ref<engine::GameObject>(box);
    f.Shoot(50, {0, 0});
    engine::GameObject* flame = f.m.driver->FlameThrower_Beam_OJ.Get();
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(&flame->transform().parent()->gameObject(), f.muzzle);
    engine::ParticleSystem* particles = f.m.driver->ParticleSystem_Main.Get();
    ASSERT_NE(particles, nullptr);

    // The fade begins in the shooting step that sees the trigger released, so clearing the flag is
    // not enough without the call that follows.
    f.m.driver->Shot_Button_Down_Check = false;
    f.m.driver->Shot_Operation();  // released: the fade starts
    // Eight frames of 1/64 s are 0.125 s, enough for one fade step of 5/64, about 0.078. That
    // takes the lower lifetime from 0.5 to about 0.42, under the limit of 0.43.
    f.m.Step(8);
    EXPECT_LT(particles->startLifetime().constantMin, 0.5f - 0.07f);
    f.Shoot(50, {0, 0});  // a new flame shot stops the fade
    // The same object is revived. If the old fade kept running, it would go on shortening the
    // restored lifetimes and then remove a flame that is in use.
    EXPECT_EQ(f.m.driver->FlameThrower_Beam_OJ.Get(), flame);
    EXPECT_FLOAT_EQ(particles->startLifetime().constantMin, 0.5f);
    EXPECT_FLOAT_EQ(particles->startLifetime().constantMax, 0.6f);
    EXPECT_TRUE(particles->isPlaying());

    f.m.driver->Shot_Button_Down_Check = false;
    f.m.driver->Shot_Operation();
    // Six steps of 5/64 take both ends to 0.1 or below, 0.1 s apart; then 0.5 s.
    const engine::Ref<engine::GameObject> kept(flame);
    const int frames = test_support::StepUntil(
        f.m.phone.runtime(), [&] { return !kept.Get(); }, 200);
    // A wait of 0.1 s is 6.4 frames, so it takes six or seven whole ones, and 0.5 s is 32 frames.
    // Six waits and the final delay therefore fall between 68 and 77 frames.
    EXPECT_GE(frames, 6 * 6 + 32);
    EXPECT_LE(frames, 6 * 7 + 33 + 2);
    EXPECT_EQ(f.m.driver->FlameThrower_Beam_OJ.Get(), nullptr);
}

}  // namespace

namespace {

// A head shot multiplies the hit by 2 + the head-shot gear (slot 0, 5 % a level
// in the test table); the number shows the multiplied, truncated damage.
TEST(MissionFiring, HeadShotsCarryTheHeadShotGear) {
    struct Case {
        int gear_level;
        int layer;
        float expected;
    };
    // Two gear levels add 2 × 0.05 to the factor of 2, so 10 × 2.1 = 21. The last row has the same
    // gear and the tag Head but layer 0 and deals a plain 10, which shows that the layer decides
    // and not the tag.
    const std::vector<Case> cases = {{0, Firing::kHead, 20}, {2, Firing::kHead, 21}, {2, 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gear_level * 100 + c.layer);
        Firing f;
        f.m.hub->User_Gear_Level[0] = c.gear_level;
        Target_Zombie* z = f.Zombie(1, 1000);
        f.physics.QueueRaycast(f.Hit_On(z, "Head", c.layer));
        f.Shoot(50, {0, 0, 99});  // angle, distance, no critical
        ASSERT_EQ(z->Hits.size(), 1u);
        EXPECT_FLOAT_EQ(z->Hits[0].first, c.expected);
        EXPECT_EQ(z->Hits[0].second, c.layer == Firing::kHead);
    }
}

}  // namespace

namespace {

// The spread shrinks by the frame time × the model's rate down to its start
// value; zoomed in a shot does not widen it.
TEST(MissionFiring, SpreadShrinksToItsStartAndZoomedShotsDoNotWidenIt) {
    Firing f;
    f.weapon->Aim_Move_Distance_Start = 1;
    f.weapon->Aim_Move_Distance_Minus = 16;  // a quarter a frame of 1/64 s
    f.m.driver->Aim_Move_Distance = 1.5f;
    f.m.Step(1);
    EXPECT_FLOAT_EQ(f.m.driver->Aim_Move_Distance, 1.25f);
    // One frame is enough to go from 1.25 to the start value of 1. The two further frames would
    // take it to 0.5 if the shrinking did not stop there.
    f.m.Step(3);
    EXPECT_FLOAT_EQ(f.m.driver->Aim_Move_Distance, 1);

    // Without the zoom this shot would widen the spread to 1 + 2 = 3. The magazine is checked as
    // well, so that an unchanged spread cannot come from a shot that was never fired.
    f.weapon->Zoom_State = ZOOM_STATE::ZOOM_IN;
    f.Shoot(50, {0, 0});
    EXPECT_EQ(f.weapon->Magazine_NOW, 29);
    EXPECT_FLOAT_EQ(f.m.driver->Aim_Move_Distance, 1);
}

// Survival defence hands the weapon's ragdoll blast to the zombies; other modes none.
TEST(MissionFiring, RagdollBlastValuesOnlyInSurvivalDefence) {
    for (GAMEPLAY_MODE mode : {GAMEPLAY_MODE::NEW_SURVIVAL, GAMEPLAY_MODE::STAGE}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Firing f(mode);
        f.weapon->Zombie_Ragdoll_Check = true;
        f.weapon->Explosion_Force = 30;
        f.weapon->Explosion_Radius = 4;
        f.weapon->Explosion_Up = 0.7f;
        const bool survival = mode == GAMEPLAY_MODE::NEW_SURVIVAL;
        EXPECT_EQ(f.m.driver->New_Survival_Ragdoll_Check(), survival);
        EXPECT_FLOAT_EQ(f.m.driver->New_Survival_Ragdoll_Value(0), survival ? 30 : 0);
        EXPECT_FLOAT_EQ(f.m.driver->New_Survival_Ragdoll_Value(1), survival ? 4 : 0);
        // Index 0 gives the force and 1 the radius, while 7 stands for the other indices and gives
        // the upward part.
        EXPECT_FLOAT_EQ(f.m.driver->New_Survival_Ragdoll_Value(7), survival ? 0.7f : 0);
        // The weapon's own flag is needed as well as the mode: with it off, the check is false in
        // survival defence too.
        f.weapon->Zombie_Ragdoll_Check = false;
        EXPECT_FALSE(f.m.driver->New_Survival_Ragdoll_Check());
    }
}

}  // namespace

namespace {

// Each shot kind hands the effect it leaves its start: the tracer runs from the
// muzzle to the hit point at 0.2 a frame, a shell leaves the muzzle at speed 200.
TEST(MissionFiring, ShotEffectsAreStartedFromTheMuzzle) {
    struct Case {
        std::string type;
        const char* made;
    };
    for (const Case& c : std::vector<Case>{
             {"RIFLE", "Shot_Laser"}, {"LAUNCHER", "Launcher_Shell_OJ"}, {"ROCKET", "RPG_Rocket_OJ"}}) {
        SCOPED_TRACE(c.type);
        Firing f;
        f.weapon->Weapon_Type = c.type;
        // Turned by 90 degrees the muzzle faces along x, while the queued hit lies along z. A
        // shell that took its direction from the hit or from an unturned muzzle would fail the
        // check on its forward axis.
        f.muzzle->transform().set_rotation(engine::Quaternion::Euler({0, 90, 0}));
        Target_Zombie* z = f.Zombie(1, 1000);
        f.physics.QueueRaycast(f.Hit_On(z, "Body"));
        f.Shoot(50, std::vector<float>(10, 50.0f));
        engine::GameObject* made = engine::GameObject::Find(c.made);
        ASSERT_NE(made, nullptr);
        // Tells the two kinds of effect apart by component: the tracer's checks end the row here,
        // and the rows with a shell go on below.
        if (auto* tracer = made->GetComponent<LASERSHOT_Script>()) {
            EXPECT_TRUE(tracer->LineRenderer_Move_Check);
            EXPECT_EQ(tracer->LineRenderer_Pos[0], (engine::Vector3{0, 1, 0}));
            EXPECT_EQ(tracer->LineRenderer_Pos[1], (engine::Vector3{0, 1, 5}));
            EXPECT_FLOAT_EQ(tracer->LineRenderer_Move_Speed, 0.2f);
            continue;
        }
        auto* shell = made->GetComponent<LAUNCHER_SHELL_Script>();
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->Shell_Kind_State,
                  c.type == "ROCKET" ? SHELL_KIND_STATE::ROCKET : SHELL_KIND_STATE::LAUNCHER);
        EXPECT_FLOAT_EQ(shell->Move_Speed, 200);
        EXPECT_EQ(made->transform().position(), f.muzzle->transform().position());
        EXPECT_NEAR(engine::Vector3::Distance(made->transform().forward(), {1, 0, 0}), 0, 1e-4);
    }
}

// The driver's damage numbers sit at the play camera's screen point of the hit: the
// ordinary one 10 up and sideways by the draw, rising 200, red when critical; the
// survival-defence one exactly there, rising 100, never red.
TEST(MissionFiring, DamageNumbersStartAtTheHitsScreenPoint) {
    struct Case {
        const char* name;
        bool survival;
        bool critical;
        engine::Vector3 start_offset;
        float rise;
    };
    // The survival row expects no offset although a draw of -5 is queued for it as well, so a
    // number that used the draw would land in the wrong place.
    const std::vector<Case> cases = {
        {"critical", false, true, {-5, 10, 0}, 200},
        {"plain", false, false, {-5, 10, 0}, 200},
        {"survival defence", true, false, {0, 0, 0}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Firing f;
        const engine::Vector3 world{1, 2, 8};
        // Computed with the same camera that the driver uses, so the test does not depend on the
        // screen size or the field of view.
        const engine::Vector3 screen = f.m.camera->Play_Camera->WorldToScreenPoint(world);
        f.m.phone.random().QueueFloat(-5);  // the sideways draw
        if (c.survival)
            f.m.driver->New_Survival_Grenade_Damage_Make(41, world);
        else
            f.m.driver->Zombie_Damage_Num_Make(41, c.critical, world);
        engine::GameObject* made = engine::GameObject::Find("Damage_Num_OJ");
        ASSERT_NE(made, nullptr);
        auto* label = made->GetComponent<DAMAGE_NUM_Script>();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->Operation_Check);
        EXPECT_EQ(label->Critical_Check, c.critical);
        EXPECT_EQ(label->Damage_Num->text(), "41");
        const engine::Vector3 start = screen + c.start_offset;
        EXPECT_NEAR(engine::Vector3::Distance(made->transform().position(), start), 0, 1e-3);
        // The target is measured from the shifted start and not from the bare screen point. For a
        // critical hit it is therefore 10 + 200 = 210 above the hit's screen point.
        EXPECT_NEAR(engine::Vector3::Distance(label->Target_Pos, start + engine::Vector3{0, c.rise, 0}), 0,
                    1e-3);
    }
}

// The crosshair's five images follow the targeting colour and its arms the spread
// × 10; without a display the driver still aims through the middle of the screen.
TEST(MissionFiring, CrosshairShowsTheTargetingColourAndTheSpread) {
    Firing f;
    CONTROL_Panel_Script& hud = *f.m.hud;
    std::vector<engine::Image*> images;
    // Pairs each crosshair object with its image through pointers to members, so one loop can fill
    // all ten references. Object and image must belong to the same part, as the first is moved and
    // the second coloured.
    for (auto [obj, picture] :
         {std::pair{&CONTROL_Panel_Script::Aim_Spot, &CONTROL_Panel_Script::Aim_Spot_Color},
          std::pair{&CONTROL_Panel_Script::Aim_UP, &CONTROL_Panel_Script::Aim_UP_Color},
          std::pair{&CONTROL_Panel_Script::Aim_DOWN, &CONTROL_Panel_Script::Aim_DOWN_Color},
          std::pair{&CONTROL_Panel_Script::Aim_LEFT, &CONTROL_Panel_Script::Aim_LEFT_Color},
          std::pair{&CONTROL_Panel_Script::Aim_RIGHT, &CONTROL_Panel_Script::Aim_RIGHT_Color}}) {
        engine::GameObject* part = engine::GameObject::Create("Part", &hud.gameObject().transform());
        images.push_back(part->AddComponent<engine::Image>());
        hud.*obj = engine::Ref(part);
        hud.*picture = engine::Ref(images.back());
    }
    Target_Zombie* living = f.Zombie(1, 10);
    struct Step {
        std::optional<engine::RaycastHit> hit;
        engine::Color colour;
    };
    // The miss comes straight after the red step, so the images have to keep their colour and not
    // fall back to white.
    const std::vector<Step> steps = {
        {f.Hit_On(living, "Body"), engine::Color::red()},
        {std::nullopt, engine::Color::red()},
        {f.Hit_Thing("WALL"), engine::Color::white()},
    };
    for (const Step& s : steps) {
        f.physics.QueueRaycast(s.hit);
        f.m.driver->Targeting_Operation();
        for (engine::Image* image : images) EXPECT_EQ(image->color(), s.colour);
    }

    // With the shrink rate and the start value at 0, the spread of 3 stays as it is while the arms
    // are placed, and 3 × 10 puts each arm 30 from the centre.
    f.weapon->Aim_Move_Distance_Minus = 0;
    f.weapon->Aim_Move_Distance_Start = 0;
    f.m.driver->Aim_Move_Distance = 3;
    f.m.driver->Aim_Move_Operation();
    EXPECT_EQ(hud.Aim_UP.Get()->transform().localPosition(), (engine::Vector3{0, 30, 0}));
    EXPECT_EQ(hud.Aim_DOWN.Get()->transform().localPosition(), (engine::Vector3{0, -30, 0}));
    EXPECT_EQ(hud.Aim_LEFT.Get()->transform().localPosition(), (engine::Vector3{-30, 0, 0}));
    EXPECT_EQ(hud.Aim_RIGHT.Get()->transform().localPosition(), (engine::Vector3{30, 0, 0}));

    // From here the driver has no display. Targeting and the arm placement must still run through,
    // and since the wall left the flag false, the red below proves that the targeting did its
    // work.
    f.m.driver->Control_Panel_Script = {};
    f.physics.QueueRaycast(f.Hit_On(living, "Body"));
    f.m.driver->Targeting_Operation();
    f.m.driver->Aim_Move_Operation();
    EXPECT_TRUE(f.m.driver->Aim_Color_Red);
    const engine::Vector3 middle{engine::Device::screenWidth() * 0.5f, engine::Device::screenHeight() * 0.5f,
                                 0};
    // With no Aim_Spot to go through, the expected ray passes through half the screen's width and
    // height.
    const engine::Ray ray = f.m.driver->PlasmaGun_Screen_Camera_Ray();
    const engine::Ray expected = f.m.camera->Play_Camera->ScreenPointToRay(middle);
    EXPECT_NEAR(engine::Vector3::Distance(ray.direction, expected.direction), 0, 1e-4);
}

}  // namespace
