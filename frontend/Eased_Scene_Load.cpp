/*
 * Holds back a scene's activation until a displayed value has caught up with the real load. Begin
 * starts it, Step then runs once a frame until it returns true, and Drop releases the operation.
 */
#include "frontend/Eased_Scene_Load.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"

bool Eased_Scene_Load::Begin(const std::string& Scene_Name) {
    load_ = engine::SceneManager::Current().LoadSceneAsync(Scene_Name);
    if (!load_) return false;
    load_->allowSceneActivation = false;
    Progress_Time = 0;
    return true;
}

bool Eased_Scene_Load::Step(float& Loading_Value, float dt) {
    if (!load_) return false;
    if (load_->isDone()) return true;
    Progress_Time += dt;
    const float progress = load_->progress();  // rests at 0.9 while activation is held
    if (progress >= 0.9f) {
        // The start point is the current value, so steps grow with Progress_Time, and at one
        // second the value is exactly 1.
        Loading_Value = Ease(Loading_Value, 1.0f, Progress_Time);
        if (Loading_Value == 1.0f) load_->allowSceneActivation = true;
    } else {
        Loading_Value = Ease(Loading_Value, progress, Progress_Time);
        // Restarting the clock on catching up lets the next rise in progress ease in from a small
        // step.
        if (Loading_Value >= progress) Progress_Time = 0;
    }
    return false;
}

float Eased_Scene_Load::Ease(float from, float to, float t) {
    if (t >= 1.0f) return to;
    t = std::max(0.0f, t);
    return from + (to - from) * t;
}
