#pragma once

#include <cstdint>

namespace engine {

// The current world's frame clock (see TimeState).
struct Time {
    // Scaled frame time; inside a fixed step, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    static void set_timeScale(float scale);
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float step);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static uint64_t frameCount();
};

}  // namespace engine
