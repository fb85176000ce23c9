#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

Vector3 AxisVector(int axis) {
    switch (axis) {
        case 0:
            return Vector3::right();
        case 2:
            return Vector3::forward();
        default:
            return Vector3::up();
    }
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 <= 0.0f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Entry distance of a ray whose origin is outside the sphere; negative when it misses.
float RaySphereEntry(Vector3 origin, Vector3 dir, Vector3 center, float radius) {
    Vector3 oc = origin - center;
    float b = Vector3::Dot(oc, dir);
    float c = oc.sqrMagnitude() - radius * radius;
    float disc = b * b - c;
    if (disc < 0.0f) return -1.0f;
    return -b - std::sqrt(disc);
}

}  // namespace

ColliderGeometry ColliderGeometry::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ColliderGeometry g;
    g.kind = Kind::Box;
    g.center = center;
    g.rotation = rotation;
    g.halfExtents = halfExtents;
    return g;
}

ColliderGeometry ColliderGeometry::Sphere(Vector3 center, float radius) {
    ColliderGeometry g;
    g.kind = Kind::Sphere;
    g.center = center;
    g.radius = radius;
    return g;
}

ColliderGeometry ColliderGeometry::Capsule(Vector3 center, Quaternion rotation, float radius, float halfSegment,
                                           int axis) {
    ColliderGeometry g;
    g.kind = Kind::Capsule;
    g.center = center;
    g.rotation = rotation;
    g.radius = radius;
    g.halfSegment = halfSegment;
    g.axis = axis;
    return g;
}

Vector3 ColliderGeometry::SegmentStart() const { return center - rotation * (AxisVector(axis) * halfSegment); }
Vector3 ColliderGeometry::SegmentEnd() const { return center + rotation * (AxisVector(axis) * halfSegment); }

bool ColliderGeometry::Contains(Vector3 p) const {
    switch (kind) {
        case Kind::Box: {
            Vector3 local = Quaternion::Inverse(rotation) * (p - center);
            return std::fabs(local.x) <= halfExtents.x && std::fabs(local.y) <= halfExtents.y &&
                   std::fabs(local.z) <= halfExtents.z;
        }
        case Kind::Sphere:
            return (p - center).sqrMagnitude() <= radius * radius;
        case Kind::Capsule:
            return (p - ClosestOnSegment(SegmentStart(), SegmentEnd(), p)).sqrMagnitude() <= radius * radius;
    }
    return false;
}

std::optional<ColliderGeometry::RayHit> ColliderGeometry::Raycast(Vector3 origin, Vector3 dir,
                                                                  float maxDistance) const {
    if (Contains(origin)) return std::nullopt;
    RayHit hit;
    switch (kind) {
        case Kind::Box: {
            Quaternion inv = Quaternion::Inverse(rotation);
            Vector3 o = inv * (origin - center);
            Vector3 d = inv * dir;
            float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
            int entryAxis = -1;
            for (int i = 0; i < 3; ++i) {
                float h = halfExtents[i];
                if (std::fabs(d[i]) < 1e-12f) {
                    if (std::fabs(o[i]) > h) return std::nullopt;
                    continue;
                }
                float t1 = (-h - o[i]) / d[i];
                float t2 = (h - o[i]) / d[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tNear) {
                    tNear = t1;
                    entryAxis = i;
                }
                tFar = std::min(tFar, t2);
            }
            if (entryAxis < 0 || tNear > tFar || tNear < 0.0f || tNear > maxDistance) return std::nullopt;
            Vector3 n;
            n[entryAxis] = d[entryAxis] > 0 ? -1.0f : 1.0f;
            hit.distance = tNear;
            hit.normal = rotation * n;
            break;
        }
        case Kind::Sphere: {
            float t = RaySphereEntry(origin, dir, center, radius);
            if (t < 0.0f || t > maxDistance) return std::nullopt;
            hit.distance = t;
            hit.normal = (origin + dir * t - center).normalized();
            break;
        }
        case Kind::Capsule: {
            // Entry into the union of the side of the cylinder and the two end spheres.
            Vector3 pa = SegmentStart(), pb = SegmentEnd();
            Vector3 ba = pb - pa, oa = origin - pa;
            float baba = Vector3::Dot(ba, ba), bard = Vector3::Dot(ba, dir), baoa = Vector3::Dot(ba, oa);
            float best = Mathf::Infinity;
            Vector3 bestNormal;
            float a = baba - bard * bard;
            if (baba > 0.0f && a > 1e-12f * baba) {
                float b = baba * Vector3::Dot(dir, oa) - baoa * bard;
                float c = baba * Vector3::Dot(oa, oa) - baoa * baoa - radius * radius * baba;
                float h = b * b - a * c;
                if (h >= 0.0f) {
                    float t = (-b - std::sqrt(h)) / a;
                    float y = baoa + t * bard;
                    if (t >= 0.0f && y > 0.0f && y < baba) {
                        best = t;
                        Vector3 p = origin + dir * t;
                        bestNormal = (p - (pa + ba * (y / baba))).normalized();
                    }
                }
            }
            for (Vector3 end : {pa, pb}) {
                float t = RaySphereEntry(origin, dir, end, radius);
                if (t >= 0.0f && t < best) {
                    best = t;
                    bestNormal = (origin + dir * t - end).normalized();
                }
            }
            if (best > maxDistance) return std::nullopt;
            hit.distance = best;
            hit.normal = bestNormal;
            break;
        }
    }
    hit.point = origin + dir * hit.distance;
    return hit;
}

