/*
 * Keeps the running tweens in one vector and advances them in AfterUpdate. Start copies a Spec
 * into an Active entry; Step then counts down the delay, captures the start value, moves elapsed
 * on and hands eased progress to Write, until Finish applies the last value and runs the
 * completion. Cancelling and finishing only mark an entry dead, and the sweep at the end of
 * AfterUpdate removes it. Rotation tweens also share rotations_, which remembers the angles last
 * written per object.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/object/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Easing.h"

namespace engine {
namespace {

// The generation in the low bits gives a new object that reuses an index a different key: index 3,
// generation 2 becomes 0x300000002.
uint64_t Key(const Object& o) {
    return (static_cast<uint64_t>(o.Id().index) << 32) | o.Id().generation;
}

Vector3 ValueAt(const Vector3& from, const Vector3& to, float e) {
    // The ends exactly: from + (to - from) * 1 can round away from `to`.
    if (e == 1.0f) return to;
    if (e == 0.0f) return from;
    return Vector3::LerpUnclamped(from, to, e);
}

// Brings a read-back angle to the short side of zero: 350 becomes -10, while 180 stays 180.
float Signed(float degrees) {
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace

TweenSystem& TweenSystem::Current() {
    return Runtime::Current().Service<TweenSystem>();
}

TweenId TweenSystem::Start(Spec spec) {
    Active a;
    a.kind = spec.kind;
    a.target = Ref<GameObject>(spec.target);
    // Kept apart from the Ref so Step can tell a tween that never had an object from one whose
    // object is gone.
    a.hasTarget = spec.target != nullptr;
    a.from = spec.from;
    a.to = spec.to;
    a.duration = std::max(0.0f, spec.duration);
    a.delay = std::max(0.0f, spec.options.delay);
    a.unscaled = spec.options.unscaledTime;
    a.ease = spec.options.ease;
    const int count = spec.options.loopCount;
    if (a.duration <= 0.0f || spec.options.loop == TweenType::once) {
        a.loop = LoopMode::None;  // nothing to repeat in no time
    } else if (spec.options.loop == TweenType::pingPong) {
        a.loop = LoopMode::PingPong;
        // A cycle is two passes, so a count of 3 gives 6; 0 means no limit.
        a.passesLeft = count > 0 ? 2 * count : 0;
    } else {
        a.loop = LoopMode::Restart;
        a.passesLeft = count > 0 ? count : 0;
    }
    a.onComplete = std::move(spec.options.onComplete);
    if (spec.onUpdate)
        a.onUpdate = std::make_shared<const std::function<void(float)>>(std::move(spec.onUpdate));
    a.startFrame = Time::frameCount();

    if (a.duration <= 0.0f && a.delay <= 0.0f) {
        Capture(a);
        auto done = std::move(a.onComplete);
        Write(a, Easing::Evaluate(a.ease, 1.0f));
        if (done) done();
        return 0;
    }
    a.id = nextId_++;
    tweens_.push_back(std::move(a));
    return tweens_.back().id;
}

int TweenSystem::Cancel(const GameObject& target) {
    int n = 0;
    for (Active& a : tweens_)
        if (!a.dead && a.hasTarget && a.target.Id() == target.Id()) {
            a.dead = true;
            ++n;
        }
    return n;
}

bool TweenSystem::Cancel(TweenId id) {
    for (Active& a : tweens_)
        if (!a.dead && a.id == id) {
            a.dead = true;
            return true;
        }
    return false;
}

bool TweenSystem::IsActive(TweenId id) const {
    return id != 0 && std::any_of(tweens_.begin(), tweens_.end(),
                                  [&](const Active& a) { return !a.dead && a.id == id; });
}

bool TweenSystem::IsTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Active& a) {
        return !a.dead && a.hasTarget && a.target.Id() == target.Id();
    });
}

int TweenSystem::Count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Active& a) { return !a.dead; }));
}

void TweenSystem::AfterUpdate(float dt) {
    const uint64_t frame = Time::frameCount();
    const float realDt = Time::unscaledDeltaTime();
    // Callbacks may start tweens (appended, waiting for the next frame) or cancel
    // them (marked dead), so tweens are visited by index and removed afterwards.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        if (tweens_[i].dead || tweens_[i].startFrame == frame) continue;
        Step(i, tweens_[i].unscaled ? realDt : dt);
    }
    std::erase_if(tweens_, [](const Active& a) { return a.dead; });
    if (rotations_.size() > 256) PruneRotations();
}

void TweenSystem::Step(size_t index, float dt) {
    Active& a = tweens_[index];
    if (a.hasTarget && !a.target) {
        a.dead = true;  // its object is gone: no completion
        return;
    }
    if (a.delay > 0.0f) {
        a.delay -= dt;
        if (a.delay > 0.0f) return;
        // The part of the frame left after the delay counts as play time: a delay of 0.01 with dt
        // 0.016 leaves 0.006.
        dt = -a.delay;
        a.delay = 0.0f;
    }
    if (!a.started) {
        Capture(a);
        a.started = true;
    }
    // A delayed tween with no duration ends here, which also keeps a zero duration out of the loop
    // and the division below.
    if (a.duration <= 0.0f) {
        Finish(index);
        return;
    }
    a.elapsed += dt;
    // One long frame can cover several passes. With duration 1, a restart count of 2 and elapsed
    // 2.3, the first turn drops passesLeft to 1 and elapsed to 1.3, and the second reaches 0 and
    // finishes. A passesLeft of 0 is never decremented, so it loops on.
    while (a.elapsed >= a.duration) {
        if (a.loop == LoopMode::None || (a.passesLeft > 0 && --a.passesLeft == 0)) {
            Finish(index);
            return;
        }
        a.elapsed -= a.duration;
        if (a.loop == LoopMode::PingPong) a.reverse = !a.reverse;
    }
    float x = a.elapsed / a.duration;
    Write(a, Easing::Evaluate(a.ease, a.reverse ? 1.0f - x : x));
}

void TweenSystem::Finish(size_t index) {
    Active& a = tweens_[index];
    a.dead = true;
    // Moved out first: the update callback in Write may start a tween, which can reallocate
    // tweens_ and leave the reference dangling.
    auto done = std::move(a.onComplete);
    // A ping-pong that ends on a return pass ends at its start value.
    Write(a, Easing::Evaluate(a.ease, a.reverse ? 0.0f : 1.0f));
    if (done) done();
}

Vector3 TweenSystem::StartEuler(GameObject& go) const {
    const Transform& t = go.transform();
    auto it = rotations_.find(Key(go));
    // The remembered angles hold only while the transform still has the rotation they produced;
    // after an outside turn the read-back is used. After a tween to 270 the next one starts at
    // 270, not at -90.
    if (it != rotations_.end() && it->second.rotation == t.localRotation()) return it->second.euler;
    Vector3 e = t.localEulerAngles();
    return Vector3(Signed(e.x), Signed(e.y), Signed(e.z));
}

void TweenSystem::Capture(Active& a) {
    GameObject* go = a.target.Get();
    if (!go) return;
    switch (a.kind) {
        case Kind::Move:
            a.from = go->transform().localPosition();
            break;
        case Kind::Scale:
            a.from = go->transform().localScale();
            break;
        case Kind::RotateZ:
            a.from = StartEuler(*go);
            // Equal x and y at both ends keep those angles constant: from (10, 20, 30) to z 90,
            // only z changes.
            a.to = Vector3(a.from.x, a.from.y, a.to.z);
            break;
        case Kind::Rotate:
            a.from = StartEuler(*go);
            break;
        case Kind::Value:
            break;
    }
}

void TweenSystem::Write(Active& a, float e) {
    const Vector3 v = ValueAt(a.from, a.to, e);
    if (a.kind == Kind::Value) {
        auto update = a.onUpdate;  // held: the callback may cancel and drop this tween
        if (update && *update) (*update)(v.x);
        return;
    }
    GameObject* go = a.target.Get();
    if (!go) return;
    Transform& t = go->transform();
    switch (a.kind) {
        case Kind::Move:
            t.set_localPosition(v);
            break;
        case Kind::Scale:
            t.set_localScale(v);
            break;
        case Kind::RotateZ:
        case Kind::Rotate:
            t.set_localEulerAngles(v);
            // The rotation is read back after the set, so StartEuler compares against what the
            // transform really reports.
            rotations_[Key(*go)] = RotationRecord{go->Id(), v, t.localRotation()};
            break;
        case Kind::Value:
            break;
    }
}

void TweenSystem::PruneRotations() {
    std::erase_if(rotations_,
                  [](const auto& entry) { return Object::Resolve(entry.second.object) == nullptr; });
}

}  // namespace engine
