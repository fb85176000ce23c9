#pragma once

#include <optional>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A collider's shape in world space (scale already applied). Queries that need exact answers (rays,
// sphere overlaps, closest points) are answered here analytically rather than by Bullet's iterative
// casts, whose tolerances would blur "starts inside" and face normals.
struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };

    struct RayHit {
        float distance = 0;
        Vector3 point;
        Vector3 normal;
    };

    ColliderGeometry() = default;
    static ColliderGeometry Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static ColliderGeometry Sphere(Vector3 center, float radius);
    // `halfSegment` is half the distance between the centres of the end spheres; axis 0/1/2 = local X/Y/Z.
    static ColliderGeometry Capsule(Vector3 center, Quaternion rotation, float radius, float halfSegment,
                                    int axis);

    Kind kind() const { return kind_; }
    Vector3 center() const { return center_; }
    Quaternion rotation() const { return rotation_; }
    Vector3 halfExtents() const { return halfExtents_; }
    float radius() const { return radius_; }
    float halfSegment() const { return halfSegment_; }
    int axis() const { return axis_; }
    // Capsule: centres of the end spheres.
    Vector3 SegmentStart() const { return segmentStart_; }
    Vector3 SegmentEnd() const { return segmentEnd_; }

    // Moves the shape, keeping its dimensions.
    void SetPose(Vector3 center, Quaternion rotation);

    // Inclusive of the surface.
    bool Contains(Vector3 point) const;
    // First entry along a unit direction within maxDistance; none when the origin is inside.
    std::optional<RayHit> Raycast(Vector3 origin, Vector3 unitDirection, float maxDistance) const;
    // The point of the shape nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(Vector3 point) const;
    bool OverlapsSphere(Vector3 sphereCenter, float sphereRadius) const;
    Bounds bounds() const;
    float Volume() const;

    // Same kind and dimensions (pose aside), within rounding.
    bool SameShape(const ColliderGeometry& other) const;

  private:
    // Derived from the pose, kept because rays test many shapes per frame.
    void Derive();

    Kind kind_ = Kind::Box;
    Vector3 center_;
    Quaternion rotation_;
    Vector3 halfExtents_;    // box
    float radius_ = 0;       // sphere, capsule
    float halfSegment_ = 0;  // capsule
    int axis_ = 1;           // capsule
    Quaternion inverseRotation_;
    Vector3 segmentStart_, segmentEnd_;
    float boundingRadius_ = 0;
};

}  // namespace engine
