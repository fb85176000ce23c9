/*
 * Turns a box given in local space into world geometry for the physics scene, and reports each
 * write of its centre or size through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsFields.h"

namespace engine {

void BoxCollider::set_center(Vector3 c) {
    center_ = c;
    ShapeChanged();
}

void BoxCollider::set_size(Vector3 s) {
    size_ = s;
    ShapeChanged();
}

ColliderGeometry BoxCollider::WorldGeometry() const {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    // A mirrored scale would give negative extents, so the absolute value is taken. These are
    // still full lengths, halved in the return: size 2 at scale -3 gives 6 here and a half extent
    // of 3.
    Vector3 half(std::fabs(size_.x * scale.x), std::fabs(size_.y * scale.y), std::fabs(size_.z * scale.z));
    return ColliderGeometry::Box(t.TransformPoint(center_), t.rotation(), half * 0.5f);
}

}  // namespace engine

using engine::BoxCollider;
using engine::Collider;
using engine::physics_fields::Property;
GRIMHOLD_COMPONENT(BoxCollider, "BoxCollider",
                   t.Custom("isTrigger",
                            Property<BoxCollider>(&Collider::isTrigger, &Collider::set_isTrigger))
                       .Custom("center",
                               Property<BoxCollider>(&BoxCollider::center, &BoxCollider::set_center))
                       .Custom("size", Property<BoxCollider>(&BoxCollider::size, &BoxCollider::set_size)))
