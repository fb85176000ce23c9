#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/object/FrameSystem.h"
#include "engine/object/Ref.h"

namespace engine {

class Animator;

// Advances every enabled animator in the Animation phase (scaled time), in the
// order they were enabled, and keeps the loaded controllers of this run.
class AnimatorSystem : public FrameSystem {
  public:
    void Animation(float dt) override;

    // The controller at an asset path, loaded on first use; nullptr (logged
    // once) when missing or unusable.
    std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
    void ClearCache() { cache_.clear(); }

  private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animator>> running_;  // this frame's list; callbacks may change animators_
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache_;
};

}  // namespace engine
