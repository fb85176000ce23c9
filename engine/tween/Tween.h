#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenType.h"

namespace engine {

// The tween library: animates an object's local position, scale or rotation,
// or a plain value, over a time with an easing curve and a loop kind (see
// TweenType and TweenOptions). Start values are read when a tween starts
// (after its delay). A tween with no duration and no delay is applied at once,
// its completion runs at once, and the call returns 0.
class Tween {
  public:
    // Kept for callers that size the library up front; tweens need no preparation.
    static void Init(int capacity);

    // Local position.
    static TweenId Move(GameObject& go, Vector3 to, float time, TweenOptions options = {});
    // Local scale.
    static TweenId Scale(GameObject& go, Vector3 to, float time, TweenOptions options = {});
    // Local Euler z, degrees, turning through the numbers between (0 to 360 is a full turn).
    static TweenId RotateZ(GameObject& go, float toZ, float time, TweenOptions options = {});
    // Local Euler angles, each turning through the numbers between.
    static TweenId Rotate(GameObject& go, Vector3 toEuler, float time, TweenOptions options = {});
    // A float from `from` to `to`, handed to onUpdate every frame; with an owner
    // it stops when the owner is destroyed and is cancelled with it.
    static TweenId Value(GameObject* owner, float from, float to, float time,
                         std::function<void(float)> onUpdate, TweenOptions options = {});

    // Cancels every tween of the object (none completes); returns how many.
    static int Cancel(GameObject& go);
    static bool Cancel(TweenId id);
    static bool IsTweening(const GameObject& go);
    static bool IsActive(TweenId id);
    static int Count();
};

}  // namespace engine
