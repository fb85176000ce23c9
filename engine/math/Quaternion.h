#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation. The algebra is the ordinary one; in the left-handed world a positive
// angle about an axis turns clockwise when looking along the axis (Euler(0, 90, 0) takes forward
// to right). Euler angles are degrees applied about Z, then X, then Y: Euler(x, y, z) = qy * qx * qz.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation. At gimbal lock
    // (x = 90 or 270) z reads back as 0 and y carries the combined turn.
    Vector3 eulerAngles() const;

    // A zero axis gives identity; the axis need not be normalised.
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    // Angle in [0, 360] degrees; an identity rotation reports axis right and angle 0.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;
    // Rotation whose forward (+Z) is forward and whose up lies in the plane of forward and up.
    // A zero forward gives identity; an up parallel to forward falls back to the shortest turn from +Z.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest turn taking the direction of from to that of to; identity for zero vectors.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees between two rotations, [0, 180].
    static float Angle(Quaternion a, Quaternion b);

    // Spherical interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta; returns to exactly once it is reached.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // A (near) zero quaternion normalises to identity.
    static Quaternion Normalize(Quaternion q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }
};

// a * b applies b first, then a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Rotates v by q (q assumed unit).
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    Vector3 u(q.x, q.y, q.z);
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

// Same rotation, within rounding. q and -q are the same rotation and compare equal.
bool operator==(Quaternion a, Quaternion b);
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

}  // namespace engine
