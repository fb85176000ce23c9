#pragma once

// Private to engine/physics: the Bullet side of PhysicsWorld. Never include from outside this folder.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider;
class GameObject;
class Joint;
class Transform;

class BulletScene {
  public:
    struct BodyRec;
    struct ObjectRec;
    struct JointRec;

    // The local poses along a transform's chain of ancestors when last synced: comparing them says
    // whether it moved, without deriving its world pose. A link whose transform was not changed since
    // (same change count) is the same without reading its pose. Chains deeper than a ragdoll's are
    // never trusted (always re-derived).
    struct PoseStamp {
        static constexpr int kDepth = 6;
        struct Link {
            const Transform* t;
            uint64_t change;  // t->lastChange() when taken
            Vector3 position;
            Quaternion rotation;
            Vector3 scale;
        };
        Link links[kDepth];
        int count = 0;  // 0: nothing taken, or too deep
        void Take(const Transform& t);
        bool Same(const Transform& t) const;
        // Same, or moved along the same chain of transforms (no reparenting since), or neither.
        enum class Match { Same, Moved, Other };
        Match Compare(const Transform& t) const;
    };

    // A registered collider and what it was last synced to.
    struct ColliderRec {
        BulletScene* scene = nullptr;
        Collider* collider = nullptr;
        const Transform* transform = nullptr;  // the collider's, kept at hand for the walks of every sync
        uint64_t serial = 0;
        ColliderGeometry geom;  // world shape at the last sync
        std::unique_ptr<btConvexShape> shape;
        BodyRec* body = nullptr;               // attached rigidbody, nullptr when static
        ObjectRec* object = nullptr;           // the collision object it lives in (may be its body's)
        std::unique_ptr<ObjectRec> ownObject;  // static colliders and triggers
        int layer = 0;
        bool trigger = false;
        bool dirty = true;
        PoseStamp stamp;         // its transform when `geom` was taken
        bool geomStale = false;  // written back since: `geom` has the right shape but an old pose
        bool moved = true;       // `geom` was taken again at the last sync
    };

    // One Bullet collision object and the colliders in it (several only for a compound).
    struct ObjectRec {
        enum class Kind { Static, Kinematic, Dynamic };
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCompoundShape> compound;
        std::vector<ColliderRec*> colliders;  // by compound child index
        BodyRec* body = nullptr;
        Kind kind = Kind::Static;
        bool trigger = false;
        uint32_t layers = 0;
        bool isRigidBody = false;
        Vector3 lastPosition;  // pose last given to Bullet (own and kinematic objects)
        Quaternion lastRotation;
        bool boundsTaken = false;  // its broadphase bounds were derived from its pose since it was added

        ColliderRec* ColliderAt(int childIndex) const;
    };

    // A registered rigidbody.
    struct BodyRec {
        Rigidbody* rb = nullptr;
        Transform* transform = nullptr;  // the rigidbody's
        uint64_t serial = 0;
        std::vector<ColliderRec*> colliders;  // attached, triggers included; creation order
        std::vector<std::unique_ptr<ObjectRec>> objects;
        btRigidBody* dynamic = nullptr;                   // the simulated body when dynamic
        btTransform offset = btTransform::getIdentity();  // rigidbody frame -> Bullet body frame
        bool dirty = true;
        bool built = false;
        bool wasDynamic = false;
        // State carried across a rebuild of a dynamic body.
        btVector3 savedLinear{0, 0, 0}, savedAngular{0, 0, 0}, savedForce{0, 0, 0}, savedTorque{0, 0, 0};
        bool hasSaved = false;
        Vector3 writtenPosition;  // transform pose after the last write-back
        Quaternion writtenRotation;
        PoseStamp writtenStamp;
        bool written = false;
        Vector3 preStepVelocity;
        int depth = 0;
        std::optional<uint64_t> depthAt;  // Transform::parentChangeCount() when `depth` was taken
        int id = 0;  // small and unique per body, for the pair rules
        // What ApplyBodySettings last gave the dynamic body.
        struct Settings {
            float dt, drag, angularDrag;
            Vector3 gravity;
            bool useGravity;
            int constraints, mode;
            bool operator==(const Settings&) const = default;
        };
        std::optional<Settings> applied;
        std::vector<JointRec*> joints;         // built constraints holding this body
        std::vector<const BodyRec*> joinedTo;  // the other sides of those constraints (world: none)
        bool JoinedTo(const BodyRec* other) const {
            return !joinedTo.empty() && std::find(joinedTo.begin(), joinedTo.end(), other) != joinedTo.end();
        }
    };

