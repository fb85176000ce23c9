#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/FrameSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

// A running tween; 0 is never one.
using TweenId = uint64_t;

// The tween service behind the Tween facade. Tweens advance in the after-update
// phase, on scaled frame time unless they ask for real time; one started during
// a frame starts with the next frame. A tween keeps running while its object is
// hidden and stops silently once its object is destroyed.
class TweenSystem : public FrameSystem {
  public:
    enum class Kind { Move, Scale, RotateZ, Rotate, Value };
    struct Spec {
        Kind kind = Kind::Value;
        GameObject* target = nullptr;  // the owner of a value tween may be null
        Vector3 from;                  // value tweens only (x)
        Vector3 to;                    // for RotateZ only z counts
        float duration = 0.0f;
        TweenOptions options;
        std::function<void(float)> onUpdate;  // value tweens
    };

    static TweenSystem& Current();

    // Starts a tween. With no duration and no delay the end value is applied and
    // the completion runs at once, and 0 is returned.
    TweenId Start(Spec spec);
    // Cancels without completing; returns how many were cancelled.
    int Cancel(const GameObject& target);
    bool Cancel(TweenId id);
    bool IsActive(TweenId id) const;
    bool IsTweening(const GameObject& target) const;
    int Count() const;

    void AfterUpdate(float dt) override;

  private:
    enum class LoopMode { None, Restart, PingPong };
    struct Active {
        TweenId id = 0;
        Kind kind = Kind::Value;
        Ref<GameObject> target;
        bool hasTarget = false;
        Vector3 from, to;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        int passesLeft = 0;  // 0 or less: forever
        bool reverse = false;
        bool started = false;
        bool dead = false;
        bool unscaled = false;
        TweenType ease = TweenType::linear;
        LoopMode loop = LoopMode::None;
        uint64_t startFrame = 0;
        std::function<void()> onComplete;
        std::shared_ptr<const std::function<void(float)>> onUpdate;
    };
    struct RotationRecord {
        ObjectId object;
        Vector3 euler;
        Quaternion rotation;
    };

    void Step(size_t index, float dt);
    void Capture(Active& a);
    Vector3 StartEuler(GameObject& go) const;
    // Writes the value at eased progress e. A value tween's update runs last, and
    // may start or cancel tweens, so `a` must not be used after this returns.
    void Write(Active& a, float e);
    void Finish(size_t index);
    void PruneRotations();

    std::vector<Active> tweens_;
    // The Euler angles each rotation tween last wrote, so the next one on the
    // same object starts from them rather than from the [0, 360) read-back
    // (a tween from -10 to 10 degrees must not swing the long way round).
    std::unordered_map<uint64_t, RotationRecord> rotations_;
    TweenId nextId_ = 1;
};

}  // namespace engine
