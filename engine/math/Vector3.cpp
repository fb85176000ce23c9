/*
 * Implements the longer Vector3 operations: stepping, angles, projection, reflection and turning.
 * They are pure functions of their arguments, and the larger ones rest on the smaller, as
 * SignedAngle does on Angle and RotateTowards on MoveTowards. Lengths too small to divide by are
 * caught first and given a plain fallback result.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqDist = to.sqrMagnitude();
    if (sqDist == 0 || (maxDistanceDelta >= 0 && sqDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    float dist = std::sqrt(sqDist);
    return current + to / dist * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // The cross product tells which side to lies on. From right to up about forward it is (0, 0,
    // 1), whose dot with the axis is 1, so the result is +90; swapping from and to gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    // onNormal may have any length, since the division by its squared length cancels it. With a
    // near zero normal this returns zero, so ProjectOnPlane hands its vector back unchanged.
    if (sqrMag < 1e-30f) return zero();
    return onNormal * (Dot(vector, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    // inNormal must be unit length, as nothing here divides it out: (1, -1, 0) off (0, 1, 0) gives
    // (1, 1, 0).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentMag = current.magnitude();
    float targetMag = target.magnitude();
    // A near zero vector has no direction to turn, so the move is a straight one.
    if (currentMag <= 1e-5f || targetMag <= 1e-5f) return MoveTowards(current, target, maxMagnitudeDelta);

    Vector3 from = current / currentMag;
    Vector3 to = target / targetMag;
    float newMag = Mathf::MoveTowards(currentMag, targetMag, maxMagnitudeDelta);
    float cosAngle = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    if (angle <= maxRadiansDelta) return to * newMag;

    // Turn inside the plane of from and to; when they are opposite any perpendicular will do.
    Vector3 perp = (to - from * cosAngle).normalized();
    if (perp == zero()) {
        // Up serves as the helper axis unless from is nearly vertical, when their cross product
        // would almost vanish.
        perp = Cross(from, std::fabs(from.y) < 0.99f ? up() : right()).normalized();
    }
    // A negative delta turns away, but no further than straight away from target.
    float step = Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    return (from * std::cos(step) + perp * std::sin(step)) * newMag;
}

}  // namespace engine
