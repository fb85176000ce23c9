#pragma once

// Physics on Bullet: conventions
//
// - Handedness. The engine is left-handed (Y up, +Z forward); Bullet's rigid-body maths never depends
//   on handedness: cross products, quaternion products and the rotation of vectors are the same
//   formulas in both, so positions, directions and quaternions are passed straight through, with no
//   axis flip. Torques and angular velocities therefore follow the engine's own rule (a positive turn
//   about an axis is clockwise looking along it), as Quaternion::AngleAxis does.
// - Units: metres, seconds, kilograms; angular velocity in radians per second; gravity (0, -9.81, 0).
// - One Bullet collision object per collider, so every hit and contact names its collider: static
//   colliders and triggers have their own object, each collider of a kinematic body is its own
//   kinematic body, and a dynamic body with several colliders is the one place a compound shape is
//   used (contacts then name the child, which maps back to the collider).
// - Stepping: the world calls FixedStep once per fixed step on scaled time; each call syncs the
//   scene from the transforms, runs exactly one Bullet step (stepSimulation(dt, 0)), so Force and
//   Acceleration forces act for exactly that step, writes dynamic poses back to their transforms,
//   then delivers OnCollisionEnter/OnTriggerEnter.
// - Syncing: colliders follow their transforms at every fixed step, after any collider or rigidbody
//   change, and on SyncTransforms(); in a frame without a fixed step (or whose step delivered
//   callbacks, which may move things) also at the first query after the input phase. A frame's
//   queries after its step reuse the step's sync rather than walking every collider again. Moving an
//   object and querying again within the same frame needs SyncTransforms() in between.
// - Queries: Bullet's broadphase picks the candidates; rays and sphere overlaps are then answered
//   exactly on the box, sphere and capsule shapes, box casts by Bullet's GJK. A hit's transform (and
//   a collision's gameObject) is the rigidbody's when the collider has one, as game code expects.
// - Contacts: a collider pair enters contact when a point of its manifolds comes within a
//   millimetre (Bullet rests bodies at about zero distance) and stays in contact while Bullet keeps
//   any point for it; the predictive manifolds of continuous collision never count. Collision
//   events need a dynamic body on one side, trigger events a rigidbody (kinematic is fine) on one
//   side. Both go to every component of each collider's object and, when different, of its
//   rigidbody's object, disabled components included, in the order the colliders were created.
// - Layers: a pair collides when the layer matrix lets its layers collide; the matrix is read when
//   pairs form, and changing it, a collider's layer or the kinematic switch re-forms the pairs.
// - Bullet types never leave engine/physics: game code sees only the components, Physics and this
//   service.

#include <memory>

#include "engine/object/FrameSystem.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class BulletScene;
class Collider;
class Joint;

// The physics service of a runtime: Runtime::Current().Service<PhysicsWorld>().
class PhysicsWorld final : public FrameSystem, public PhysicsQueries {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vector3 gravity() const;
    void set_gravity(Vector3 g);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Brings the physics scene up to date with every transform now.
    void SyncTransforms();

    void FixedStep(float fixedDt) override;
    void BeginFrame(float dt) override;

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      uint32_t layerMask) override;
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       uint32_t layerMask) override;
    std::optional<RaycastHit> Linecast(Vector3 start, Vector3 end, uint32_t layerMask) override;
    std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                       Quaternion orientation, float maxDistance,
                                       uint32_t layerMask) override;
    std::vector<Collider*> OverlapSphere(Vector3 position, float radius, uint32_t layerMask) override;

  private:
    friend class Collider;
    friend class Joint;
    friend class Rigidbody;

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void RigidbodyChanged(Rigidbody& rb);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    // `reanchor`: the frame or the connected body changed, so the rest pose is taken again.
    void JointChanged(Joint& joint, bool reanchor);

    Vector3 Velocity(const Rigidbody& rb);
    void SetVelocity(Rigidbody& rb, Vector3 v);
    Vector3 AngularVelocity(const Rigidbody& rb);
    void SetAngularVelocity(Rigidbody& rb, Vector3 w);
    Vector3 CenterOfMass(const Rigidbody& rb);
    void AddForce(Rigidbody& rb, Vector3 force, ForceMode mode);
    void AddForceAtPosition(Rigidbody& rb, Vector3 force, Vector3 position, ForceMode mode);

    LayerCollisionMatrix matrix_;
    std::unique_ptr<BulletScene> scene_;
    bool steppedThisFrame_ = false;
};

}  // namespace engine
