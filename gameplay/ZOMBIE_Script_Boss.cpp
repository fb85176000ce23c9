/*
 * Runs a boss as a cycle driven by damage: it throws until hits add up to a tenth of its HP,
 * charges and strikes until they do again, is flung back, rages, summons zombies and returns to
 * throwing. Boss_Update runs one step per call by Zombie_Move_State, and Boss_Hit_Operation
 * changes that same state from outside. Except for death, it does so only while Atk_State is IDLE,
 * so an attack under way ends first. Boss_Attack_Timer starts an attack, and the ATK_TRIGGER mark
 * from its clip makes the throw or blow land. The agent finds the path, but the transform is moved
 * by hand.
 */
#include "gameplay/ZOMBIE_Script.h"

#include <algorithm>
#include <string>

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/object/Transform.h"
#include "engine/random/Random.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/THROW_ITEM_Script.h"

// The boss machine: throws from its throwing point, charges to the melee point,
// knock-backs, anger and summons.

namespace {

constexpr int kThrowAtk = 2;          // animator attack index of a throw
constexpr int kBlowAtk = 1;           // and of a blow
constexpr float kSwitchShare = 0.1f;  // share of the maximum HP that switches the boss
// Replaces the agent's walking speed for the knock-back only; Boss_Knock_Back_Update asks for the
// normal speed again when it ends.
constexpr float kKnockBackSpeed = 200;
constexpr int kSummons = 10;
// Multiplied by the summon's number, so the ten start at 0, 0.5, 1 and so on up to 4.5 seconds
// after the anger.
constexpr float kSummonGap = 0.5f;
constexpr float kAngerLength = 2;
constexpr float kRemoveAfter = 3;
constexpr int kPairThrower = 34001;
constexpr int kBossBody = 4;  // the body kind a boss is reported as

// Not slowed by the death mode: Boss_Attack_Timer applies that itself, while the charge, anger and
// removal clocks run at this rate.
float Frame_Time() {
    return engine::Time::deltaTime();
}

}  // namespace

// A change of state takes effect on the next call, so an INIT state does its entry work once.
// BOSS_THROW_STOP and BOSS_APPROACH_STOP have no way out here; only a hit ends them.
void ZOMBIE_Script::Boss_Update() {
    switch (Zombie_Move_State) {
        case ZOMBIE_MOVE_STATE::BOSS_START:
            Ani_Play(ANI_INDEX::IDLE);
            Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_THROW_MOVE_INIT;
            break;
        case ZOMBIE_MOVE_STATE::BOSS_THROW_MOVE_INIT:
            Ani_Play(ANI_INDEX::MOVE);
            Boss_Move_To(Mission_Names::Zombie_Navi_Bossend_Pos_0);
            Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_THROW_MOVE;
            break;
        case ZOMBIE_MOVE_STATE::BOSS_THROW_MOVE:
            // Arrival scales with the agent's size: a radius of 0.5 means less than 1.75 left to
            // go. The 0 only covers a null agent, for which Boss_Follow returns false and the
            // state holds.
            if (Boss_Follow(Navi_Mesh ? Navi_Mesh->radius * 3.5f : 0)) {
                Boss_Arrival();
                Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_THROW_STOP;
            }
            break;
        case ZOMBIE_MOVE_STATE::BOSS_THROW_STOP:
            Boss_Throw_Stop_Update();
            break;
        case ZOMBIE_MOVE_STATE::BOSS_APPROACH_MOVE_INIT:
            // Boss_Hit_Operation reads this clock and will not break off the charge while it is
            // below 1.
            Wait_Time = 0;
            Ani_Play(ANI_INDEX::MOVE);
            Boss_Move_To(Mission_Names::Zombie_Navi_Bossmelee_Pos_0);
            Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_APPROACH_MOVE;
            break;
        case ZOMBIE_MOVE_STATE::BOSS_APPROACH_MOVE:
            Wait_Time = std::min(Wait_Time + Frame_Time(), 2.0f);
            if (Boss_Follow(Navi_Mesh ? Navi_Mesh->radius * 3.6f : 0)) {
                // Nothing counts this clock in BOSS_APPROACH_STOP, so a boss that arrived in under
                // a second would otherwise stay below 1 and could not be knocked back.
                Wait_Time = 2;
                Boss_Arrival();
                Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_APPROACH_STOP;
            }
            break;
        case ZOMBIE_MOVE_STATE::BOSS_APPROACH_STOP:
            Boss_Approach_Stop_Update();
            break;
        case ZOMBIE_MOVE_STATE::BOSS_KNOCK_BACK_INIT:
            if (Navi_Mesh) {
                // With rotation off the boss keeps its facing while it slides back, instead of
                // turning along the path.
                Navi_Mesh->updateRotation = false;
                Navi_Mesh->speed = kKnockBackSpeed;
            }
            Boss_Move_To(Mission_Names::Zombie_Navi_Bossend_Pos_0);
            Ani_Play(ANI_INDEX::SET_BACK);
            Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_KNOCK_BACK;
            break;
        case ZOMBIE_MOVE_STATE::BOSS_KNOCK_BACK:
            Boss_Knock_Back_Update();
            break;
        case ZOMBIE_MOVE_STATE::BOSS_ANGER_INIT:
            Ani_Play(ANI_INDEX::ANGER);
            // Still true from an earlier round, this flag would end the new anger on its first
            // frame.
            Anger_Ani_End_Check = false;
            Anger_Ani_End_Time = 0;
            Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_ANGER;
            break;
        case ZOMBIE_MOVE_STATE::BOSS_ANGER:
            Boss_Anger_Update();
            break;
        case ZOMBIE_MOVE_STATE::BOSS_DIE:
            Boss_Die_Update();
            break;
        default:
            break;  // BOSS_IDLE, and the ordinary zombies' states, do nothing for a boss
    }
}

