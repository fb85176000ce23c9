/*
 * Answers ray, containment, nearest-point, bounds and volume queries for a box, sphere or capsule
 * held as one tagged value. The factories fill in the kind and dimensions and then call SetPose,
 * which runs Derive to refresh the inverse rotation, capsule segment and bounding radius that the
 * queries read. Box tests work in the box's local frame, while capsule tests measure from the
 * segment between the end-sphere centres.
 */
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
    // A capsule shortened to a sphere has equal ends; returning here avoids dividing by zero.
    if (len2 <= 0.0f) return a;
    float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Entry distance of a ray whose origin is outside the sphere; negative when it misses.
float RaySphereEntry(Vector3 origin, Vector3 dir, Vector3 center, float radius) {
    Vector3 oc = origin - center;
    // With a unit dir the hit solves t*t + 2*b*t + c = 0, and the smaller root is the entry. From
    // 5 units away, aimed at the centre of a radius 1 sphere: b = -5, c = 24, disc = 1, so t = 5 -
    // 1 = 4.
    float b = Vector3::Dot(oc, dir);
    float c = oc.sqrMagnitude() - radius * radius;
    float disc = b * b - c;
    if (disc < 0.0f) return -1.0f;
    return -b - std::sqrt(disc);
}

}  // namespace

ColliderGeometry ColliderGeometry::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ColliderGeometry g;
    g.kind_ = Kind::Box;
    g.halfExtents_ = halfExtents;
    // SetPose comes last because Derive reads the kind and dimensions set above.
    g.SetPose(center, rotation);
    return g;
}

ColliderGeometry ColliderGeometry::Sphere(Vector3 center, float radius) {
    ColliderGeometry g;
    g.kind_ = Kind::Sphere;
    g.radius_ = radius;
    g.SetPose(center, Quaternion::identity());
    return g;
}

ColliderGeometry ColliderGeometry::Capsule(Vector3 center, Quaternion rotation, float radius,
                                           float halfSegment, int axis) {
    ColliderGeometry g;
    g.kind_ = Kind::Capsule;
    g.radius_ = radius;
    g.halfSegment_ = halfSegment;
    g.axis_ = axis;
    g.SetPose(center, rotation);
    return g;
}

void ColliderGeometry::SetPose(Vector3 center, Quaternion rotation) {
    center_ = center;
    rotation_ = rotation;
    Derive();
}

void ColliderGeometry::Derive() {
    inverseRotation_ = Quaternion::Inverse(rotation_);
    // The segment is centred on center_, so each end lies halfSegment_ away along the rotated
    // axis. For boxes and spheres halfSegment_ stays 0 and both ends fall on the centre.
    Vector3 half = rotation_ * (AxisVector(axis_) * halfSegment_);
    segmentStart_ = center_ - half;
    segmentEnd_ = center_ + half;
    switch (kind_) {
        case Kind::Box:
            // The corner is the farthest point of a box: half extents (1, 2, 2) give a radius of
            // 3.
            boundingRadius_ = halfExtents_.magnitude();
            break;
        case Kind::Sphere:
            boundingRadius_ = radius_;
            break;
        case Kind::Capsule:
            boundingRadius_ = halfSegment_ + radius_;
            break;
    }
}

bool ColliderGeometry::Contains(Vector3 p) const {
    switch (kind_) {
        case Kind::Box: {
            // Undoing the rotation makes the box axis-aligned, so each coordinate can be compared
            // with its half extent.
            Vector3 local = inverseRotation_ * (p - center_);
            return std::fabs(local.x) <= halfExtents_.x && std::fabs(local.y) <= halfExtents_.y &&
                   std::fabs(local.z) <= halfExtents_.z;
        }
        case Kind::Sphere:
            return (p - center_).sqrMagnitude() <= radius_ * radius_;
        case Kind::Capsule:
            return (p - ClosestOnSegment(segmentStart_, segmentEnd_, p)).sqrMagnitude() <= radius_ * radius_;
    }
    return false;
}

