#pragma once

#include <cstdint>

namespace engine {

// The frame clock of a world. Scaled time drives gameplay, fixed steps, routine
// waits and timed destroys; unscaled time drives real-time waits.
struct TimeState {
    uint64_t frameCount = 0;
    float deltaTime = 0.0f;  // scaled frame time
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // real seconds since start
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    bool inFixedStep = false;
};

}  // namespace engine
