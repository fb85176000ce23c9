#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Code attached to a state of an animator controller. Each animator makes its
// own instances (from the controller's registered type names), so a behaviour
// may keep per-actor state. On a state change the old state's behaviours get
// OnStateExit, then the new state's OnStateEnter; every frame the current
// state's get OnStateUpdate, after that frame's change if any.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace engine
