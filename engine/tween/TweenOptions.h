#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenType.h"

namespace engine {

// How a tween runs, given when it starts:
//   Tween::Move(go, to, 0.5f, TweenOptions().SetEase(TweenType::easeOutBack).OnComplete([] { ... }));
// (Setters rather than designated initialisers: GCC warns about the members
// such an initialiser leaves out.)
struct TweenOptions {
    TweenType ease = TweenType::linear;
    TweenType loop = TweenType::once;
    // Cycles of a looping tween: one pass for restart, there and back for
    // pingPong. 0 or less loops until cancelled (and never completes).
    int loopCount = 0;
    // Seconds before it starts; the start value is read when it starts.
    float delay = 0.0f;
    // Runs on real time, untouched by the time scale.
    bool unscaledTime = false;
    // After the end value is applied; not when the tween is cancelled or its object goes.
    std::function<void()> onComplete;

    TweenOptions& SetEase(TweenType kind) {
        ease = kind;
        return *this;
    }
    TweenOptions& SetLoop(TweenType kind, int count = 0) {
        loop = kind;
        loopCount = count;
        return *this;
    }
    TweenOptions& SetDelay(float seconds) {
        delay = seconds;
        return *this;
    }
    TweenOptions& SetUnscaledTime(bool on = true) {
        unscaledTime = on;
        return *this;
    }
    TweenOptions& OnComplete(std::function<void()> done) {
        onComplete = std::move(done);
        return *this;
    }
};

}  // namespace engine
