/*
 * Keeps a clock of how long the current animator state has played and acts on the zombie when that
 * clock passes a limit. OnStateEnter has to zero the clock before the updates, because
 * OnStateUpdate only adds to it. In an update the kind of state decides which parameter is
 * cleared, and results go back through the zombie's own fields: its attack state and the two end
 * flags for rising and anger.
 */
#include "gameplay/ANIMATOR_Script.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/time/Time.h"
#include "gameplay/ZOMBIE_Script.h"

GRIMHOLD_STATE_MACHINE_BEHAVIOUR(ANIMATOR_Script, "ANIMATOR_Script",
                                 t.Field("State_Machine", &ANIMATOR_Script::State_Machine))

float ANIMATOR_Script::Hit_Moment(const ZOMBIE_Script& zombie) {
    // Zombie_Index is looked up first and the attack index only decides for indexes not listed
    // there. Index 34001 lands its blow at 0.7 s in BOSS_APPROACH_STOP and at 0.4 s in any other
    // move state.
    const bool blow = zombie.Zombie_Move_State == ZOMBIE_MOVE_STATE::BOSS_APPROACH_STOP;
    switch (zombie.Zombie_Index) {
        case 34000:
        case 340000:
            return blow ? 0.5f : 0.4f;
        case 34001:
        case 340001:
            return blow ? 0.7f : 0.4f;
        case 34002:
        case 340002:
            return blow ? 0.5f : 0.3f;
        case 34003:
        case 340003:
            return blow ? 0.8f : 0.3f;
        case 32000:
        case 32001:
            return 0.5f;
        case 33000:
            return 0.3f;
        default:
            break;
    }
    switch (zombie.Animator_Atk_Index) {
        case 1:
            return 1.0f;
        case 3:
            return 1.4f;
        case 4:
            return 0.6f;
        default:
            return 0.9f;
    }
}

void ANIMATOR_Script::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&) {
    Ani_Playing_Time = 0;
}

void ANIMATOR_Script::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    ZOMBIE_Script* zombie = Zombie_Script.Get();
    if (!zombie) return;
    const float dt = engine::Time::deltaTime();
    // Berserk mode counts time twice, so a hit moment of 0.9 is reached after 0.45 s of game time,
    // and the state's length in half its time too.
    Ani_Playing_Time += zombie->Berserk_Mode_Check ? 2 * dt : dt;
    auto back_to_idle = [&] { animator.SetInteger(zombie->Idel_Hash, zombie->Animator_Idel_Index); };
    switch (State_Machine) {
        case STATE_MACHINE::IDLE_ANI_SET:
            animator.SetInteger(zombie->Idel_Hash, 0);
            break;
        case STATE_MACHINE::MOVE_ANI_SET:
            animator.SetInteger(zombie->Move_Hash, 0);
            break;
        case STATE_MACHINE::ATTACK_ANI_SET:
            animator.SetInteger(zombie->Atk_Hash, 0);
            if (Ani_Playing_Time >= state.length) back_to_idle();
            // The test for ATK_START lets the blow trigger once: later frames are also past the
            // hit moment, but by then the state has moved on.
            if (Ani_Playing_Time >= Hit_Moment(*zombie) && zombie->Atk_State == ATK_STATE::ATK_START)
                zombie->Atk_State = ATK_STATE::ATK_TRIGGER;
            break;
        case STATE_MACHINE::DAMAGE_ANI_SET:
            animator.SetInteger(zombie->Damage_Hash, 0);
            if (Ani_Playing_Time >= state.length) back_to_idle();
            break;
        case STATE_MACHINE::RISE:
            animator.SetBool(zombie->Rise_Hash, false);
            if (Ani_Playing_Time >= state.length) {
                back_to_idle();
                zombie->Rise_Ani_End_Check = true;
            }
            break;
        case STATE_MACHINE::ANGER:
            animator.SetBool(zombie->Anger_Hash, false);
            if (Ani_Playing_Time >= state.length) {
                back_to_idle();
                zombie->Anger_Ani_End_Check = true;
            }
            break;
        case STATE_MACHINE::SET_BACK:
            break;
    }
}