Vector3 ColliderGeometry::ClosestPoint(Vector3 p) const {
    switch (kind) {
        case Kind::Box: {
            Vector3 local = Quaternion::Inverse(rotation) * (p - center);
            Vector3 clamped(std::clamp(local.x, -halfExtents.x, halfExtents.x),
                            std::clamp(local.y, -halfExtents.y, halfExtents.y),
                            std::clamp(local.z, -halfExtents.z, halfExtents.z));
            return center + rotation * clamped;
        }
        case Kind::Sphere: {
            Vector3 d = p - center;
            float m = d.magnitude();
            return m <= radius ? p : center + d * (radius / m);
        }
        case Kind::Capsule: {
            Vector3 q = ClosestOnSegment(SegmentStart(), SegmentEnd(), p);
            Vector3 d = p - q;
            float m = d.magnitude();
            return m <= radius ? p : q + d * (radius / m);
        }
    }
    return p;
}

bool ColliderGeometry::OverlapsSphere(Vector3 c, float r) const {
    return (ClosestPoint(c) - c).sqrMagnitude() <= r * r;
}

Bounds ColliderGeometry::bounds() const {
    Bounds b;
    switch (kind) {
        case Kind::Box: {
            Vector3 ax = rotation * Vector3::right(), ay = rotation * Vector3::up(), az = rotation * Vector3::forward();
            b.center = center;
            b.extents = Vector3(std::fabs(ax.x) * halfExtents.x + std::fabs(ay.x) * halfExtents.y +
                                    std::fabs(az.x) * halfExtents.z,
                                std::fabs(ax.y) * halfExtents.x + std::fabs(ay.y) * halfExtents.y +
                                    std::fabs(az.y) * halfExtents.z,
                                std::fabs(ax.z) * halfExtents.x + std::fabs(ay.z) * halfExtents.y +
                                    std::fabs(az.z) * halfExtents.z);
            break;
        }
        case Kind::Sphere:
            b.center = center;
            b.extents = Vector3(radius, radius, radius);
            break;
        case Kind::Capsule: {
            Vector3 a = SegmentStart(), e = SegmentEnd(), r(radius, radius, radius);
            b.SetMinMax(Vector3::Min(a, e) - r, Vector3::Max(a, e) + r);
            break;
        }
    }
    return b;
}

float ColliderGeometry::Volume() const {
    switch (kind) {
        case Kind::Box:
            return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
        case Kind::Sphere:
            return 4.0f / 3.0f * kPi * radius * radius * radius;
        case Kind::Capsule:
            return kPi * radius * radius * (2.0f * halfSegment) + 4.0f / 3.0f * kPi * radius * radius * radius;
    }
    return 0.0f;
}

bool ColliderGeometry::SameShape(const ColliderGeometry& o) const {
    auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a)); };
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::Box:
            return same(halfExtents.x, o.halfExtents.x) && same(halfExtents.y, o.halfExtents.y) &&
                   same(halfExtents.z, o.halfExtents.z);
        case Kind::Sphere:
            return same(radius, o.radius);
        case Kind::Capsule:
            return axis == o.axis && same(radius, o.radius) && same(halfSegment, o.halfSegment);
    }
    return false;
}

}  // namespace engine
