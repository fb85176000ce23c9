/*
 * Works out how many milliseconds a frame has left of its share at MaxFrames and passes them to a
 * replaceable sleep function that all instances share.
 */
#include "core/FrameRateLimiter.h"

#include <chrono>
#include <thread>
#include <utility>

#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

GRIMHOLD_COMPONENT(FrameRateLimiter, "FrameRateLimiter", t.Field("MaxFrames", &FrameRateLimiter::MaxFrames))

namespace {

void Thread_Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

FrameRateLimiter::Sleep_Function& Sleeper() {
    // Built on first use, so a replacement can be set before any limiter has run.
    static FrameRateLimiter::Sleep_Function sleep = Thread_Sleep;
    return sleep;
}

}  // namespace

void FrameRateLimiter::Set_Sleep_Function(Sleep_Function sleep) {
    Sleeper() = sleep ? std::move(sleep) : Sleep_Function(Thread_Sleep);
}

int FrameRateLimiter::Sleep_Milliseconds(float frameSeconds) {
    if (MaxFrames < Min_Frames) MaxFrames = Min_Frames;
    if (MaxFrames >= Unlimited_From) return 0;
    // At 30 frames a second a 10 ms frame leaves 33.3 - 10, cut to 23 ms; a frame over its share
    // gives a negative number, returned as 0.
    const int wait = static_cast<int>(1000.0f / MaxFrames - frameSeconds * 1000.0f);
    return wait > 0 ? wait : 0;
}

// Real frame time: a slowed time scale must not lengthen the sleep.
void FrameRateLimiter::Update() {
    if (const int wait = Sleep_Milliseconds(engine::Time::unscaledDeltaTime()); wait > 0) Sleeper()(wait);
}