std::optional<ColliderGeometry::RayHit> ColliderGeometry::Raycast(Vector3 origin, Vector3 dir,
                                                                  float maxDistance) const {
    // Cheap reject on the bounding sphere first: most shapes a ray is tested against are missed.
    Vector3 oc = origin - center_;
    float b = Vector3::Dot(oc, dir);
    float c = oc.sqrMagnitude() - boundingRadius_ * boundingRadius_;
    // With the origin outside the bounding sphere, the ray is dropped if it points away from the
    // centre, passes beside the sphere, or enters it beyond maxDistance. An origin inside the
    // bounding sphere proves nothing, so it goes on to the exact test.
    if (c > 0.0f && (b > 0.0f || b * b < c || -b - std::sqrt(b * b - c) > maxDistance)) return std::nullopt;
    // The entry formulas below rely on the origin being outside the shape.
    if (Contains(origin)) return std::nullopt;
    RayHit hit;
    switch (kind_) {
        case Kind::Box: {
            Vector3 o = inverseRotation_ * oc;
            Vector3 d = inverseRotation_ * dir;
            // Slab test: the ray is inside the box where its intervals between the three pairs of
            // faces overlap, from the latest entry tNear to the earliest exit tFar.
            float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
            int entryAxis = -1;
            for (int i = 0; i < 3; ++i) {
                float h = halfExtents_[i];
                // A ray parallel to this pair of faces never crosses them: it misses if it starts
                // outside the slab, otherwise the axis sets no limit.
                if (std::fabs(d[i]) < 1e-12f) {
                    if (std::fabs(o[i]) > h) return std::nullopt;
                    continue;
                }
                float t1 = (-h - o[i]) / d[i];
                float t2 = (h - o[i]) / d[i];
                // A ray travelling in the negative direction meets the +h face first, so the two
                // are ordered as entry and exit.
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tNear) {
                    tNear = t1;
                    // The axis entered last is the face actually hit, and it supplies the normal.
                    entryAxis = i;
                }
                tFar = std::min(tFar, t2);
            }
            if (entryAxis < 0 || tNear > tFar || tNear < 0.0f || tNear > maxDistance) return std::nullopt;
            Vector3 n;
            // The normal opposes the ray: moving toward +x, it enters through the -x face and gets
            // (-1, 0, 0) before rotation.
            n[entryAxis] = d[entryAxis] > 0 ? -1.0f : 1.0f;
            hit.distance = tNear;
            hit.normal = rotation_ * n;
            break;
        }
        case Kind::Sphere: {
            float t = RaySphereEntry(origin, dir, center_, radius_);
            if (t < 0.0f || t > maxDistance) return std::nullopt;
            hit.distance = t;
            hit.normal = (origin + dir * t - center_).normalized();
            break;
        }
        case Kind::Capsule: {
            // Entry into the union of the side of the cylinder and the two end spheres.
            Vector3 pa = segmentStart_, pb = segmentEnd_;
            Vector3 ba = pb - pa, oa = origin - pa;
            float baba = Vector3::Dot(ba, ba), bard = Vector3::Dot(ba, dir), baoa = Vector3::Dot(ba, oa);
            float best = Mathf::Infinity;
            Vector3 bestNormal;
            // This is baba times the squared sine of the angle between ray and axis. Near zero the
            // ray runs along the capsule and can only enter through an end sphere, so the side is
            // skipped.
            float a = baba - bard * bard;
            if (baba > 0.0f && a > 1e-12f * baba) {
                // Quadratic for the infinite cylinder around the segment, with all terms
                // multiplied by baba to avoid normalizing the axis.
                float bb = baba * Vector3::Dot(dir, oa) - baoa * bard;
                float cc = baba * Vector3::Dot(oa, oa) - baoa * baoa - radius_ * radius_ * baba;
                float h = bb * bb - a * cc;
                if (h >= 0.0f) {
                    float t = (-bb - std::sqrt(h)) / a;
                    // Position along the segment, scaled by baba: 0 is pa and baba is pb. Hits
                    // outside that range belong to the end spheres.
                    float y = baoa + t * bard;
                    if (t >= 0.0f && y > 0.0f && y < baba) {
                        best = t;
                        bestNormal = (origin + dir * t - (pa + ba * (y / baba))).normalized();
                    }
                }
            }
            // The smallest entry among the side and both spheres is where the ray first meets the
            // union.
            for (Vector3 end : {pa, pb}) {
                float t = RaySphereEntry(origin, dir, end, radius_);
                if (t >= 0.0f && t < best) {
                    best = t;
                    bestNormal = (origin + dir * t - end).normalized();
                }
            }
            if (best == Mathf::Infinity || best > maxDistance) return std::nullopt;
            hit.distance = best;
            hit.normal = bestNormal;
            break;
        }
    }
    hit.point = origin + dir * hit.distance;
    return hit;
}

