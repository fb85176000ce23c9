/*
 * Defines a float colour with named constants, blending and arithmetic. The operators treat alpha
 * like the other channels and don't clamp, so intermediate results may leave the nominal range;
 * converting to Color32 is what clamps them.
 */
#pragma once

#include "engine/math/Mathf.h"

namespace engine {

// Linear RGBA colour, components nominally in [0, 1].
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    // A default Color is opaque black, whereas a default Color32 has alpha 0.
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // The engine's yellow is slightly warm, not pure (1, 1, 0).
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }

    // Mathf::Lerp clamps t and returns the end values exactly, so t = 1 gives y without rounding
    // error.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {Mathf::Lerp(x.r, y.r, t), Mathf::Lerp(x.g, y.g, t), Mathf::Lerp(x.b, y.b, t),
                Mathf::Lerp(x.a, y.a, t)};
    }
    // Extrapolates when t is outside [0, 1]: a channel going from 0.2 to 0.4 reaches 0.6 at t = 2.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
// Alpha is subtracted too, so the difference of two opaque colours has alpha 0.
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise: tinting.
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Scales alpha as well: halving an opaque colour also makes it half transparent.
constexpr Color operator*(Color c, float d) {
    return {c.r * d, c.g * d, c.b * d, c.a * d};
}
constexpr Color operator*(float d, Color c) {
    return c * d;
}
constexpr Color operator/(Color c, float d) {
    return {c.r / d, c.g / d, c.b / d, c.a / d};
}
// Approximate, like vectors: equal within rounding.
constexpr bool operator==(Color x, Color y) {
    // The limit is on squared distance, so colours match when less than about 1e-5 apart over all
    // four channels. One 8-bit step, about 0.0039, is well above that. A NaN channel makes a
    // colour unequal even to itself.
    Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}
constexpr bool operator!=(Color x, Color y) {
    return !(x == y);
}

}  // namespace engine
