#pragma once

#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
}

// The boot and intro scenes' own eased load: the scene loads with activation
// held while a shown value eases toward the load's progress, and toward 1 once
// the load rests at 0.9; the scene activates when the value is exactly 1. No
// loading panel: the two first moves of a launch show none.
class Eased_Scene_Load {
  public:
    // Starts the held load. False (logged by the scene manager) when there is no
    // such scene; nothing is loading then.
    bool Begin(const std::string& Scene_Name);
    // One frame of the ease, dt seconds after the last. True once the new scene
    // is active (no step is taken then).
    bool Step(float& Loading_Value, float dt);
    bool Loading() const { return load_ != nullptr; }
    // Forgets the load (the new scene is active, or the owner is going).
    void Drop() { load_.reset(); }

    // lerp(from, to, t) with t clamped to 0..1; a t of 1 or more gives `to`
    // exactly, so the value can reach 1 and the scene always activates.
    static float Ease(float from, float to, float t);

  private:
    std::shared_ptr<engine::AsyncOperation> load_;
    float Progress_Time = 0;
};
