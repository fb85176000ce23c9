#pragma once

#include <cstdint>

namespace engine {

// The tween library's catalogue of kinds, one list for easing curves and loop
// kinds so a stored setting can name either (templates store the number: keep
// the values, add new kinds at the end).
//
// Easing curves, e(t) for progress t in 0..1 (e(0) = 0 and e(1) = 1 unless noted):
//   linear          t
//   easeInQuad      t²                   easeOutQuad     1 − (1 − t)²
//   easeInOutQuad   quadratic in, then out, meeting at t = 0.5
//   easeInCubic     t³                   easeOutCubic    1 − (1 − t)³
//   easeInOutCubic  cubic in, then out
//   easeInSine      1 − cos(t·π/2)       easeOutSine     sin(t·π/2)
//   easeInOutSine   (1 − cos(t·π)) / 2
//   easeOutBack     overshoots the end by about 10% and settles back
//   punch           sin(3π·t)·(1 − t): swings toward the end value and back,
//                   with a fading wobble, and ends where it began (e(1) = 0)
// Loop kinds:
//   once            no loop: one pass, then the tween completes
//   restart         each pass starts again from the start value
//   pingPong        back and forth: passes alternate between there and back
// A loop kind given as an easing curve eases linearly; an easing curve given as
// the loop kind restarts (it asks for a loop without saying which).
enum class TweenType : int32_t {
    linear = 0,
    easeInQuad = 1,
    easeOutQuad = 2,
    easeInOutQuad = 3,
    easeInCubic = 4,
    easeOutCubic = 5,
    easeInOutCubic = 6,
    easeInSine = 7,
    easeOutSine = 8,
    easeInOutSine = 9,
    easeOutBack = 10,
    punch = 11,
    once = 12,
    restart = 13,
    pingPong = 14,
};

}  // namespace engine
