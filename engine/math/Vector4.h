/*
 * Holds four floats and treats all of them alike in its arithmetic, length, dot product and
 * comparison. The w component therefore follows the point and direction convention through sums: a
 * point minus a point has w = 0, and a point plus a direction keeps w = 1. It is built from a
 * Vector3 with an explicit w and goes back through xyz, which leaves w out.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Vector3.h"

namespace engine {

// Homogeneous coordinates for matrix products (points have w = 1, directions w = 0).
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    // The default has w = 0, so it is a zero direction and not the point at the origin.
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    // Drops w without dividing by it. After a projective product, where w may differ from 1, the
    // caller has to divide by w first.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    float operator[](int i) const {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
        }
        throw std::out_of_range("Vector4 index");
    }
    // Returns a reference into this vector, so v[3] = 1 sets w; an index outside 0 to 3 throws.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
        }
        throw std::out_of_range("Vector4 index");
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(Vector4 a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, Vector4 a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(Vector4 a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
constexpr bool operator==(Vector4 a, Vector4 b) {
    // w counts too: a point and a direction with the same x, y and z differ by 1 and are unequal.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

}  // namespace engine