// A missing point returns before anything is changed, so the agent and End_Position_OJ keep what
// they had.
bool ZOMBIE_Script::Boss_Move_To(const char* point) {
    engine::GameObject* goal = engine::GameObject::Find(point);
    if (!goal) {
        engine::Log::Error(std::string("ZOMBIE_Script: boss ") + Zombie_Name + " has no point \"" + point +
                           "\"");
        return false;
    }
    // A boss body carries the melee kinds' obstacle, and an agent inside an obstacle
    // of its own is pushed away from itself; a boss never stands as one.
    if (NavMesh_Obstacle) NavMesh_Obstacle->set_enabled(false);
    if (Navi_Mesh) {
        // Off and on again drops the old path and puts the agent back where the boss stands.
        Navi_Mesh->set_enabled(false);
        Navi_Mesh->set_enabled(true);
        Navi_Move(true);
        Navi_Mesh->SetDestination(goal->transform().position());
    }
    End_Position_OJ = engine::Ref(goal);
    return true;
}

// Moves the boss by copying the agent's next position to the transform. On the arriving frame
// nothing is copied, so the boss stays where the previous step put it. A missing or disabled agent
// counts as not arrived.
bool ZOMBIE_Script::Boss_Follow(float arrive) {
    if (!Navi_Mesh || !Navi_Mesh->enabled()) return false;
    if (Navi_Mesh->remainingDistance() < arrive) return true;
    transform().set_position(Navi_Mesh->nextPosition());
    return false;
}

void ZOMBIE_Script::Boss_Arrival() {
    Ani_Play(ANI_INDEX::IDLE);
    Atk_State = ATK_STATE::IDLE;
    // Fills the timer in advance: with an Atk_Delay of 10 or less the first attack starts on the
    // next update instead of after a full delay.
    Atk_Time = 10;
    Boss_Damage_Sum = 0;
    Boss_Shot_Count = 0;
    Navi_Move(false);
}

// Called only in ATK_STATE::IDLE, so the delay counts from the last attack's hit moment, not from
// its start. In the death mode time counts a fifth, and a delay of 3 takes 15 seconds.
void ZOMBIE_Script::Boss_Attack_Timer(int atk_index) {
    Atk_Time += Frame_Time() * (DeatMode_Speed_Down_Check ? 0.2f : 1.0f);
    if (Atk_Time < Atk_Delay) return;
    Atk_Time = 0;
    Atk_State = ATK_STATE::ATK_START;
    Animator_Atk_Index = atk_index;
    Ani_Play(ANI_INDEX::ATK);
}

void ZOMBIE_Script::Boss_Throw_Stop_Update() {
    switch (Atk_State) {
        case ATK_STATE::IDLE:
            Boss_Attack_Timer(kThrowAtk);
            break;
        case ATK_STATE::ATK_START:
            break;  // the attack clip's behaviour marks the hit moment
        case ATK_STATE::ATK_TRIGGER:
            // Reset before the index test, so a trigger from another kind of attack is dropped
            // without holding the boss in this state.
            Atk_State = ATK_STATE::IDLE;
            if (Animator_Atk_Index != kThrowAtk) break;
            Boss_Throw();
            // With a delay of 4, the first throw sets the timer to 3 and the next follows after 1
            // second, or 5 in the death mode. The second leaves the timer at 0, so the full 4
            // pass.
            if (Zombie_Index == kPairThrower) {
                // Two throws a second apart, then the full delay.
                if (++Boss_Shot_Count <= 1)
                    Atk_Time = Atk_Delay - 1;
                else
                    Boss_Shot_Count = 0;
            }
            break;
    }
}

