#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/object/World.h"

namespace engine {

void AnimatorSystem::Animation(float dt) {
    running_ = animators_;
    // An animator is registered from its OnEnable to its OnDisable, and disabling
    // or deactivating runs OnDisable at once: one still registered here is active
    // and enabled unless a destroy of it is pending. This spares a visit to each
    // animator's object every frame.
    for (const Ref<Animator>& ref : running_)
        if (Animator* a = ref.Get(); a && a->system_ == this && !World::DestroyRequested(*a)) a->Advance(dt);
}

std::shared_ptr<const AnimatorController> AnimatorSystem::LoadController(std::string_view path) {
    std::string key(path);
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // A failed load is kept too, so each animator using it does not log again.
    return cache_[key] = AnimatorController::Load(path);
}

void AnimatorSystem::Add(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    ObjectId id = animator.Id();
    std::erase_if(animators_, [id](const Ref<Animator>& r) { return r.Id() == id; });
}

}  // namespace engine
