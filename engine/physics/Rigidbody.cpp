/*
 * Connects a body to the physics world it is registered with. OnEnable sets world_ and registers
 * the body, and OnDisable undoes both; between the two, velocity reads and writes and forces go
 * straight to the world. Outside that span velocities live in the body's own fields, while forces
 * and move requests are dropped. Mass and kinematic changes are stored first and then announced,
 * so the world reads the new value.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/PhysicsFields.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::set_mass(float mass) {
    // A zero mass would make Bullet treat the body as static.
    mass_ = std::max(mass, 1e-7f);
    // Unlike set_isKinematic, this notifies the world even when the value is unchanged. The clamp
    // has already run, so after set_mass(0) or set_mass(-5) the world finds 1e-7.
    if (world_) world_->RigidbodyChanged(*this);
}

void Rigidbody::set_isKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (world_) world_->RigidbodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    return world_ ? world_->Velocity(*this) : velocity_;
}

void Rigidbody::set_velocity(Vector3 v) {
    // Only one side is written: while registered, velocity_ is left alone and velocity() asks the
    // world instead.
    if (world_)
        world_->SetVelocity(*this, v);
    else
        velocity_ = v;
}

Vector3 Rigidbody::angularVelocity() const {
    return world_ ? world_->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::set_angularVelocity(Vector3 w) {
    if (world_)
        world_->SetAngularVelocity(*this, w);
    else
        angularVelocity_ = w;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return world_ ? world_->CenterOfMass(*this) : transform().position();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Without a world the force is lost, not queued for a later OnEnable.
    if (world_) world_->AddForce(*this, force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (world_) world_->AddForceAtPosition(*this, force, position, mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
    if (!world_) return;
    Vector3 f = ExplosionForce(explosionForce, explosionPosition, explosionRadius, upwardsModifier,
                               world_->CenterOfMass(*this));
    // A body beyond the radius, or exactly on it, gets a zero vector and no AddForce call.
    if (f.sqrMagnitude() > 0.0f) world_->AddForce(*this, f, mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    // Only the latest target is kept, so a second call before the world takes it replaces the
    // first. Position and rotation are separate optionals, so either can be requested alone.
    if (world_) movePosition_ = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (world_) moveRotation_ = rotation.normalized();
}

Vector3 Rigidbody::ExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, Vector3 bodyPosition) {
    float falloff = 1.0f;
    if (explosionRadius > 0.0f) {
        float distance = Vector3::Distance(bodyPosition, explosionPosition);
        if (distance > explosionRadius) return Vector3::zero();
        // With radius 10 and a body 4 units away the falloff is 0.6, so a force of 100 pushes with
        // 60.
        falloff = 1.0f - distance / explosionRadius;
    }
    // The lowered centre changes only the direction; the distance above was measured from the real
    // one. With the explosion at the origin, a modifier of 2 and the body at (4, 0, 0), the push
    // points along (4, 2, 0).
    Vector3 from = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
    return (bodyPosition - from).normalized() * (explosionForce * falloff);
}

void Rigidbody::OnEnable() {
    world_ = &Runtime::Current().Service<PhysicsWorld>();
    world_->AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (!world_) return;
    PhysicsWorld* world = world_;
    // world_ stays set until the removal returns, so velocity calls made on this body meanwhile
    // still reach the world.
    world->RemoveRigidbody(*this);
    world_ = nullptr;
}

}  // namespace engine

using engine::Rigidbody;
using engine::physics_fields::Property;
// Fields go through the setters, so a mass written here gets the same lower limit and world notice
// as one set from code. Velocities and pending moves are not listed.
GRIMHOLD_COMPONENT(
    Rigidbody, "Rigidbody",
    t.Custom("mass", Property<Rigidbody>(&Rigidbody::mass, &Rigidbody::set_mass))
        .Custom("drag", Property<Rigidbody>(&Rigidbody::drag, &Rigidbody::set_drag))
        .Custom("angularDrag", Property<Rigidbody>(&Rigidbody::angularDrag, &Rigidbody::set_angularDrag))
        .Custom("useGravity", Property<Rigidbody>(&Rigidbody::useGravity, &Rigidbody::set_useGravity))
        .Custom("isKinematic", Property<Rigidbody>(&Rigidbody::isKinematic, &Rigidbody::set_isKinematic))
        .Custom("collisionDetectionMode", Property<Rigidbody>(&Rigidbody::collisionDetectionMode,
                                                              &Rigidbody::set_collisionDetectionMode))
        .Custom("constraints", Property<Rigidbody>(&Rigidbody::constraints, &Rigidbody::set_constraints)))
