#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/object/Ref.h"

class ZOMBIE_Script;

enum class STATE_MACHINE : int {
    IDLE_ANI_SET = 0,
    MOVE_ANI_SET = 1,
    ATTACK_ANI_SET = 2,
    DAMAGE_ANI_SET = 3,
    RISE = 4,
    ANGER = 5,
    SET_BACK = 6,
};

// On the states of a zombie's animator: clears the one-shot integers that
// started the state, sends the zombie back to idle at the state's end and
// marks an attack's hit moment.
class ANIMATOR_Script : public engine::StateMachineBehaviour {
  public:
    STATE_MACHINE State_Machine = STATE_MACHINE::IDLE_ANI_SET;
    engine::Ref<ZOMBIE_Script> Zombie_Script;
    float Ani_Playing_Time = 0;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    // Seconds into the attack clip at which the blow lands.
    static float Hit_Moment(const ZOMBIE_Script& zombie);
};
