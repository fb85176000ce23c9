#pragma once

#include "engine/tween/TweenType.h"

namespace engine {

// The easing curves of TweenType (see there).
class Easing {
  public:
    // Eased progress for t in 0..1 (t is clamped); exactly 0 at t = 0 and 1 at
    // t = 1, except punch, which is 0 at both ends.
    static float Evaluate(TweenType ease, float t);
};

}  // namespace engine
