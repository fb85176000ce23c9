#pragma once

namespace engine {

class GameObject;

// An engine service that takes part in the frame. Hooks run in the frame order:
// FixedStep (per fixed step, after FixedUpdate) → BeginFrame (input, pointer
// events) → component updates → routines → AfterUpdate → Navigation → Animation
// → late updates → EndFrame → deferred destroys → Present.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void FixedStep(float /*fixedDt*/) {}
    virtual void BeginFrame(float /*dt*/) {}
    virtual void AfterUpdate(float /*dt*/) {}
    virtual void Navigation(float /*dt*/) {}
    virtual void Animation(float /*dt*/) {}
    virtual void EndFrame(float /*dt*/) {}
    virtual void Present() {}
    // Every non-persistent object is about to go (scene change).
    virtual void SceneUnloading() {}
};

}  // namespace engine