Vector3 ColliderGeometry::ClosestPoint(Vector3 p) const {
    switch (kind_) {
        case Kind::Box: {
            Vector3 local = inverseRotation_ * (p - center_);
            Vector3 clamped(std::clamp(local.x, -halfExtents_.x, halfExtents_.x),
                            std::clamp(local.y, -halfExtents_.y, halfExtents_.y),
                            std::clamp(local.z, -halfExtents_.z, halfExtents_.z));
            return center_ + rotation_ * clamped;
        }
        case Kind::Sphere: {
            Vector3 d = p - center_;
            float m = d.magnitude();
            // Inside points return before the division, so m exceeds the radius there and is not
            // zero.
            return m <= radius_ ? p : center_ + d * (radius_ / m);
        }
        case Kind::Capsule: {
            Vector3 q = ClosestOnSegment(segmentStart_, segmentEnd_, p);
            Vector3 d = p - q;
            float m = d.magnitude();
            return m <= radius_ ? p : q + d * (radius_ / m);
        }
    }
    return p;
}

bool ColliderGeometry::OverlapsSphere(Vector3 c, float r) const {
    return (ClosestPoint(c) - c).sqrMagnitude() <= r * r;
}

Bounds ColliderGeometry::bounds() const {
    Bounds b;
    switch (kind_) {
        case Kind::Box: {
            Vector3 ax = rotation_ * Vector3::right(), ay = rotation_ * Vector3::up(),
                    az = rotation_ * Vector3::forward();
            Vector3 h = halfExtents_;
            b.center = center_;
            // Each world extent sums the projections of the three rotated half axes. A box with
            // half extents (2, 1, 1) turned 90 degrees about z gets (1, 2, 1).
            b.extents = Vector3(std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
                                std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
                                std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z);
            break;
        }
        case Kind::Sphere:
            b.center = center_;
            b.extents = Vector3(radius_, radius_, radius_);
            break;
        case Kind::Capsule: {
            Vector3 r(radius_, radius_, radius_);
            // A capsule is its segment swept by a sphere, so the segment's box grown by the radius
            // fits it exactly, whatever the rotation.
            b.SetMinMax(Vector3::Min(segmentStart_, segmentEnd_) - r,
                        Vector3::Max(segmentStart_, segmentEnd_) + r);
            break;
        }
    }
    return b;
}

float ColliderGeometry::Volume() const {
    float sphere = 4.0f / 3.0f * kPi * radius_ * radius_ * radius_;
    switch (kind_) {
        case Kind::Box:
            return 8.0f * halfExtents_.x * halfExtents_.y * halfExtents_.z;
        case Kind::Sphere:
            return sphere;
        case Kind::Capsule:
            // The cylinder between the end centres plus two half spheres: radius 1 and halfSegment
            // 1 give 2π + 4π/3.
            return kPi * radius_ * radius_ * (2.0f * halfSegment_) + sphere;
    }
    return 0.0f;
}

bool ColliderGeometry::SameShape(const ColliderGeometry& o) const {
    // The tolerance is absolute up to size 1 and relative above it: 0.00001 at size 1, 0.001 at
    // size 100.
    auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(a)); };
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::Box:
            return same(halfExtents_.x, o.halfExtents_.x) && same(halfExtents_.y, o.halfExtents_.y) &&
                   same(halfExtents_.z, o.halfExtents_.z);
        case Kind::Sphere:
            return same(radius_, o.radius_);
        case Kind::Capsule:
            return axis_ == o.axis_ && same(radius_, o.radius_) && same(halfSegment_, o.halfSegment_);
    }
    return false;
}

}  // namespace engine
