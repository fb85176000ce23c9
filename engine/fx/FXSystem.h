#pragma once

#include <vector>

#include "engine/object/FrameSystem.h"
#include "engine/object/Ref.h"

namespace engine {

class ParticleSystem;
class PlayableDirector;

// Advances the running effects (particle systems, timelines) once per frame in
// the animation phase on scaled time. One started during a frame starts moving
// with the next frame. The other effect components are plain state.
class FXSystem : public FrameSystem {
  public:
    static FXSystem& Current();

    int Order() const override { return 10; }  // after the clip players
    void Animation(float dt) override;

    // Effects that start join the list (the components call these).
    void Track(ParticleSystem& particles);
    void Track(PlayableDirector& director);

  private:
    std::vector<Ref<ParticleSystem>> particles_;
    std::vector<Ref<PlayableDirector>> directors_;
};

}  // namespace engine
