#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class PhysicsWorld;

// How AddForce's vector is taken. Force and Acceleration act over the next fixed step only; Impulse
// and VelocityChange change the velocity at once. Acceleration and VelocityChange ignore the mass.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Continuous modes turn on Bullet's swept-sphere motion clamping, which keeps fast small bodies from
// passing through others; Bullet has one such mode, so the three continuous ones behave alike.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3
};

// Axes a body may not move along or turn about (flags).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body made of the colliders on its object and on descendants without a rigidbody of
// their own. Dynamic bodies move under gravity and forces and write their pose back to the transform
// after every fixed step; kinematic ones follow their transform (or MovePosition/MoveRotation) and push
// dynamic ones. The kinematic switch takes effect at once, also together with a layer change.
class Rigidbody final : public Component {
  public:
    float mass() const { return mass_; }
    void set_mass(float mass);
    // Linear and angular damping per second, as velocity *= max(0, 1 - drag * dt) each step.
    float drag() const { return drag_; }
    void set_drag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool on) { useGravity_ = on; }
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool on);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void set_collisionDetectionMode(CollisionDetectionMode mode) { collisionDetectionMode_ = mode; }
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints c) { constraints_ = c; }

    Vector3 velocity() const;
    void set_velocity(Vector3 v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void set_angularVelocity(Vector3 w);
    // World position of the centre of mass (the transform's position until the body is simulated).
    Vector3 worldCenterOfMass() const;

    // Forces act on dynamic bodies only; a kinematic body ignores them.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `explosionPosition` (see ExplosionForce), through its centre of mass.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Moves the body to this pose at the next fixed step; a kinematic body sweeps there and pushes what
    // it meets, a dynamic one is placed there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // The explosion vector for a body whose centre of mass is at `bodyPosition`: zero beyond the radius,
    // falling linearly from full strength at the centre to zero at the radius (a radius of 0 means no
    // falloff), pointing from the centre moved down by `upwardsModifier` toward the body.
    static Vector3 ExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, Vector3 bodyPosition);

  protected:
    void OnEnable() final;
    void OnDisable() final;

  private:
    friend class PhysicsWorld;
    friend class BulletScene;

    PhysicsWorld* world_ = nullptr;  // set while registered
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Velocity while no simulated body holds it (before registration, or kept across a rebuild).
    Vector3 velocity_;
    Vector3 angularVelocity_;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
};

}  // namespace engine