    // A registered joint and its Bullet constraint, while it has one.
    struct JointRec {
        Joint* joint = nullptr;
        uint64_t serial = 0;
        std::unique_ptr<btTypedConstraint> constraint;
        BodyRec* own = nullptr;  // the bodies the constraint holds (connected: nullptr for the world)
        BodyRec* connected = nullptr;
        // The joint frame in the connected body's frame (or the world), taken once: the rest pose.
        btTransform rest = btTransform::getIdentity();
        bool anchored = false;
        uint64_t anchoredTo = 0;  // serial of the connected body the rest pose was taken against
        bool dirty = true;
    };

    // A collider pair that started touching in the last step. `a` was created before `b`.
    struct ContactEvent {
        struct Point {
            Vector3 onA, onB;
            Vector3 normalTowardA;
        };
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        bool trigger = false;
        std::vector<Point> points;
        Vector3 velocityA, velocityB;
    };

    // Bullet's world, opened up to tell its predictive (continuous-collision) manifolds from real contacts.
    class SceneWorld final : public btDiscreteDynamicsWorld {
      public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        // Sets mark[i] for each predictive manifold, i being its place in the dispatcher's list.
        void MarkPredictive(std::vector<char>& mark) const {
            for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
                size_t at = static_cast<size_t>(m_predictiveManifolds[i]->m_index1a);
                if (at < mark.size()) mark[at] = 1;
            }
        }
        // Bullet derives the bounds of every kinematic object again at every step (they never sleep).
        // Ours change pose only where they are moved (UpdateObjectPose), which derives their bounds
        // then; here they are handed the same bounds again, which the broadphase treats exactly as
        // before (no move), without deriving them from the shape.
        void updateAabbs() override;
    };

    explicit BulletScene(const LayerCollisionMatrix& matrix);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void AddRigidbody(Rigidbody& rb);
    void RemoveRigidbody(Rigidbody& rb);
    void RigidbodyChanged(Rigidbody& rb);
    void MatrixChanged();
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint, bool reanchor);
    // The transforms may have moved since the last sync.
    void MarkStale() { stale_ = true; }

    void Sync();
    void SyncIfNeeded() {
        if (stale_ || structureDirty_) Sync();
    }
    // Before a query: synced, and the bounds of the bodies the last step moved brought up to date.
    void PrepareQuery() {
        SyncIfNeeded();
        if (boundsStale_) RefreshBounds();
        if (geomsStale_) FreshenAllGeometry();
    }
    std::vector<ContactEvent> Step(float dt);

    Vector3 Velocity(const Rigidbody& rb);
    void SetVelocity(Rigidbody& rb, Vector3 v);
    Vector3 AngularVelocity(const Rigidbody& rb);
    void SetAngularVelocity(Rigidbody& rb, Vector3 w);
    Vector3 CenterOfMass(const Rigidbody& rb);
    void AddForce(Rigidbody& rb, Vector3 force, ForceMode mode);
    void AddForceAtPosition(Rigidbody& rb, Vector3 force, Vector3 position, ForceMode mode);

    // Hits sorted by distance, then creation order.
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask);
    // The first of those, without building the list.
    std::optional<RaycastHit> RaycastNearest(Vector3 origin, Vector3 direction, float maxDistance,
                                             uint32_t mask);
    std::vector<RaycastHit> BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                    Quaternion orientation, float maxDistance, uint32_t mask);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t mask);

    // Filters Bullet consults.
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool NeedsCollision(const btCollisionObject* a, const btCollisionObject* b) const;
    const LayerCollisionMatrix& matrix() const { return matrix_; }

    std::vector<Collider*> RegisteredColliders() const;
    std::vector<Rigidbody*> RegisteredRigidbodies() const;
    std::vector<Joint*> RegisteredJoints() const;

  private:
    struct PairKey {
        uint64_t a, b;
        auto operator<=>(const PairKey&) const = default;
    };
    // Contact collection's working rows (see CollectContacts).
    struct PendingPair {
        PairKey key{};
        ColliderRec* a = nullptr;
        ColliderRec* b = nullptr;
        bool trigger = false;
        btScalar nearest = BT_LARGE_FLOAT;
        int manifold = 0;
        int order = 0;
        bool swap = false;      // a is the manifold's body 1
        bool compound = false;  // the manifold holds other pairs too
    };

    BodyRec* FindBody(const Transform& t) const;
    void SyncCollider(ColliderRec& rec);
    void SyncBody(BodyRec& body);
    void BuildOwnObject(ColliderRec& rec);
    void DestroyOwnObject(ColliderRec& rec);
    void RebuildBody(BodyRec& body);
    void DestroyBodyObjects(BodyRec& body);
    void BuildKinematicObjects(BodyRec& body, const std::vector<ColliderRec*>& solids);
    void BuildDynamicObject(BodyRec& body, const std::vector<ColliderRec*>& solids);
    void ApplyBodySettings(BodyRec& body, float dt);
    void UpdateObjectPose(ObjectRec& obj, Vector3 position, Quaternion rotation);
    void AddToWorld(ObjectRec& obj);
    // The pair rules' inputs, copied into the collision object (user index: flags, index 2: layers,
    // index 3: body id), where Bullet's pair tests have them at hand.
    enum : int { kTagged = 1, kTrigger = 2, kDynamic = 4, kHasBody = 8, kJoined = 16 };
    void Tag(ObjectRec& obj);
    void TagBody(BodyRec& body);
    void RemoveFromWorld(ObjectRec& obj);
    void WriteBack(BodyRec& body);
    void RefreshBounds();
    void FreshenGeometry(ColliderRec& rec);
    void FreshenAllGeometry();
    void ApplyMoveTargets();
    void SyncJoints();
    void BuildJoint(JointRec& rec);
    void TearDownJoint(JointRec& rec);
    // Every broadphase proxy of a body: its own objects and its colliders' trigger objects.
    template <typename F>
    void ForEachProxy(BodyRec& body, F&& f);
    std::vector<ContactEvent> CollectContacts();
    void ForgetPairs(uint64_t serial);
    Vector3 ObjectVelocity(const ColliderRec& rec) const;
    BodyRec* DynamicBody(const Rigidbody& rb);
    RaycastHit MakeHit(const ColliderRec& rec, Vector3 point, Vector3 normal, float distance) const;
    // Visits the objects whose bounds a unit ray meets within `reach`, nearest bounds first; the visitor
    // may shorten `reach` (a nearest-hit query) to skip everything farther.
    template <typename Visit>
    void WalkRay(Vector3 origin, Vector3 dir, float& reach, Visit&& visit);

    const LayerCollisionMatrix& matrix_;
    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<SceneWorld> world_;
    btEmptyShape emptyShape_;

    std::map<uint64_t, std::unique_ptr<ColliderRec>> colliders_;  // by creation order
    std::unordered_map<const Collider*, ColliderRec*> colliderIndex_;
    std::map<uint64_t, std::unique_ptr<BodyRec>> bodies_;
    std::unordered_map<const Rigidbody*, BodyRec*> bodyIndex_;
    std::unordered_map<const GameObject*, BodyRec*> bodyByObject_;
    std::map<uint64_t, std::unique_ptr<JointRec>> joints_;  // by creation order
    std::unordered_map<const Joint*, JointRec*> jointIndex_;
    std::vector<PairKey> touching_;  // sorted
    std::vector<PairKey> touchingNext_;
    std::vector<PendingPair> pairs_;
    std::vector<char> predictive_;
    std::vector<BodyRec*> writeOrder_;  // dynamic bodies, parents first
    // The registered colliders and bodies in creation order, for the walks of every step.
    std::vector<ColliderRec*> colliderList_;
    std::vector<BodyRec*> bodyList_;
    bool listsDirty_ = true;
    int nextBodyId_ = 0;
    std::vector<std::unique_ptr<btConvexShape>> retiredShapes_;
    std::vector<std::pair<const btDbvtNode*, float>> rayStack_;
    std::vector<std::pair<const ColliderRec*, ColliderGeometry::RayHit>> rayFound_;  // reused by RaycastAll
    bool stale_ = true;
    bool structureDirty_ = true;
    bool matrixChanged_ = false;
    bool jointsDirty_ = false;  // some joint may be waiting to be built
    bool writeOrderDirty_ = true;
    bool carriedBodies_ = false;  // some non-dynamic body sits below a dynamic one
    bool bodiesChanged_ = true;   // a rigidbody came or went: colliders look for their body again
    bool boundsStale_ = false;    // bodies moved by the last step still have their pre-step bounds
    bool geomsStale_ = false;     // some collider's `geom` waits for FreshenGeometry
    uint64_t layersSeen_ = 0;    // GameObject::layerChangeCount() at the last sync
    bool layersChanged_ = true;  // some object's layer may have changed since the sync before this one
};

}  // namespace engine
