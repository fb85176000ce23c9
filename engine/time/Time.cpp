/*
 * Exposes the current world's TimeState as static reads and two clamped setters. T() looks the
 * state up again on each call, so nothing is cached here when the current world changes.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/object/World.h"

namespace engine {
namespace {
TimeState& T() {
    return World::Current().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::set_timeScale(float scale) {
    T().timeScale = std::max(0.0f, scale);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::set_fixedDeltaTime(float step) {
    // The 0.0001 floor keeps the step positive: passing 0 or -1 stores 0.0001.
    T().fixedDeltaTime = std::max(0.0001f, step);
}
float Time::time() {
    return static_cast<float>(T().time);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().unscaledTime);
}
uint64_t Time::frameCount() {
    return T().frameCount;
}

}  // namespace engine
