/*
 * Holds the capsule's local dimensions and turns them into a world-space shape on demand. The
 * setters store a value and then call ShapeChanged, which passes the change on only while the
 * collider is registered with a physics world. WorldGeometry reads the transform on every call and
 * caches nothing.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsFields.h"

namespace engine {

void CapsuleCollider::set_center(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void CapsuleCollider::set_radius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::set_height(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
    // direction_ indexes the scale vector in WorldGeometry, so a bad axis is logged and the old
    // one kept.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '" + gameObject().name() + "': direction must be 0, 1 or 2, not " +
                   std::to_string(axis));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::WorldGeometry() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    float along = std::fabs(s[direction_]);
    // The modulo picks the two axes other than direction_; the larger scale wins because a
    // capsule's cross-section must stay round.
    float across = std::max(std::fabs(s[(direction_ + 1) % 3]), std::fabs(s[(direction_ + 2) % 3]));
    float r = std::fabs(radius_) * across;
    // With radius 0.5, height 2, direction 1 and scale (1, 3, 2), r is 1 and halfSegment is 3 - 1
    // = 2.
    float halfSegment = std::max(0.0f, 0.5f * std::fabs(height_) * along - r);
    return ColliderGeometry::Capsule(t.TransformPoint(center_), t.rotation(), r, halfSegment, direction_);
}

}  // namespace engine

using engine::CapsuleCollider;
using engine::Collider;
using engine::physics_fields::Property;
GRIMHOLD_COMPONENT(
    CapsuleCollider, "CapsuleCollider",
    t.Custom("isTrigger", Property<CapsuleCollider>(&Collider::isTrigger, &Collider::set_isTrigger))
        .Custom("center", Property<CapsuleCollider>(&CapsuleCollider::center, &CapsuleCollider::set_center))
        .Custom("radius", Property<CapsuleCollider>(&CapsuleCollider::radius, &CapsuleCollider::set_radius))
        .Custom("height", Property<CapsuleCollider>(&CapsuleCollider::height, &CapsuleCollider::set_height))
        .Custom("direction",
                Property<CapsuleCollider>(&CapsuleCollider::direction, &CapsuleCollider::set_direction)))
