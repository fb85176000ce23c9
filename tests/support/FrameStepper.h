#pragma once

#include "engine/object/Runtime.h"

namespace test_support {

// Tests step the game with this fixed frame time: 1/64 s is binary-exact, so
// sums of frames compare exactly.
inline constexpr float kFrame = 1.0f / 64;

// Steps `frames` frames of kFrame on the runtime.
inline void StepFrames(engine::Runtime& runtime, int frames = 1) {
    for (int f = 0; f < frames; ++f) runtime.Step(kFrame);
}

// Steps until `done` answers true, at most `limit` frames; the number of
// frames stepped (limit + 1 when it never came true).
template <class Done>
int StepUntil(engine::Runtime& runtime, Done done, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        runtime.Step(kFrame);
        if (done()) return frame;
    }
    return limit + 1;
}

}  // namespace test_support
