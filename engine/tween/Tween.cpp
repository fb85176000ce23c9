/*
 * Turns each tween call into a request on the current TweenSystem, which owns the tweens and does
 * the work. Transform tweens share StartOn, while Value fills its own Spec because it also carries
 * a start value and a callback. Queries and cancels are forwarded unchanged, so no state is kept
 * here.
 */
#include "engine/tween/Tween.h"

namespace engine {
namespace {

TweenId StartOn(TweenSystem::Kind kind, GameObject& go, Vector3 to, float time, TweenOptions options) {
    TweenSystem::Spec spec;
    spec.kind = kind;
    // spec.from stays at its default, since TweenSystem::Capture reads the real start from the
    // transform once any delay is over.
    spec.target = &go;
    spec.to = to;
    spec.duration = time;
    spec.options = std::move(options);
    return TweenSystem::Current().Start(std::move(spec));
}

}  // namespace

void Tween::Init(int) {}

TweenId Tween::Move(GameObject& go, Vector3 to, float time, TweenOptions options) {
    return StartOn(TweenSystem::Kind::Move, go, to, time, std::move(options));
}

TweenId Tween::Scale(GameObject& go, Vector3 to, float time, TweenOptions options) {
    return StartOn(TweenSystem::Kind::Scale, go, to, time, std::move(options));
}

TweenId Tween::RotateZ(GameObject& go, float toZ, float time, TweenOptions options) {
    // The zero x and y are placeholders: Capture replaces them with the object's own angles.
    return StartOn(TweenSystem::Kind::RotateZ, go, Vector3(0, 0, toZ), time, std::move(options));
}

TweenId Tween::Rotate(GameObject& go, Vector3 toEuler, float time, TweenOptions options) {
    return StartOn(TweenSystem::Kind::Rotate, go, toEuler, time, std::move(options));
}

TweenId Tween::Value(GameObject* owner, float from, float to, float time, std::function<void(float)> onUpdate,
                     TweenOptions options) {
    TweenSystem::Spec spec;
    spec.kind = TweenSystem::Kind::Value;
    // With a null owner no object's destruction stops the tween; Cancel by id still does.
    spec.target = owner;
    spec.from = Vector3(from, 0, 0);
    spec.to = Vector3(to, 0, 0);
    spec.duration = time;
    spec.options = std::move(options);
    spec.onUpdate = std::move(onUpdate);
    return TweenSystem::Current().Start(std::move(spec));
}

int Tween::Cancel(GameObject& go) {
    return TweenSystem::Current().Cancel(go);
}
bool Tween::Cancel(TweenId id) {
    return TweenSystem::Current().Cancel(id);
}
bool Tween::IsTweening(const GameObject& go) {
    return TweenSystem::Current().IsTweening(go);
}
bool Tween::IsActive(TweenId id) {
    return TweenSystem::Current().IsActive(id);
}
int Tween::Count() {
    return TweenSystem::Current().Count();
}

}  // namespace engine
