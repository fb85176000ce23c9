/*
 * Maps linear progress to eased progress with one stateless switch. Values at or beyond 0 and 1
 * are settled before the switch, so the formulas need not be exact at either end; u = 1 - t is the
 * part still to go.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float Easing::Evaluate(TweenType ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return ease == TweenType::punch ? 0.0f : 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case TweenType::easeInQuad:
            return t * t;
        case TweenType::easeOutQuad:
            return 1.0f - u * u;
        case TweenType::easeInOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case TweenType::easeInCubic:
            return t * t * t;
        case TweenType::easeOutCubic:
            return 1.0f - u * u * u;
        case TweenType::easeInOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case TweenType::easeInSine:
            return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case TweenType::easeOutSine:
            return std::sin(t * Mathf::PI * 0.5f);
        case TweenType::easeInOutSine:
            return 0.5f * (1.0f - std::cos(t * Mathf::PI));
        case TweenType::easeOutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float s = t - 1.0f;
            // At t = 0.5, s is -0.5 and the result is 1 - 0.338 + 0.425 = 1.088, already past the
            // end.
            return 1.0f + c3 * s * s * s + c1 * s * s;
        }
        case TweenType::punch:
            // Three half-waves that fade: about 0.83 at t = 1/6, -0.5 at t = 0.5 and 0.17 at t =
            // 5/6.
            return std::sin(3.0f * Mathf::PI * t) * u;
        case TweenType::linear:
        case TweenType::once:
        case TweenType::restart:
        case TweenType::pingPong:
            break;
    }
    return t;
}

}  // namespace engine
