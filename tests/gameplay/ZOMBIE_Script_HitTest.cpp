/*
 * Sends damage to zombies in a small arena and checks their state, body and health bar as well as
 * what they report to the driver, the display and the rival. The fixture links each zombie to
 * these partners, and the tests then force states, targets or health directly before they strike.
 * Some effects are checked straight after the hit, while staggers, attacks, ragdolls and removal
 * need the mission to be stepped at 64 frames a second. Counters such as the remaining kills and
 * the berserk places live on the shared driver, so zombies within one test influence each other,
 * and loops give each new zombie its own id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/fx/Camera.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "gameplay/THROW_ITEM_Script.h"
#include "gameplay/ZombieArena.h"

namespace {

// The head-up display and the rival, recording what the zombies tell them.
class Kill_Recording_Panel : public CONTROL_Panel_Script {
  public:
    // Each entry pairs the head-shot flag with the combo count, in the order the kills were
    // reported.
    std::vector<std::pair<bool, int>> Kills;
    void Kill_UI_View(bool Head_Shot_Check, int Head_Shot_Count) override {
        Kills.emplace_back(Head_Shot_Check, Head_Shot_Count);
    }
};

// The overrides record instead of acting, so a blow on the rival changes no health and can be
// checked by the number of entries alone.
class Recording_Rival : public AI_GAMEPLAY_Script {
  public:
    std::vector<float> Damage;
    int Kills = 0;
    void AI_HP_Minus(float damage, DAMAGE_EFFECT_STATE) override { Damage.push_back(damage); }
    void Zombie_Kill_Count(bool, int, ZOMBIE_ATK_TYPE) override { ++Kills; }
};

// The arena with the partners a zombie reports to: a camera rig 10 units behind the start,
// the head-up display and the rival.
struct Zombie_Hit : zombietest::Zombie_Walk {
    GAMECAMERA_Script* rig = nullptr;
    Kill_Recording_Panel* hud = nullptr;
    Recording_Rival* rival = nullptr;

    void SetUp() override {
        // The base set-up has to run first, since the canvas and the driver used below come from
        // it.
        Zombie_Walk::SetUp();
        engine::GameObject* rig_object = engine::GameObject::Create("Camera_SET");
        // The rig stands at the origin at a height of 1.5. Shot directions, facing, throw targets
        // and bar distances in the tests are all worked out from this point.
        rig_object->transform().set_position({0, 1.5f, 0});
        rig = rig_object->AddComponent<GAMECAMERA_Script>();
        engine::GameObject* eye = engine::GameObject::Create("Play_Camera_OJ", &rig_object->transform());
        rig->Play_Camera_OJ = engine::Ref(eye);
        rig->Play_Camera = engine::Ref(eye->AddComponent<engine::Camera>());
        hud = engine::GameObject::Create("Control_Panel", &canvas->transform())
                  ->AddComponent<Kill_Recording_Panel>();
        rival = engine::GameObject::Create("AI_Camera_SET")->AddComponent<Recording_Rival>();
        // Full health of 100 and 50 kills to go are the baselines: a blow of 7 leaves 93, and
        // three reported kills leave 47.
        driver->Player_HP = driver->Player_HP_MAX = 100;
        driver->Wave_Zombie_Remain_Kill = 50;
    }

    // Hands over all four partners and returns the same zombie so that calls can be chained.
    ZOMBIE_Script* Linked(ZOMBIE_Script* zombie) {
        zombie->Link_Init(engine::Ref(driver), engine::Ref(rig), engine::Ref<CONTROL_Panel_Script>(hud),
                          engine::Ref<AI_GAMEPLAY_Script>(rival));
        return zombie;
    }
    // Places the zombie 3 units in front of the rig without stepping the mission. It does not
    // force a state, so tests that need a zombie at rest set STOP themselves.
    ZOMBIE_Script* Standing(int key = 120101, int kind = 0,
                            ZOMBIE_ATK_TYPE attack = ZOMBIE_ATK_TYPE::APPROACH, int id = 7) {
        ZOMBIE_Script* zombie = Linked(Walker(key, kind, attack, id));
        zombie->transform().set_position({0, 0, 3});
        return zombie;
    }
    // Walks until it is on its way (agent on, in MOVE).
    ZOMBIE_Script* Moving(int id) {
        // The id also picks the lane: ids 1 to 5 start at x from -2 to 2, so several walkers do
        // not begin on the same spot.
        ZOMBIE_Script* zombie = Standing(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, id);
        zombie->transform().set_position({static_cast<float>(id) - 3, 0, -10});
        Step_Until(zombie, ZOMBIE_MOVE_STATE::MOVE, 10);
        return zombie;
    }
    // The shot starts at the rig's position and lands one unit above the zombie's feet; only the
    // damage, head flag and weapon kind vary between tests.
    void Hit(ZOMBIE_Script* zombie, float damage, bool head = false, const std::string& kind = "PISTOL") {
        zombie->Zombi_Hit_Operation(damage, {0, 1.5f, 0},
                                    zombie->transform().position() + engine::Vector3(0, 1, 0), head, kind);
    }
    // Objects already marked for destruction can still be found by tag, so they are filtered out
    // before counting.
    std::vector<engine::GameObject*> Thrown() {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* item : engine::GameObject::FindGameObjectsWithTag("Throw_Item"))
            if (!item->destroyPending()) found.push_back(item);
        return found;
    }
};

}  // namespace

// No frame is stepped between the hit and the checks, so the health and the new state must be set
// by the hit itself. A stagger therefore shows as WAIT_INIT and not yet as WAIT.
TEST_F(Zombie_Hit, DamageAndCommandsByState) {
    struct Case {
        ZOMBIE_MOVE_STATE state;
        float hp;
        float damage;
        float hp_after;
        ZOMBIE_MOVE_STATE state_after;
    };
    using S = ZOMBIE_MOVE_STATE;
    // Negative damage is a command, not an amount: -100 takes 500 HP to 0, -200 takes 10 to 5, and
    // -7 changes nothing.
    const Case cases[] = {
        {S::STOP, 50, 10, 40, S::WAIT_INIT},     // an amount, and a stagger
        {S::WAIT, 50, 10, 40, S::WAIT_INIT},     // a hit during a stagger starts it again
        {S::RISE, 50, 10, 40, S::RISE},          // a rising zombie does not stagger
        {S::STOP, 500, -100, 0, S::DIE},         // -100 kills whatever the HP
        {S::STOP, 10, -200, 5, S::WAIT_INIT},    // -200 takes half
        {S::STOP, 50, -7, 50, S::STOP},          // no other negative value heals
        {S::UP_START, 50, 10, 50, S::UP_START},  // in the air and dead: nothing
        {S::FALLING, 50, -100, 50, S::FALLING}, {S::DIE, 0, 10, 0, S::DIE},
    };
    int id = 20;
    for (const Case& c : cases) {
        ZOMBIE_Script* zombie = Standing(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, id++);
        zombie->Zombie_Move_State = c.state;
        zombie->Zombie_NOW_HP = c.hp;
        Hit(zombie, c.damage);
        EXPECT_FLOAT_EQ(zombie->Zombie_NOW_HP, c.hp_after) << static_cast<int>(c.state) << " " << c.damage;
        EXPECT_EQ(zombie->Zombie_Move_State, c.state_after) << static_cast<int>(c.state) << " " << c.damage;
    }
}

// The health falls from 90 to 80 as usual; only the stagger is left out, so the state stays at
// STOP.
TEST_F(Zombie_Hit, SurvivalDefenceHitsNeverStagger) {
    mission.hub->GamePlay_Mode = GAMEPLAY_MODE::NEW_SURVIVAL;
    ZOMBIE_Script* zombie = Standing();
    zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
    Hit(zombie, 10);
    EXPECT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::STOP);
    EXPECT_FLOAT_EQ(zombie->Zombie_NOW_HP, 80);
}

TEST_F(Zombie_Hit, StaggerPlaysDamageHoldsOneSecondThenSetsOffAgain) {
    ZOMBIE_Script* zombie = Moving(7);
    Hit(zombie, 1);  // berserk as well: the first hit while walking
    // The first frame turns the pending stagger into WAIT and halts the agent; the second after it
    // is counted from here.
    mission.Step();
    ASSERT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::WAIT);
    EXPECT_TRUE(zombie->Navi_Mesh->isStopped);
    mission.Step();
    const auto hurt = zombie->Char_Animator->GetCurrentAnimatorStateInfo();
    // The stagger picks one of three clips, so the test accepts each of them.
    EXPECT_TRUE(hurt.IsName("Damage") || hurt.IsName("Damage_2") || hurt.IsName("Damage_3"));
    // Together with the step above this makes 63 frames in WAIT. The next one completes 64 frames,
    // exactly one second, and releases the zombie.
    mission.Step(62);
    EXPECT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::WAIT);  // 63 frames of 1/64 s
    mission.Step();
    EXPECT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::NORMAL_START);
    // The zombie sets off in stages, so NORMAL_START needs further frames before MOVE is reached
    // and the agent runs again.
    mission.Step(2);
    EXPECT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::MOVE);
    EXPECT_FALSE(zombie->Navi_Mesh->isStopped);
}

TEST_F(Zombie_Hit, AtMostThreeBerserkAtOnceWithHpDoubledAndDoubleSpeed) {
    std::vector<ZOMBIE_Script*> walkers;
    for (int id = 1; id <= 5; ++id) walkers.push_back(Moving(id));
    // Four of the five walkers are hit in order, so the first three take the berserk places and
    // the fourth finds none. The fifth stays unhurt for the place that is freed later.
    for (int n = 0; n < 4; ++n) Hit(walkers[n], 30);

    for (int n = 0; n < 3; ++n) {
        ZOMBIE_Script* zombie = walkers[n];
        EXPECT_TRUE(zombie->Berserk_Mode_Check) << n;
        EXPECT_FLOAT_EQ(zombie->Zombie_NOW_HP, 120) << n;  // (90 - 30) × 2
        // Current and maximum health double together, so 120 of 180 is the same share as 60 of 90
        // and the bar does not jump.
        EXPECT_FLOAT_EQ(zombie->Zombie_MAX_HP, 180) << n;  // the bar's fill stays at a third gone
        EXPECT_FLOAT_EQ(zombie->Navi_Mesh->speed, 3.0f) << n;
        EXPECT_FLOAT_EQ(zombie->Char_Animator->GetFloat("Ani_Speed"), 2.0f) << n;
        EXPECT_TRUE(zombie->Berserk_OJ->activeSelf()) << n;
    }
    EXPECT_FALSE(walkers[3]->Berserk_Mode_Check);  // the fourth only staggers
    EXPECT_FLOAT_EQ(walkers[3]->Zombie_NOW_HP, 60);
    EXPECT_EQ(walkers[3]->Zombie_Move_State, ZOMBIE_MOVE_STATE::WAIT_INIT);
    // The count is kept on the driver because the limit applies across zombies, not to one of
    // them.
    EXPECT_EQ(driver->Berserk_Mode_Already_Count, 3);

    Hit(walkers[0], -100);  // a berserk zombie dies: a place comes free
    // The place is given back within the hit that kills, before any frame is stepped; otherwise
    // the count would still read 3 here.
    EXPECT_EQ(driver->Berserk_Mode_Already_Count, 2);
    mission.Step();
    Hit(walkers[4], 1);
    EXPECT_TRUE(walkers[4]->Berserk_Mode_Check);
    EXPECT_EQ(driver->Berserk_Mode_Already_Count, 3);
}

// The slow mode cuts speeds to a tenth, and going berserk must respect that: the doubled values
// 3.0 and 2.0 appear as 0.3 and 0.2. Ending the mode has to restore the berserk speed, not the one
// from before the hit.
TEST_F(Zombie_Hit, BerserkDuringTheDeathModeStaysSlowUntilItEnds) {
    ZOMBIE_Script* zombie = Moving(7);
    zombie->Animator_Speed_Init(1);
    zombie->DeathMode_Speed_ON();
    Hit(zombie, 1);
    ASSERT_TRUE(zombie->Berserk_Mode_Check);
    EXPECT_FLOAT_EQ(zombie->Navi_Mesh->speed, 0.3f);
    EXPECT_FLOAT_EQ(zombie->Char_Animator->GetFloat("Ani_Speed"), 0.2f);
    zombie->DeathMode_Speed_OFF();
    EXPECT_FLOAT_EQ(zombie->Navi_Mesh->speed, 3.0f);
}

// An ordinary body goes limp only from a launcher or a grenade, while the two special bodies do so
// even from a pistol or a turret. Each row names the weapon, the body and the expected kind of
// death.
TEST_F(Zombie_Hit, DeathByRagdollOrByClipFollowsWeaponAndBody) {
    struct Case {
        const char* weapon;
        int key;
        int kind;
        bool ragdoll;
    };
    const Case cases[] = {
        {"PISTOL", 120101, 0, false}, {"LAUNCHER", 120101, 0, true}, {"GRENADE", 120101, 0, true},
        {"TURRET", 120101, 0, false}, {"PISTOL", 830, 3, true},      {"TURRET", 821, 6, true},
    };
    int id = 30;
    for (const Case& c : cases) {
        ZOMBIE_Script* zombie = Standing(c.key, c.kind, ZOMBIE_ATK_TYPE::APPROACH, id++);
        zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
        // One frame at rest lets the zombie settle before the fatal hit.
        mission.Step();
        Hit(zombie, 1000, false, c.weapon);
        EXPECT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::DIE) << c.weapon << " " << c.key;
        EXPECT_FLOAT_EQ(zombie->Zombie_NOW_HP, 0);
        EXPECT_FALSE(zombie->Navi_Mesh->enabled()) << c.weapon << " " << c.key;
        // The animator and the ragdoll exclude each other: an animator left on would go on posing
        // the bones that physics should move.
        EXPECT_EQ(zombie->Char_Animator->enabled(), !c.ragdoll) << c.weapon << " " << c.key;
        mission.Step();  // the late pass lets the ragdoll go
        // Reduces the current clip to one of the three ordinary death names, or to an empty string
        // when none of them is playing.
        const std::string clip =
            zombie->Char_Animator->GetCurrentAnimatorStateInfo().IsName("die1")   ? "die1"
            : zombie->Char_Animator->GetCurrentAnimatorStateInfo().IsName("die2") ? "die2"
            : zombie->Char_Animator->GetCurrentAnimatorStateInfo().IsName("die3") ? "die3"
                                                                                  : "";
        // A ragdoll has its animator switched off, so the clip name is checked only for deaths by
        // clip.
        if (!c.ragdoll) {
            EXPECT_NE(clip, "") << c.weapon << " " << c.key;
        }
        // The flag is a request for the late pass and must be clear afterwards, whichever kind of
        // death it was.
        EXPECT_FALSE(zombie->Ragdoll_Start_Check);
        // Every body part must agree: kinematic on the normal layer when a clip leads, free and on
        // the layer for dead ragdolls when physics does. A part left kinematic would hang in the
        // air.
        for (const auto& [name, part] : zombie->Ragdoll_Rigidbody) {
            EXPECT_EQ(part.Rigid_Body->isKinematic(), !c.ragdoll) << c.weapon << " " << c.key << " " << name;
            EXPECT_EQ(part.OJ->layer(),
                      c.ragdoll ? mission.hub->Ragdoll_Die_Layer : mission.hub->Ragdoll_Layer)
                << name;
        }
    }
}

// Three bodies are thrown in one scene and only the direction of each is checked, because the
// exact path depends on the physics.
TEST_F(Zombie_Hit, ARagdollIsPushedAlongTheShotAndAwayFromABlast) {
    // A revolver shot from the rig toward +z fells a bat as a ragdoll: it moves on along +z.
    ZOMBIE_Script* shot = Standing(830, 3, ZOMBIE_ATK_TYPE::APPROACH, 40);
    shot->Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
    // A launcher shell bursting on the zombie's -x side throws it toward +x.
    ZOMBIE_Script* blasted = Standing(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, 41);
    blasted->transform().set_position({6, 0, 3});
    blasted->Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
    // A grenade bursts beside the body, off the line to the rig: drawn here 2 units along it on the
    // far side, so the body is thrown toward the rig (+x from where it stands).
    ZOMBIE_Script* grenaded = Standing(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, 42);
    grenaded->transform().set_position({-6, 0, 3});
    grenaded->Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
    mission.Step();
    // The first entry of the part map serves as the measuring point; the same part is read before
    // and after, so the comparison holds whichever part it is.
    auto hips = [](ZOMBIE_Script* zombie) {
        return zombie->Ragdoll_Rigidbody.begin()->second.Transform->position();
    };
    // The starting positions are taken after the step and before the hits, so movement from
    // settling is not counted as a push.
    const engine::Vector3 shot_hips = hips(shot);
    const engine::Vector3 blast_hips = hips(blasted);
    const engine::Vector3 grenade_hips = hips(grenaded);
    // The shot runs from z = -3 to z = 3 at constant height, so its direction is purely +z.
    shot->Zombi_Hit_Operation(1000, {0, 1, -3}, {0, 1, 3}, false, "REVOLVER");
    // The burst at x = 5 lies one unit to the -x side of the body at x = 6, so the push away from
    // it points to +x.
    blasted->Zombi_Hit_Operation(1000, {5, 0.5f, 3}, {}, false, "LAUNCHER");
    // The grenade gets no useful positions from its arguments; its burst point comes from random
    // draws. These are handed out in the order queued, so a draw added or removed in the hit code
    // shifts the meaning of all that follow.
    for (float draw : {25.0f, 5.0f, 0.5f, -2.0f, -2.0f}) mission.phone.random().QueueFloat(draw);
    grenaded->Zombi_Hit_Operation(1000, {}, {}, false, "GRENADE");
    mission.Step(8);
    EXPECT_GT(hips(shot).z, shot_hips.z + 0.01f);
    EXPECT_GT(hips(blasted).x, blast_hips.x + 0.01f);
    EXPECT_GT(hips(grenaded).x, grenade_hips.x + 0.01f);
    // An empty queue confirms that the hit used every prepared draw.
    EXPECT_EQ(mission.phone.random().Pending(), 0u);
}

// Head shots on different zombies build the combo to 1 and then 2, and a body shot reports 0. The
// second hit on the first zombie adds no entry, so three kills take the remaining count from 50 to
// 47.
TEST_F(Zombie_Hit, KillIsReportedOnceWithTheHeadShotCombo) {
    ZOMBIE_Script* first = Standing(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, 1);
    ZOMBIE_Script* second = Standing(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, 2);
    ZOMBIE_Script* third = Standing(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, 3);
    Hit(first, 1000, true);
    Hit(first, 1000, true);  // already dead
    Hit(second, 1000, true);
    Hit(third, 1000, false);
    const std::vector<std::pair<bool, int>> expected{{true, 1}, {true, 2}, {false, 0}};
    EXPECT_EQ(hud->Kills, expected);
    EXPECT_EQ(driver->Wave_Zombie_Remain_Kill, 47);
    EXPECT_EQ(rival->Kills, 0);
    // A head shot turns the body to the rig and plays one of the head-shot deaths.
    mission.Step();
    const auto state = first->Char_Animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(state.IsName("die4") || state.IsName("die5"));
    const engine::Vector3 forward = first->transform().rotation() * engine::Vector3(0, 0, 1);
    // The zombie stands at z = 3 and the rig at z = 0, so facing the rig means looking along -z.
    EXPECT_NEAR(forward.z, -1, 1e-4);
}

// The target decides who is told: the rival gets the kill, the display hears nothing and the wave
// count stays at 50.
TEST_F(Zombie_Hit, AZombieAimedAtTheRivalReportsItsDeathToTheRivalOnly) {
    ZOMBIE_Script* zombie = Standing();
    zombie->Enemy_Target = ENEMY_TARGET::AI;
    Hit(zombie, 1000);
    EXPECT_EQ(rival->Kills, 1);
    EXPECT_TRUE(hud->Kills.empty());
    EXPECT_EQ(driver->Wave_Zombie_Remain_Kill, 50);
}

TEST_F(Zombie_Hit, DieEffectShowsUnlessKilledByAHeadShotOrInAMatch) {
    struct Case {
        GAMEPLAY_MODE mode;
        bool head;
        bool shown;
    };
    const Case cases[] = {
        {GAMEPLAY_MODE::STAGE, false, true},
        {GAMEPLAY_MODE::STAGE, true, false},
        {GAMEPLAY_MODE::PVP, false, false},
    };
    int id = 50;
    for (const Case& c : cases) {
        mission.hub->GamePlay_Mode = c.mode;
        ZOMBIE_Script* zombie = Standing(150800, 0, ZOMBIE_ATK_TYPE::DIE_EFFECT, id++);
        ASSERT_TRUE(zombie->m_dieEffectObj);
        // A separate handle lets the test follow the effect after it has been moved away from the
        // zombie.
        engine::Ref<engine::GameObject> effect = zombie->m_dieEffectObj;
        Hit(zombie, 1000, c.head);
        mission.Step(2);
        EXPECT_EQ(effect->activeSelf(), c.shown) << c.head;
        if (c.shown) {
            // The effect must hang under the driver, as a child of the body would disappear
            // together with it.
            EXPECT_EQ(effect->transform().parent(), &driver->transform());
        }
    }
}

TEST_F(Zombie_Hit, ADeadZombieLeavesRegistryBarAndSceneThreeSecondsAfterDeath) {
    ZOMBIE_Script* zombie = Standing();
    // The zombie is entered in the registry by hand under its id, 7 by default, so that its
    // removal can be observed.
    driver->Zombie_Script[zombie->Zombie_ID] = engine::Ref(zombie);
    // These references read as false once their object is destroyed, which lets the test ask about
    // a zombie that may be gone; a raw pointer could not be used for that.
    engine::Ref<ZOMBIE_Script> handle(zombie);
    engine::Ref<engine::Transform> bar = zombie->HP_BAR_Transform;
    ASSERT_TRUE(bar);
    Hit(zombie, 1000);
    // Three seconds are 192 frames, so after 191 the body and its registry entry must still be
    // there.
    mission.Step(191);  // 3 s less one frame of 1/64 s
    EXPECT_TRUE(handle);
    EXPECT_EQ(driver->Zombie_Script.count(7), 1u);
    // Outside play the count waits.
    driver->GamePlay_State = GAMEPLAY_STATE::GAME_PAUSE;
    // Ten paused frames would easily exceed the one frame left, so surviving them proves that the
    // count stood still.
    mission.Step(10);
    EXPECT_TRUE(handle);
    driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
    // The 192nd frame of play removes the zombie, its bar and its registry entry together.
    mission.Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(bar);
    EXPECT_EQ(driver->Zombie_Script.count(7), 0u);
}

// Type 0 strikes the helmet, type 1 the shields, and type 2 neither. The first two rows bracket
// the helmet's strength: 89 leaves it on and 90 breaks it.
TEST_F(Zombie_Hit, ArmourBreaksAtZeroAndNeverTouchesTheZombiesHp) {
    struct Case {
        int type;
        float damage;
        bool helmet;
        bool shields;
    };
    const Case cases[] = {
        {0, 89, true, true},
        {0, 90, false, true},
        {1, 200, true, false},
        {2, 500, true, true},
    };
    int id = 60;
    for (const Case& c : cases) {
        ZOMBIE_Script* zombie = Standing(441204, 0, ZOMBIE_ATK_TYPE::APPROACH_HELMET_SHIELD_ITEM, id++);
        zombie->Helmet_Hit_Operation(c.damage, c.type);
        EXPECT_EQ(zombie->Helmet_OJ->activeSelf(), c.helmet) << c.type << " " << c.damage;
        for (const auto& shield : zombie->Shield_OJ) EXPECT_EQ(shield->activeSelf(), c.shields) << c.type;
        // Damage beyond what is left must stop at zero: 200 on the shields breaks them without
        // leaving a negative value, and the surplus does not pass to the body, which keeps its 90.
        EXPECT_GE(zombie->Helmet_HP, 0);
        EXPECT_GE(zombie->Shield_HP, 0);
        EXPECT_FLOAT_EQ(zombie->Zombie_NOW_HP, 90);
    }
}

// A blow of 7 takes the player from 100 to 93, or adds a single entry to the rival's record while
// the player keeps 100.
TEST_F(Zombie_Hit, MeleeBlowsGoToTheTargetedRig) {
    struct Case {
        ZOMBIE_ATK_TYPE attack;
        int key;
        ENEMY_TARGET target;
        float player_hp;
        size_t rival_hits;
    };
    const Case cases[] = {
        {ZOMBIE_ATK_TYPE::APPROACH, 120101, ENEMY_TARGET::PLAYER, 93, 0},
        {ZOMBIE_ATK_TYPE::DIE_EFFECT, 150800, ENEMY_TARGET::PLAYER, 93, 0},  // a melee kind too
        {ZOMBIE_ATK_TYPE::APPROACH, 120101, ENEMY_TARGET::AI, 100, 1},
    };
    int id = 70;
    for (const Case& c : cases) {
        // Both targets are reset for each row, because the driver and the rival are shared by the
        // whole loop.
        driver->Player_HP = 100;
        rival->Damage.clear();
        ZOMBIE_Script* zombie = Standing(c.key, 0, c.attack, id++);
        zombie->Enemy_Target = c.target;
        zombie->Zombie_Power = 7;
        zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
        // Setting the trigger directly skips the approach and the attack clip, so the blow lands
        // in the next frame.
        zombie->Atk_State = ATK_STATE::ATK_TRIGGER;
        mission.Step();
        EXPECT_FLOAT_EQ(driver->Player_HP, c.player_hp) << static_cast<int>(c.attack);
        EXPECT_EQ(rival->Damage.size(), c.rival_hits);
        // The zombie stays in the scene, so it is set to IDLE to keep it from striking again
        // during the later rows.
        zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::IDLE;
    }
}

TEST_F(Zombie_Hit, AThrowerThrowsFromItsHandAtTheRig) {
    ZOMBIE_Script* zombie = Standing(140301, 1, ZOMBIE_ATK_TYPE::THROW_YES_DESTROY);
    zombie->Zombie_Power = 12;
    zombie->transform().set_rotation(engine::Quaternion::LookRotation({0, 0, -1}));  // already facing the rig
    // The hand position is read before the step, since the throw starts from where the hand is in
    // that frame.
    const engine::Vector3 hand = zombie->Throw_Start_Pos_OJ->transform().position();
    zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
    zombie->Atk_State = ATK_STATE::ATK_TRIGGER;
    mission.Step();
    // Taken out of its standing state at once, so that this zombie adds no second object to the
    // counts below.
    zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::IDLE;
    const std::vector<engine::GameObject*> thrown = Thrown();
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->name(), "Emeny_Throw_0");
    EXPECT_TRUE(thrown[0]->CompareTag("Throw_Item"));
    const auto* item = thrown[0]->GetComponent<THROW_ITEM_Script>();
    EXPECT_TRUE(item->Thow_Check);
    EXPECT_TRUE(item->Destroy_Check);
    EXPECT_FLOAT_EQ(item->Damage, 12);
    EXPECT_FLOAT_EQ(item->Now_HP, 0.9f);
    EXPECT_NEAR(engine::Vector3::Distance(item->Start_Vec, hand), 0, 1e-4);
    // The aim is scattered around the rig at (0, 1.5, 0), so each axis is allowed to be off by up
    // to half a unit.
    for (float offset : {item->Target_Vec.x - 0, item->Target_Vec.y - 1.5f, item->Target_Vec.z - 0}) {
        EXPECT_LE(std::abs(offset), 0.5f);
    }
    EXPECT_FALSE(item->Target_AI);
    EXPECT_FLOAT_EQ(driver->Player_HP, 100);  // the throw itself hurts no one

    // A thrower aimed at the rival throws at the rival: only its rig takes the hit.
    ZOMBIE_Script* rivals = Standing(140301, 1, ZOMBIE_ATK_TYPE::THROW_YES_DESTROY, 8);
    rivals->Enemy_Target = ENEMY_TARGET::AI;
    rivals->Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
    rivals->Atk_State = ATK_STATE::ATK_TRIGGER;
    mission.Step();
    rivals->Zombie_Move_State = ZOMBIE_MOVE_STATE::IDLE;
    // The first object is still in flight, so the total is two and the new one has to be picked
    // out by its target.
    ASSERT_EQ(Thrown().size(), 2u);
    int aimed_at_rival = 0;
    for (engine::GameObject* object : Thrown())
        aimed_at_rival += object->GetComponent<THROW_ITEM_Script>()->Target_AI.Get() == rival;
    // Exactly one match also shows that the first throw, aimed at the player, did not pick up the
    // rival as its target.
    EXPECT_EQ(aimed_at_rival, 1);
}

TEST_F(Zombie_Hit, StopAndResumeHoldTheAgent) {
    ZOMBIE_Script* zombie = Moving(7);
    // The walk starts at z = -10 toward the rig at 0, so progress shows as a growing z.
    const float z = zombie->transform().position().z;
    zombie->Zombie_Stop_Init(true);
    EXPECT_TRUE(zombie->Navi_Mesh->isStopped);
    mission.Step(30);
    // The tolerance of 0.3 leaves room for the agent to come to rest, while the check after the
    // resume asks for 0.2 of real progress in the same number of frames.
    EXPECT_NEAR(zombie->transform().position().z, z, 0.3f);
    zombie->Zombie_Stop_Init(false);
    EXPECT_FALSE(zombie->Navi_Mesh->isStopped);
    mission.Step(30);
    EXPECT_GT(zombie->transform().position().z, z + 0.2f);
}

TEST_F(Zombie_Hit, AStandingZombieTurnsToTheRigAboutTheVerticalOnly) {
    ZOMBIE_Script* zombie = Standing();
    zombie->transform().set_position({3, 0, 3});
    zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::STOP;
    // The delay is far longer than the single frame stepped, so an attack does not interfere with
    // the turn.
    zombie->Atk_Delay = 100;
    mission.Step();
    const engine::Vector3 forward = zombie->transform().rotation() * engine::Vector3(0, 0, 1);
    // From (3, 0, 3) the rig lies at equal distances along -x and -z, so both components are
    // -√0.5, about -0.707.
    EXPECT_NEAR(forward.x, -std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(forward.z, -std::sqrt(0.5f), 1e-4);
    EXPECT_NEAR(forward.y, 0, 1e-5);  // the rig stands 1.5 higher: no tilt
}

// Each row changes one thing from a wounded zombie in plain view, so a wrong result points at the
// rule that failed. A wall in between hides the bar, but another zombie in between does not.
TEST_F(Zombie_Hit, HealthBarShowsOnlyForANearWoundedZombieInSight) {
    struct Case {
        const char* what;
        float z;
        float hp;
        bool wall;
        bool zombie_between;
        ENEMY_TARGET target;
        bool shown;
    };
    const Case cases[] = {
        {"wounded, near", 3, 45, false, false, ENEMY_TARGET::PLAYER, true},
        {"full health", 3, 90, false, false, ENEMY_TARGET::PLAYER, false},
        {"8 units off", 8, 45, false, false, ENEMY_TARGET::PLAYER, false},
        {"behind a wall", 6, 45, true, false, ENEMY_TARGET::PLAYER, false},
        {"behind a zombie", 6, 45, false, true, ENEMY_TARGET::PLAYER, true},
        {"aimed at the rival", 3, 45, false, false, ENEMY_TARGET::AI, false},
        {"behind the camera", -3, 45, false, false, ENEMY_TARGET::PLAYER, false},
    };
    int id = 80;
    for (const Case& c : cases) {
        ZOMBIE_Script* zombie = Standing(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, id++);
        zombie->transform().set_position({0, 0, c.z});
        zombie->Zombie_NOW_HP = c.hp;
        zombie->Enemy_Target = c.target;
        engine::GameObject* wall = nullptr;
        if (c.wall) {
            wall = engine::GameObject::Create("Wall");
            // The wall stands halfway to the zombie at z = 6 and is centred on the camera's
            // height, so it cuts the line to the bar's anchor.
            wall->transform().set_position({0, 1.5f, 3});
            wall->AddComponent<engine::BoxCollider>()->set_size({4, 4, 0.2f});
        }
        ZOMBIE_Script* between = nullptr;
        if (c.zombie_between) {
            between = Standing(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, 99);
            between->transform().set_position({0, 0, 3});
        }
        mission.Step();
        if (between) {  // the line from the camera to the head really crosses the other body
            const auto hit = engine::Physics::Linecast(rig->Play_Camera_OJ->transform().position(),
                                                       zombie->HP_BAR_Pos_OJ->transform().position());
            ASSERT_TRUE(hit && hit->root == &between->gameObject()) << c.what;
        }
        const engine::GameObject& bar = zombie->HP_BAR_Transform->gameObject();
        EXPECT_EQ(bar.activeSelf(), c.shown) << c.what;
        if (c.shown) {
            // 45 of 90 health points fill half of the bar.
            EXPECT_FLOAT_EQ(zombie->HP_BAR_Image->fillAmount(), 0.5f) << c.what;
            const float distance =
                engine::Vector3::Distance(rig->transform().position(), zombie->transform().position());
            // The bar shrinks with the full distance to the rig, height included: at z = 3 that is
            // √11.25, about 3.35, giving a scale of about 0.95.
            EXPECT_NEAR(zombie->HP_BAR_Transform->localScale().x, 1 - 0.015f * distance, 1e-5) << c.what;
            // The bar must sit at the screen projection of its anchor on the zombie, taken through
            // the same play camera.
            const engine::Vector3 screen =
                rig->Play_Camera->WorldToScreenPoint(zombie->HP_BAR_Pos_OJ->transform().position());
            EXPECT_NEAR(zombie->HP_BAR_Transform->position().x, screen.x, 0.01f) << c.what;
            EXPECT_NEAR(zombie->HP_BAR_Transform->position().y, screen.y, 0.01f) << c.what;
        }
        // The zombie and the obstacles are removed and one frame is stepped, so that nothing from
        // this row blocks the line of sight in the next.
        engine::Destroy(&zombie->gameObject());
        if (wall) engine::Destroy(wall);
        if (between) engine::Destroy(&between->gameObject());
        mission.Step();
    }
}
