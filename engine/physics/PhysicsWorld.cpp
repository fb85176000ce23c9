/*
 * Puts the engine's physics interface in front of a BulletScene: components register and report
 * changes here, and queries, velocities and forces pass through to the scene. Each FixedStep runs
 * the scene, then hands its contact events to the components on both sides. BeginFrame and those
 * callbacks decide when the scene is marked stale, so that later queries see moved objects.
 * Callbacks may destroy objects, so delivery holds Refs and looks them up again between calls.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"

namespace engine {

// The scene is built on matrix_, so matrix_ is declared before scene_ in the class: members are
// constructed in that order and destroyed in reverse.
PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<BulletScene>(matrix_)) {}

// scene_ still exists while this body runs, and the loops need it to list what is registered. A
// joint that outlives the world finds world_ null in its destructor and skips RemoveJoint.
PhysicsWorld::~PhysicsWorld() {
    Physics::Forget(*this);
    // Anything still registered must not call back into a world that is gone.
    for (Collider* c : scene_->RegisteredColliders()) c->world_ = nullptr;
    for (Rigidbody* rb : scene_->RegisteredRigidbodies()) rb->world_ = nullptr;
    for (Joint* joint : scene_->RegisteredJoints()) joint->world_ = nullptr;
}

Vector3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}
void PhysicsWorld::set_gravity(Vector3 g) {
    scene_->SetGravity(g);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    // Setting a pair to the state it already has returns here, which spares the scene from
    // re-forming its pairs for nothing.
    if (matrix_.GetIgnoreLayerCollision(layerA, layerB) == ignore) return;
    matrix_.IgnoreLayerCollision(layerA, layerB, ignore);
    scene_->MatrixChanged();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return matrix_.GetIgnoreLayerCollision(layerA, layerB);
}

void PhysicsWorld::SyncTransforms() {
    scene_->Sync();
}

void PhysicsWorld::BeginFrame(float) {
    // After a fixed step the scene already stands where the transforms do (the step synced them and
    // wrote the bodies back), so the frame's queries reuse it. Without one, the last frame's updates
    // may have moved anything.
    if (!steppedThisFrame_) scene_->MarkStale();
    // One step counts for one frame: if the next frame has no step, it finds false here and marks
    // the scene stale.
    steppedThisFrame_ = false;
}

namespace {

using ContactEvent = BulletScene::ContactEvent;

// Every component of the collider's object and, when it is another object, of its rigidbody's, in
// component order. Disabled components hear it too, so they can switch themselves on in response.
template <typename F>
void ForEachReceiver(Collider& self, Rigidbody* body, const Ref<Collider>& other, F&& invoke) {
    // Objects and components are gathered as Refs before any callback runs, so a callback that
    // adds, removes or destroys some cannot break the loops. For a collider on a hand whose
    // rigidbody is on the torso, the hand's components hear first, then the torso's; if both are
    // one object, it is listed once.
    std::vector<Ref<GameObject>> targets{Ref<GameObject>(&self.gameObject())};
    if (body && &body->gameObject() != &self.gameObject()) targets.emplace_back(&body->gameObject());
    for (const Ref<GameObject>& target : targets) {
        GameObject* go = target.Get();
        if (!go) continue;
        std::vector<Ref<Component>> components;
        for (const auto& c : go->components()) components.emplace_back(c.get());
        for (const Ref<Component>& ref : components) {
            // A callback may end a scene, taking either side with it.
            if (!other.Get()) return;
            if (Component* c = ref.Get()) invoke(*c);
        }
    }
}

// The contacts are left empty for the caller, since each side needs its own points and normals.
Collision MakeCollision(Collider& other, Rigidbody* otherBody, Vector3 relativeVelocity) {
    Collision c;
    c.collider = &other;
    c.rigidbody = otherBody;
    c.gameObject = otherBody ? &otherBody->gameObject() : &other.gameObject();
    c.relativeVelocity = relativeVelocity;
    return c;
}

void Deliver(const ContactEvent& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    // Events are delivered after the whole step, so a callback for an earlier event may already
    // have destroyed one of these colliders.
    if (!a || !b) return;
    if (e.trigger) {
        ForEachReceiver(*a, e.bodyA.Get(), e.b, [&](Component& c) { c.InvokeTriggerEnter(*b); });
        // A's callbacks may have destroyed either collider, so both are looked up again before B
        // is told.
        a = e.a.Get();
        b = e.b.Get();
        if (!a || !b) return;
        ForEachReceiver(*b, e.bodyB.Get(), e.a, [&](Component& c) { c.InvokeTriggerEnter(*a); });
        return;
    }
    // The relative velocity is the other side's minus the receiver's. With A moving at (3, 0, 0)
    // and B at rest, A is given (-3, 0, 0) and B is given (3, 0, 0).
    Collision toA = MakeCollision(*b, e.bodyB.Get(), e.velocityB - e.velocityA);
    // Each side receives the point on the other collider and a normal pointing toward itself,
    // hence onB here, and onA with the normal negated for B below.
    for (const ContactEvent::Point& p : e.points) toA.contacts.push_back({p.onB, p.normalTowardA});
    ForEachReceiver(*a, e.bodyA.Get(), e.b, [&](Component& c) { c.InvokeCollisionEnter(toA); });
    a = e.a.Get();
    b = e.b.Get();
    if (!a || !b) return;
    Collision toB = MakeCollision(*a, e.bodyA.Get(), e.velocityA - e.velocityB);
    for (const ContactEvent::Point& p : e.points) toB.contacts.push_back({p.onA, -p.normalTowardA});
    ForEachReceiver(*b, e.bodyB.Get(), e.a, [&](Component& c) { c.InvokeCollisionEnter(toB); });
}

}  // namespace

void PhysicsWorld::FixedStep(float fixedDt) {
    std::vector<ContactEvent> events = scene_->Step(fixedDt);
    // Set before the early return, so a step without contacts also lets BeginFrame keep the scene.
    steppedThisFrame_ = true;
    // Without events no callback has run, so the scene still matches the transforms and need not
    // be marked stale.
    if (events.empty()) return;
    for (const ContactEvent& e : events) Deliver(e);
    // The callbacks may have moved things.
    scene_->MarkStale();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t layerMask) {
    return scene_->RaycastNearest(origin, direction, maxDistance, layerMask);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t layerMask) {
    return scene_->RaycastAll(origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> PhysicsWorld::Linecast(Vector3 start, Vector3 end, uint32_t layerMask) {
    Vector3 d = end - start;
    float length = d.magnitude();
    // A segment this short has no dependable direction, so it counts as hitting nothing.
    if (length <= 1e-6f) return std::nullopt;
    // From (0, 0, 0) to (0, 3, 4) this casts along (0, 3, 4) with a reach of 5, so nothing beyond
    // `end` is hit.
    return Raycast(start, d, length, layerMask);
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                                 Quaternion orientation, float maxDistance,
                                                 uint32_t layerMask) {
    return scene_->BoxCast(center, halfExtents, direction, orientation, maxDistance, layerMask);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 position, float radius, uint32_t layerMask) {
    return scene_->OverlapSphere(position, radius, layerMask);
}

// The registration and body calls from here on are private; Collider, Joint and Rigidbody reach
// them as friends. Joint, for one, adds itself in OnEnable.
void PhysicsWorld::AddCollider(Collider& c) {
    scene_->AddCollider(c);
}
void PhysicsWorld::RemoveCollider(Collider& c) {
    scene_->RemoveCollider(c);
}
void PhysicsWorld::ColliderChanged(Collider& c) {
    scene_->ColliderChanged(c);
}
void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
    scene_->AddRigidbody(rb);
}
void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
    scene_->RemoveRigidbody(rb);
}
void PhysicsWorld::RigidbodyChanged(Rigidbody& rb) {
    scene_->RigidbodyChanged(rb);
}
void PhysicsWorld::AddJoint(Joint& joint) {
    scene_->AddJoint(joint);
}
void PhysicsWorld::RemoveJoint(Joint& joint) {
    scene_->RemoveJoint(joint);
}
// Joint passes false for a changed limit and true for a changed anchor, axis or connected body.
void PhysicsWorld::JointChanged(Joint& joint, bool reanchor) {
    scene_->JointChanged(joint, reanchor);
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& rb) {
    return scene_->Velocity(rb);
}
void PhysicsWorld::SetVelocity(Rigidbody& rb, Vector3 v) {
    scene_->SetVelocity(rb, v);
}
Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) {
    return scene_->AngularVelocity(rb);
}
void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, Vector3 w) {
    scene_->SetAngularVelocity(rb, w);
}
Vector3 PhysicsWorld::CenterOfMass(const Rigidbody& rb) {
    return scene_->CenterOfMass(rb);
}
void PhysicsWorld::AddForce(Rigidbody& rb, Vector3 force, ForceMode mode) {
    scene_->AddForce(rb, force, mode);
}
void PhysicsWorld::AddForceAtPosition(Rigidbody& rb, Vector3 force, Vector3 position, ForceMode mode) {
    scene_->AddForceAtPosition(rb, force, position, mode);
}

}  // namespace engine
