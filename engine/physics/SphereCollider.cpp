/*
 * Turns a local centre and radius into a world-space sphere. Both setters store the new value
 * before calling ShapeChanged, so a WorldGeometry call made from there sees it.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsFields.h"

namespace engine {

void SphereCollider::set_center(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void SphereCollider::set_radius(float r) {
    radius_ = r;
    ShapeChanged();
}

ColliderGeometry SphereCollider::WorldGeometry() const {
    const Transform& t = transform();
    Vector3 s = t.lossyScale();
    // A sphere cannot stretch per axis, so the largest absolute scale wins: scale (2, -3, 1) with
    // radius 0.5 gives 1.5. The sign of a mirrored axis or a negative radius drops out.
    float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return ColliderGeometry::Sphere(t.TransformPoint(center_), std::fabs(radius_) * scale);
}

}  // namespace engine

using engine::Collider;
using engine::SphereCollider;
using engine::physics_fields::Property;
GRIMHOLD_COMPONENT(
    SphereCollider, "SphereCollider",
    t.Custom("isTrigger", Property<SphereCollider>(&Collider::isTrigger, &Collider::set_isTrigger))
        .Custom("center", Property<SphereCollider>(&SphereCollider::center, &SphereCollider::set_center))
        .Custom("radius", Property<SphereCollider>(&SphereCollider::radius, &SphereCollider::set_radius)))