void ZOMBIE_Script::Boss_Approach_Stop_Update() {
    switch (Atk_State) {
        case ATK_STATE::IDLE:
            Boss_Attack_Timer(kBlowAtk);
            break;
        case ATK_STATE::ATK_START:
            break;
        case ATK_STATE::ATK_TRIGGER:
            Atk_State = ATK_STATE::IDLE;
            // Bosses only ever go for the player.
            if (Animator_Atk_Index == kBlowAtk)
                if (GAMEPLAY_Script* driver = GamePlay_Script.Get())
                    driver->Player_HP_Minus(Zombie_Power, DAMAGE_EFFECT_STATE::APPROACH);
            break;
    }
}

void ZOMBIE_Script::Boss_Throw() {
    Link_Script* hub = Link_Script::i();
    int index = 1;
    DAMAGE_EFFECT_STATE effect = DAMAGE_EFFECT_STATE::THROW;
    // Outside a raid, or for a stage without data, index 1 and the plain effect stay. Template and
    // damage effect change together, so the player's display matches what was thrown.
    if (hub->GamePlay_Mode == GAMEPLAY_MODE::BOSS_RAID) {
        auto raid = ALLDATA::BOSSRAID_DATA.find(hub->BossRaid_Select_Stage);
        if (raid != ALLDATA::BOSSRAID_DATA.end() && raid->second.Angry_Type != 0) {
            index = 2;
            effect = DAMAGE_EFFECT_STATE::RED_THROW;
        }
    }
    const std::string path =
        std::string(Mission_Names::Effect_Prefab) + Mission_Names::Emeny_Throw_ + std::to_string(index);
    engine::GameObject* thrown = engine::Templates::Instantiate(path);
    THROW_ITEM_Script* item = thrown ? thrown->GetComponent<THROW_ITEM_Script>() : nullptr;
    if (!item) {
        engine::Log::Error("ZOMBIE_Script: boss " + Zombie_Name + " cannot throw \"" + path + "\"");
        // A template without the item component has already put its object in the scene, so it is
        // removed here.
        if (thrown) engine::Destroy(thrown);
        return;
    }
    const engine::Transform& hand = Throw_Start_Pos_OJ ? Throw_Start_Pos_OJ->transform() : transform();
    const float spread = Zombie_Index == kPairThrower ? 1.0f : 0.5f;
    engine::Vector3 target =
        GameCamera_Script ? GameCamera_Script->transform().position() : engine::Vector3();
    // Each axis gets its own offset, up to 1 either way for the pair thrower and 0.5 for other
    // bosses, around the camera rig's position at the moment of the throw.
    target.x += engine::Random::Range(-spread, spread);
    target.y += engine::Random::Range(-spread, spread);
    target.z += engine::Random::Range(-spread, spread);
    item->GamePlay_Script = GamePlay_Script;
    item->Thow_Item_Init(hand.position(), target, hand.rotation(), Zombie_Power, Zombie_MAX_HP * 0.01f,
                         effect);
}

void ZOMBIE_Script::Boss_Knock_Back_Update() {
    if (!Boss_Follow(Navi_Mesh ? 2 * Navi_Mesh->radius : 0)) return;
    Ani_Play(ANI_INDEX::IDLE);
    Atk_Time = 10;
    // Back at the spawn area, at the height the knock-back left it.
    if (engine::GameObject* start = engine::GameObject::Find(Mission_Names::Zombie_Navi_Bossstart_Pos_0)) {
        engine::Vector3 at = transform().position();
        at.x = start->transform().position().x;
        at.z = start->transform().position().z;
        // Only the transform is set here; the next Boss_Move_To restarts the agent from this
        // place.
        transform().set_position(at);
    }
    // Rotation and speed were both changed for the knock-back; left so, the next charge would run
    // at 200 without turning.
    if (Navi_Mesh) Navi_Mesh->updateRotation = true;
    Navi_Move(false);
    Set_Navi_Speed(ZOMBIE_MOVE_SPEED_STATE::NORMAL);
    Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_ANGER_INIT;
}

