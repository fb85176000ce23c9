/*
 * Checks a zombie body from its making to its blows. The Zombie_Setup tests call single methods on
 * a made body and read the fields they leave. The Zombie_Walk tests put a body in a start state,
 * step the mission frame by frame and watch Zombie_Move_State and Atk_State change. The driver is
 * not stepped, so its play state stays as a test sets it. Order matters: Make writes the stats,
 * Zombie_Init turns them into agent speed, armour and health bar, and the goal name and move state
 * must stand before the first step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "gameplay/ZombieArena.h"

using zombietest::Zombie_Setup;
using zombietest::Zombie_Walk;

TEST_F(Zombie_Setup, MadeZombieHoldsItsRagdollKinematicOnTheRagdollLayer) {
    ZOMBIE_Script* zombie = Make(441204, 0, ZOMBIE_ATK_TYPE::APPROACH_HELMET_SHIELD_ITEM);
    ASSERT_NE(zombie, nullptr);
    // The loop walks the rigidbody map alone, so a part found just in Ragdoll_OJ would go unseen
    // without this comparison of sizes.
    ASSERT_EQ(zombie->Ragdoll_Rigidbody.size(), zombie->Ragdoll_OJ.size());
    for (const auto& [name, part] : zombie->Ragdoll_Rigidbody) {
        EXPECT_EQ(part.OJ->name(), name);
        EXPECT_EQ(part.OJ->layer(), mission.hub->Ragdoll_Layer) << name;
        ASSERT_TRUE(part.Rigid_Body) << name;
        EXPECT_TRUE(part.Rigid_Body->isKinematic()) << name;
        EXPECT_EQ(part.Rigid_Body->collisionDetectionMode(),
                  engine::CollisionDetectionMode::ContinuousSpeculative);
    }
    EXPECT_TRUE(zombie->Char_Animator);
    EXPECT_TRUE(zombie->Navi_Mesh);
    EXPECT_TRUE(zombie->NavMesh_Obstacle);
    EXPECT_FALSE(zombie->Berserk_OJ->activeSelf());
}

TEST_F(Zombie_Setup, InitSetsAgentHashesArmourAndAHealthBarThatDiesWithItsZombie) {
    ZOMBIE_Script* zombie = Make(441204, 0, ZOMBIE_ATK_TYPE::APPROACH_HELMET_SHIELD_ITEM);
    ASSERT_NE(zombie, nullptr);
    // Made before Zombie_Init so that the canvas already has a child. A bar merely appended would
    // then get sibling index 1; the checks below want it at 0, with this object pushed to 1.
    engine::GameObject* other = engine::GameObject::Create("Other_UI", &canvas->transform());
    zombie->Zombie_Init();

    EXPECT_FALSE(zombie->Navi_Mesh->enabled());
    EXPECT_FALSE(zombie->Navi_Mesh->updatePosition);
    EXPECT_TRUE(zombie->Navi_Mesh->updateRotation);
    EXPECT_FLOAT_EQ(zombie->Navi_Mesh->speed, 1.5f);
    EXPECT_EQ(zombie->Move_Hash, mission.hub->Animator_Move_Hash);
    EXPECT_EQ(zombie->Die_4_Hash, mission.hub->Animator_Die_4_Hash);
    EXPECT_EQ(zombie->Anger_Hash, 0);
    EXPECT_TRUE(zombie->Helmet_OJ->activeSelf());
    EXPECT_TRUE(zombie->Shield_OJ[0]->activeSelf());
    EXPECT_FLOAT_EQ(zombie->Helmet_HP, 90);
    EXPECT_FLOAT_EQ(zombie->Shield_HP, 90);

    ASSERT_TRUE(zombie->HP_BAR_Transform);
    engine::GameObject& bar = zombie->HP_BAR_Transform->gameObject();
    EXPECT_EQ(bar.name(), "7_HP_Bar");
    EXPECT_EQ(bar.transform().parent(), &canvas->transform());
    EXPECT_EQ(bar.transform().GetSiblingIndex(), 0);
    EXPECT_EQ(other->transform().GetSiblingIndex(), 1);
    EXPECT_TRUE(zombie->HP_BAR_Image);

    // The reference is copied out because the zombie and its fields are gone after the
    // destruction. The step lets the destruction take effect before the copy is tested.
    engine::Ref<engine::Transform> bar_ref = zombie->HP_BAR_Transform;
    engine::Destroy(&zombie->gameObject());
    mission.Step();
    EXPECT_FALSE(bar_ref);
}

// The three bodies get ids 1, 2 and 3 so that they can stand side by side. The second argument is
// the kind: 0 plain, 3 bat, 4 boss.
TEST_F(Zombie_Setup, ArmourAndHashesFollowTheKinds) {
    ZOMBIE_Script* plain = Make(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, 1);
    ZOMBIE_Script* bat = Make(830, 3, ZOMBIE_ATK_TYPE::APPROACH, 2);
    ZOMBIE_Script* boss = Make(150800, 4, ZOMBIE_ATK_TYPE::APPROACH, 3);
    ASSERT_TRUE(plain && bat && boss);
    plain->Zombie_Init();
    bat->Zombie_Init();
    boss->Zombie_Init();

    EXPECT_FLOAT_EQ(plain->Helmet_HP, 0);
    EXPECT_FLOAT_EQ(plain->Shield_HP, 0);
    // The flying height is held to a range, so a change of the value within 2 to 4 passes.
    EXPECT_GE(bat->Navi_Mesh->baseOffset, 2.0f);
    EXPECT_LE(bat->Navi_Mesh->baseOffset, 4.0f);
    EXPECT_EQ(bat->Move_Hash, mission.hub->Animator_Bat_Move_Hash);
    EXPECT_EQ(bat->Damage_Hash, 0);
    EXPECT_EQ(boss->SetBack_Hash, mission.hub->Animator_Boss_SetBack_Hash);
    // Bosses show their health on the head-up display, not over their heads.
    EXPECT_FALSE(boss->HP_BAR_Transform);
    EXPECT_TRUE(plain->HP_BAR_Transform);
}

TEST_F(Zombie_Setup, DeathModeSlowsWalkAndAnimationToAFifthAndGivesThemBack) {
    ZOMBIE_Script* zombie = Make(120101, 0, ZOMBIE_ATK_TYPE::APPROACH);
    ASSERT_NE(zombie, nullptr);
    zombie->Zombie_Init();
    zombie->Animator_Speed_Init(1);
    zombie->DeathMode_Speed_ON();
    EXPECT_TRUE(zombie->DeatMode_Speed_Down_Check);
    // A fifth of the table speed: 1.5 * 0.2 = 0.3. The animation goes from 1 to 0.2 by the same
    // factor.
    EXPECT_FLOAT_EQ(zombie->Navi_Mesh->speed, 0.3f);
    EXPECT_FLOAT_EQ(zombie->Char_Animator->GetFloat("Ani_Speed"), 0.2f);
    zombie->DeathMode_Speed_OFF();
    EXPECT_FALSE(zombie->DeatMode_Speed_Down_Check);
    EXPECT_FLOAT_EQ(zombie->Navi_Mesh->speed, 1.5f);
    EXPECT_FLOAT_EQ(zombie->Char_Animator->GetFloat("Ani_Speed"), 1.0f);

    // Turned berserk meanwhile: it comes back at double speed.
    zombie->DeathMode_Speed_ON();
    // Set between ON and OFF, so OFF has to look at the flag when it runs. Putting back a speed
    // remembered by ON would give 1.5, not 1.5 * 2 = 3.
    zombie->Berserk_Mode_Check = true;
    zombie->DeathMode_Speed_OFF();
    EXPECT_FLOAT_EQ(zombie->Navi_Mesh->speed, 3.0f);
    EXPECT_FLOAT_EQ(zombie->Char_Animator->GetFloat("Ani_Speed"), 2.0f);

    // Never slowed: the table speed and normal animation.
    ZOMBIE_Script* fresh = Make(120101, 0, ZOMBIE_ATK_TYPE::APPROACH, 8);
    fresh->Zombie_Init();
    // A speed that is neither the table's nor a slowed one. OFF must write Zombie_Move_Speed
    // afresh: leaving the value would keep 9, and undoing a fifth would give 45.
    fresh->Navi_Mesh->speed = 9;
    fresh->DeathMode_Speed_OFF();
    EXPECT_FLOAT_EQ(fresh->Navi_Mesh->speed, 1.5f);
    EXPECT_FLOAT_EQ(fresh->Char_Animator->GetFloat("Ani_Speed"), 1.0f);
}

TEST_F(Zombie_Setup, GoalDistanceIsStraightLineAndInfiniteWithoutAGoal) {
    ZOMBIE_Script* zombie = Make(120101, 0, ZOMBIE_ATK_TYPE::APPROACH);
    ASSERT_NE(zombie, nullptr);
    EXPECT_EQ(zombie->End_OJ_Distance(), std::numeric_limits<float>::infinity());
    engine::GameObject* goal = engine::GameObject::Create("Zombie_Navi_End_Pos_0");
    // A 3-4-5 triangle from the zombie at the origin: sqrt(9 + 16) = 5.
    goal->transform().set_position({3, 0, 4});
    zombie->End_Position_OJ = engine::Ref(goal);
    EXPECT_FLOAT_EQ(zombie->End_OJ_Distance(), 5.0f);
    // A destroyed goal must count as no goal. Infinity is beyond any finite reach, so a lost goal
    // cannot look like an arrival.
    engine::Destroy(goal);
    mission.Step();
    EXPECT_EQ(zombie->End_OJ_Distance(), std::numeric_limits<float>::infinity());
}

TEST_F(Zombie_Walk, WalksOnTheCrowdToItsGoalAndStopsWithinItsAttackRadius) {
    ZOMBIE_Script* zombie = Walker();
    mission.Step(3);
    EXPECT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::MOVE);
    EXPECT_TRUE(zombie->Navi_Mesh->enabled());
    EXPECT_FALSE(zombie->NavMesh_Obstacle->enabled());
    EXPECT_TRUE(zombie->Char_Animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
    EXPECT_EQ(zombie->Char_Animator->GetInteger("Move_Index"), 0);  // a one-shot, cleared by the state

    // The walk is 20 units at 1.5 a second, about 13 s. The limit of 1800 frames is about 28 s at
    // 1/64 s a frame, so a stuck zombie ends the loop and fails the next check.
    Step_Until(zombie, ZOMBIE_MOVE_STATE::STOP, 60 * 30);
    ASSERT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::STOP);
    const float radius = zombie->Navi_Mesh->radius * 3.5f;
    // The goal stands at x 0, z 10, so this is the distance on the ground with height left out.
    // The two bounds below catch a stop too early and a walk that runs on into the goal.
    const float flat = std::hypot(zombie->transform().position().x, zombie->transform().position().z - 10);
    EXPECT_LT(flat, radius + 0.3f);
    EXPECT_GT(flat, radius - 0.6f);
    // Arrival sets the attack timer to 10, so any delay shorter than that has already run out and
    // the first attack needs no wait.
    EXPECT_FLOAT_EQ(zombie->Atk_Time, 10);
    EXPECT_TRUE(zombie->Navi_Mesh->isStopped);
}

TEST_F(Zombie_Walk, StandsStillOutsidePlay) {
    ZOMBIE_Script* zombie = Walker();
    driver->GamePlay_State = GAMEPLAY_STATE::GAME_PAUSE;
    mission.Step(60);
    EXPECT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::NORMAL_START);
    EXPECT_FLOAT_EQ(zombie->transform().position().z, -10);
    driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
    // 60 frames at 1.5 a second cover at most about 1.4 units. Asking for more than 0.5 leaves
    // room for the start and for speeding up.
    mission.Step(60);
    EXPECT_GT(zombie->transform().position().z, -9.5f);
}

TEST_F(Zombie_Walk, AtTheGoalAMeleeZombieBlocksAndStartsItsAttackAtOnceThenOnItsDelay) {
    ZOMBIE_Script* zombie = Walker();
    zombie->Atk_Delay = 2;
    Step_Until(zombie, ZOMBIE_MOVE_STATE::STOP, 60 * 30);
    ASSERT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::STOP);
    mission.Step();
    EXPECT_FALSE(zombie->Navi_Mesh->enabled());
    EXPECT_TRUE(zombie->NavMesh_Obstacle->enabled());
    EXPECT_EQ(zombie->Atk_State, ATK_STATE::ATK_START);
    EXPECT_TRUE(zombie->Char_Animator->GetCurrentAnimatorStateInfo().IsName("Attack"));

    // The attack clip's behaviour lands the blow at its hit moment (1 s for attack index 1),
    // then the delay starts again.
    zombie->Zombie_Power = 7;
    driver->Player_HP = driver->Player_HP_MAX = 100;
    // 48 frames are 0.75 s, short of the hit moment at 1 s; the 24 after them make 1.125 s, past
    // it.
    mission.Step(48);
    EXPECT_FLOAT_EQ(driver->Player_HP, 100);
    EXPECT_EQ(zombie->Atk_State, ATK_STATE::ATK_START);
    mission.Step(24);
    EXPECT_FLOAT_EQ(driver->Player_HP, 93);
    EXPECT_EQ(zombie->Atk_State, ATK_STATE::IDLE);
    EXPECT_EQ(zombie->Char_Animator->GetInteger("Atk_Index"), 0);  // a one-shot, cleared by the clip
    // The delay of 2 s is 128 frames from the blow at about frame 64, so the next attack is due
    // near frame 192. This step ends at 132, still idle, and the next at 202, attacking again.
    mission.Step(60);
    EXPECT_EQ(zombie->Atk_State, ATK_STATE::IDLE);
    mission.Step(70);
    EXPECT_EQ(zombie->Atk_State, ATK_STATE::ATK_START);
}

TEST_F(Zombie_Walk, SkyDropFallsFasterEachFrameRisesThenWalks) {
    ZOMBIE_Script* zombie = Walker();
    zombie->transform().set_position({0, 5, -10});
    // Replaces the NORMAL_START that Walker set, before any frame has run.
    zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::UP_START;
    mission.Step(2);
    ASSERT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::FALLING);
    // The fall of the first two frames together, while the next value is the fall of the third
    // frame alone. At a steady speed the third could not be the larger, so the comparison proves
    // the fall speeds up.
    const float first = 5 - zombie->transform().position().y;
    mission.Step();
    const float second = 5 - zombie->transform().position().y - first;
    EXPECT_GT(second, first);
    Step_Until(zombie, ZOMBIE_MOVE_STATE::RISE, 600);
    ASSERT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::RISE);
    EXPECT_FLOAT_EQ(zombie->transform().position().y, 0);
    Step_Until(zombie, ZOMBIE_MOVE_STATE::MOVE, 600);  // after the rise clip
    EXPECT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::MOVE);
}

TEST_F(Zombie_Walk, ABatDroppedFromTheSkyWalksOnWithoutARise) {
    ZOMBIE_Script* bat = Make(830, 3, ZOMBIE_ATK_TYPE::APPROACH, 9);
    // This body comes from Make and not from Walker, so the driver and the goal name are given by
    // hand before the first step.
    bat->GamePlay_Script = engine::Ref(driver);
    bat->Zombie_Init();
    bat->End_Navi_Pos = "Zombie_Navi_End_Pos_0";
    bat->transform().set_position({0, 3, -10});
    bat->Zombie_Move_State = ZOMBIE_MOVE_STATE::UP_START;
    // Waits for the height and not for a state, so the check after it sees what follows the
    // landing. Two frames are too few for a rise clip.
    for (int i = 0; i < 600 && bat->transform().position().y > 0; ++i) mission.Step();
    mission.Step(2);
    EXPECT_EQ(bat->Zombie_Move_State, ZOMBIE_MOVE_STATE::MOVE);
}

TEST_F(Zombie_Walk, InSurvivalDefenceAnArrivedZombieHoldsItsFirstAttackUntilThreeSecondsAfterItsStart) {
    mission.hub->GamePlay_Mode = GAMEPLAY_MODE::NEW_SURVIVAL;
    ZOMBIE_Script* zombie = Walker();
    zombie->transform().set_position({0, 0, 9.5f});  // already within reach of the goal
    // Much shorter than the three seconds, so the delay cannot be what keeps the zombie idle
    // below.
    zombie->Atk_Delay = 0.5f;
    mission.Step(10);
    ASSERT_EQ(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::STOP);
    // With the 10 frames above this makes 191, or 2.98 s. The one step after it reaches 192 / 64 =
    // 3 s, where the attack must start.
    mission.Step(181);  // 191 frames of 1/64 s
    EXPECT_EQ(zombie->Atk_State, ATK_STATE::IDLE);
    mission.Step();
    EXPECT_EQ(zombie->Atk_State, ATK_STATE::ATK_START);
}

TEST_F(Zombie_Walk, ABonusZombieTakesANewGoalAtEachArrivalAndNeverAttacks) {
    mission.hub->GamePlay_Mode = GAMEPLAY_MODE::BONUS;
    for (int n = 1; n < 8; ++n) {
        engine::GameObject* other = engine::GameObject::Create("Zombie_Navi_End_Pos_" + std::to_string(n));
        // Odd goals stand at x -6 and even ones at 6, with z from -3 to 3. Going from goal 3 to
        // goal 6 thus crosses about 12.4 units, some 8 s of walking, so two arrivals fit well into
        // the 30 s below.
        other->transform().set_position({n % 2 ? -6.0f : 6.0f, 0, static_cast<float>(n) - 4});
    }
    ZOMBIE_Script* zombie = Walker();
    zombie->transform().set_position({0, 0, 9.5f});
    driver->Player_HP = driver->Player_HP_MAX = 100;
    // Fixes the goals the zombie will draw, in this order.
    for (int n : {3, 6, 1}) mission.phone.random().QueueInt(n);
    std::vector<std::string> goals{zombie->End_Navi_Pos};
    for (int frame = 0; frame < 64 * 30; ++frame) {
        mission.Step();
        // Checked in each frame, since a stop that lasted a single frame would be missed by a
        // check at the end.
        ASSERT_NE(zombie->Zombie_Move_State, ZOMBIE_MOVE_STATE::STOP) << frame;
        // Notes a goal when its name changes. The list opens with the starting goal, so the first
        // drawn one is at index 1.
        if (zombie->End_Navi_Pos != goals.back()) goals.push_back(zombie->End_Navi_Pos);
    }
    ASSERT_GE(goals.size(), 3u);
    EXPECT_EQ(goals[1], "Zombie_Navi_End_Pos_3");
    EXPECT_EQ(goals[2], "Zombie_Navi_End_Pos_6");
    EXPECT_FLOAT_EQ(driver->Player_HP, 100);
}