void ZOMBIE_Script::Boss_Anger_Update() {
    // The anger ends after two seconds, or sooner if Anger_Ani_End_Check is set from elsewhere.
    Anger_Ani_End_Time += Frame_Time();
    if (Anger_Ani_End_Time >= kAngerLength) {
        Anger_Ani_End_Time = 0;
        Anger_Ani_End_Check = true;
    }
    if (!Anger_Ani_End_Check) return;
    // The boss owns the summons, so they stop when it is gone.
    for (int i = 0; i < kSummons; ++i)
        StartCoroutine(Make_Zombie_IEnumerator(static_cast<float>(i) * kSummonGap));
    // Throws from where it stands, with no walk first. Atk_Time still holds the 10 from the end of
    // the knock-back, so the first throw comes at once for delays up to 10.
    Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_THROW_STOP;
}

engine::Routine ZOMBIE_Script::Make_Zombie_IEnumerator(float delay) {
    co_await engine::WaitForSeconds{delay};
    // The driver is looked up after the wait, as it may have gone meanwhile; the summon is then
    // skipped.
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->Make_Zombie();
}

void ZOMBIE_Script::Boss_Die_Update() {
    Destroy_Time += Frame_Time();
    if (Destroy_Time < kRemoveAfter) return;
    // The entry goes before the object does, so the registry is not left with a destroyed boss.
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->Zombie_Script.erase(Zombie_ID);
    engine::Destroy(&gameObject());
}

// ---- Hits -------------------------------------------------------------------------

void ZOMBIE_Script::Boss_Hit_Operation(float Damage, engine::Vector3, engine::Vector3, bool Head_Shot_Check,
                                       const std::string&) {
    if (!Takes_Hits()) return;
    // -100 (a barrel, the continue) counts the whole maximum toward the switch but
    // hurts nothing; no command or negative amount ever heals a boss.
    if (Damage == -100) Boss_Damage_Sum += Zombie_MAX_HP;
    // From here a command acts as a hit of 0: the health display, rank points and switch test
    // still run, and -200 has no further effect.
    if (Damage < 0) Damage = 0;

    Zombie_NOW_HP = std::max(0.0f, Zombie_NOW_HP - Damage);
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
        hud->Boss_HP_Init(Zombie_NOW_HP, Zombie_MAX_HP);
    // Passes the full damage, not the HP actually lost: a hit of 80 on a boss with 50 left reports
    // 80.
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get())
        driver->Boss_Game_Rank_Point_Init(Damage, Zombie_MAX_HP);

    if (Zombie_NOW_HP <= 0) {
        Boss_Death(Head_Shot_Check);
        return;
    }
    // With a maximum of 5000 this is 500, so hits of 200, 200 and 100 switch the boss on the
    // third. Only a hit makes the test: a sum reached during an attack waits for the next hit
    // after it.
    const float share = Zombie_MAX_HP * kSwitchShare;
    switch (Zombie_Move_State) {
        case ZOMBIE_MOVE_STATE::BOSS_APPROACH_MOVE:
        case ZOMBIE_MOVE_STATE::BOSS_APPROACH_STOP:
            Boss_Damage_Sum += Damage;
            // Not in its first second of the charge, and never in the middle of a blow.
            if (Boss_Damage_Sum >= share && Atk_State == ATK_STATE::IDLE && Wait_Time >= 1) {
                Boss_Damage_Sum = 0;
                Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_KNOCK_BACK_INIT;
            }
            break;
        case ZOMBIE_MOVE_STATE::BOSS_THROW_STOP:
            Boss_Damage_Sum += Damage;
            if (Boss_Damage_Sum >= share && Atk_State == ATK_STATE::IDLE) {
                Boss_Damage_Sum = 0;
                Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_APPROACH_MOVE_INIT;
            }
            break;
        default:
            break;  // walking to its throwing point, knocked back or angry: not counted
    }
}

void ZOMBIE_Script::Boss_Death(bool Head_Shot_Check) {
    if (Navi_Mesh) Navi_Mesh->set_enabled(false);
    // Set before the driver is checked, so that Boss_Die_Update removes the body even when there
    // is no driver to report to.
    Zombie_Move_State = ZOMBIE_MOVE_STATE::BOSS_DIE;
    Ani_Play(ANI_INDEX::BOSS_DIE);
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (!driver) return;
    // Updated before the display and the kill count are told: a head shot turns a combo of 3 into
    // 4, and another kill sets it to 0.
    driver->Head_Shot_Combo_Count = Head_Shot_Check ? driver->Head_Shot_Combo_Count + 1 : 0;
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
        hud->Kill_UI_View(Head_Shot_Check, driver->Head_Shot_Combo_Count);
    driver->Zombie_Kill_Count(Head_Shot_Check, kBossBody, ZOMBIE_ATK_TYPE::APPROACH);
}
