/*
 * Mirrors the engine's colliders, rigidbodies and joints into a Bullet world, steps that world and
 * answers ray, box and sphere queries. Adding or changing a component only marks records dirty,
 * while removing one also takes its Bullet objects out at once. Sync then brings colliders, bodies
 * and joints up to date in that order, as each stage reads what the one before settled. Step
 * syncs, simulates, writes dynamic poses back to the transforms and returns the pairs that began
 * to touch. Each Bullet object points back at its ObjectRec and carries rule bits for the pair
 * filter.
 */
#include "engine/physics/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/LayerMask.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Joint.h"

namespace engine {

using ColliderRec = BulletScene::ColliderRec;
using ObjectRec = BulletScene::ObjectRec;
using BodyRec = BulletScene::BodyRec;
using ContactEvent = BulletScene::ContactEvent;
using JointRec = BulletScene::JointRec;

namespace {

// A pair whose closest points are this near counts as touching; Bullet rests bodies at about zero
// distance, sometimes a hair above it.
constexpr btScalar kTouchDistance = 1e-3f;
// Default material: some grip, no bounce.
constexpr btScalar kFriction = 0.6f;
// A body must stay slower than both thresholds before Bullet lets it sleep. Sleeping bodies are
// passed over by WriteBack and RefreshBounds, so these also decide how soon a resting scene
// becomes cheap.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// Normalises the rotation, so small drift in an engine quaternion does not reach the comparisons
// and products made with these poses.
btTransform Pose(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q.normalized()), ToBt(p));
}
btTransform Pose(const ColliderGeometry& g) {
    return Pose(g.center(), g.rotation());
}

// Poses closer than this are the same; float noise from re-deriving a pose stays well below it.
bool SamePosition(Vector3 a, Vector3 b) {
    // The limit is on the squared length, so 1e-10 stands for a distance of 1e-5.
    return (a - b).sqrMagnitude() <= 1e-10f;
}
bool SameRotation(Quaternion a, Quaternion b) {
    auto close = [](Quaternion p, Quaternion q) {
        return std::fabs(p.x - q.x) <= 1e-6f && std::fabs(p.y - q.y) <= 1e-6f &&
               std::fabs(p.z - q.z) <= 1e-6f && std::fabs(p.w - q.w) <= 1e-6f;
    };
    // A quaternion and its negative describe the same rotation, so either match counts. Without
    // the second test a mere change of sign would pass for a move and teleport a body.
    return close(a, b) || close(a, Quaternion(-b.x, -b.y, -b.z, -b.w));
}
bool SameTransform(const btTransform& a, const btTransform& b) {
    return SamePosition(FromBt(a.getOrigin()), FromBt(b.getOrigin())) &&
           SameRotation(FromBt(a.getRotation()), FromBt(b.getRotation()));
}

// The user pointer is set in AddToWorld. An object without one answers null, which callers have to
// check.
const ObjectRec* RecOf(const btCollisionObject* o) {
    return o ? static_cast<const ObjectRec*>(o->getUserPointer()) : nullptr;
}

// The geometry is already in world units, so the shape is built at its final size and a change of
// scale means a new shape. The pose is not part of it; that goes on the Bullet object or the
// compound child.
std::unique_ptr<btConvexShape> MakeShape(const ColliderGeometry& g) {
    switch (g.kind()) {
        case ColliderGeometry::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents()));
            // Bullet keeps the margin inside the box; it must stay below the smallest half extent.
            float minHalf = std::min({g.halfExtents().x, g.halfExtents().y, g.halfExtents().z});
            // A fifth of the smallest half extent, at most 0.04: a half extent of 0.1 gives 0.02,
            // while 1 would give 0.2 and is held at 0.04. setMargin keeps the outer size of the
            // box as it was.
            box->setMargin(std::min(btScalar(0.04f), btScalar(minHalf * 0.2f)));
            return box;
        }
        case ColliderGeometry::Kind::Sphere:
            return std::make_unique<btSphereShape>(g.radius());
        case ColliderGeometry::Kind::Capsule:
            // Bullet wants the distance between the two cap centres, not the full height, hence
            // twice the half segment. Axis 0 is X, 2 is Z and anything else Y.
            switch (g.axis()) {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(g.radius(), 2.0f * g.halfSegment());
                case 2:
                    return std::make_unique<btCapsuleShapeZ>(g.radius(), 2.0f * g.halfSegment());
                default:
                    return std::make_unique<btCapsuleShape>(g.radius(), 2.0f * g.halfSegment());
            }
    }
    return std::make_unique<btSphereShape>(0.0f);
}

// Smallest extent of a shape, for the continuous-collision sweep sphere.
float MinExtent(const ColliderGeometry& g) {
    switch (g.kind()) {
        case ColliderGeometry::Kind::Box:
            return 2.0f * std::min({g.halfExtents().x, g.halfExtents().y, g.halfExtents().z});
        default:
            return 2.0f * g.radius();
    }
}

// Layer filter for the children of compound shapes (a dynamic body whose colliders sit on different
// layers); the shapes carry their collider record.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderRec*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderRec*>(s1->getUserPointer());
    // A shape without a record is let through, because the object-level pair rules have already
    // been asked.
    if (!a || !b) return true;
    // Bullet's hook is a plain global function with no context argument, so the scene and its
    // matrix are reached through the collider record.
    return a->scene->matrix().AnyCollide(LayerBit(a->layer), LayerBit(b->layer));
}

class SceneDispatcher final : public btCollisionDispatcher {
  public:
    SceneDispatcher(btCollisionConfiguration* config, const BulletScene& scene)
        : btCollisionDispatcher(config), scene_(scene) {}
    // Replaces Bullet's rule, which skips static-kinematic and sleeping pairs that triggers need.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return scene_.NeedsCollision(a, b);
    }

  private:
    const BulletScene& scene_;
};

// Bullet asks this when it is about to form a pair, so a refused pair gets no cache entry and no
// manifold. The answer is not asked again for a pair that exists, which is why changes to the
// rules must remove or re-form pairs.
class SceneFilter final : public btOverlapFilterCallback {
  public:
    explicit SceneFilter(const BulletScene& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return scene_.PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

  private:
    const BulletScene& scene_;
};

struct AabbCollector final : btBroadphaseAabbCallback {
    std::vector<const ObjectRec*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        // An object found here may hold several colliders, and its bounds are only a rough match.
        // The caller tests each collider itself.
        if (const ObjectRec* r = RecOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
            found.push_back(r);
        return true;
    }
};

// The broadphase ray test reads the inverse direction, the signs and the length from the base
// class, so they must be filled in before the call. The two ends must differ, because the
// direction between them is normalised.
struct RayCollector final : btBroadphaseRayCallback {
    std::vector<const ObjectRec*> found;
    RayCollector(const btVector3& from, const btVector3& to) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // The unit direction times the whole segment gives the segment's length.
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (const ObjectRec* r = RecOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
            found.push_back(r);
        return true;
    }
};

// Distance along a unit ray to where it leaves the box; false when it never meets it.
bool RayExit(Vector3 origin, Vector3 dir, const btVector3& lo, const btVector3& hi, float& tExit) {
    float tMin = 0.0f, tMax = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dir[i]) < 1e-12f) {
            // Parallel to these two faces: the ray is between them along its whole length or
            // nowhere, and dividing by the tiny component would give nothing useful.
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - origin[i]) / dir[i], t2 = (hi[i] - origin[i]) / dir[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    tExit = tMax;
    return true;
}

// Counts the ancestors, so a root has depth 0. The write order is sorted by this.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// The joint's frame in the world: at its anchor, x along its axis, y along its second axis made square
// to x. Degenerate axes fall back to the object's own, so a half-filled template still builds.
btTransform JointFrame(const Joint& joint) {
    const Transform& t = joint.transform();
    Vector3 x = t.TransformDirection(joint.axis()).normalized();
    // A usable axis has squared length 1 after normalising, so anything under a half is one that
    // could not be normalised.
    if (x.sqrMagnitude() < 0.5f) x = t.right();
    Vector3 y = t.TransformDirection(joint.frameSecondAxis());
    y = (y - x * Vector3::Dot(x, y)).normalized();
    if (y.sqrMagnitude() < 0.5f) {
        // Up serves as the helper unless x itself is nearly vertical; then removing the part along
        // x would leave almost nothing, and right is taken.
        Vector3 other = std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right();
        y = (other - x * Vector3::Dot(x, other)).normalized();
    }
    Vector3 z = Vector3::Cross(x, y);
    // The constructor takes rows, so the axes are written down the columns: column 0 is x, column
    // 1 is y and column 2 is z.
    btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    return btTransform(basis, ToBt(t.TransformPoint(joint.anchor())));
}

btScalar Radians(float degrees) {
    return degrees * SIMD_RADS_PER_DEG;
}
btVector3 Radians(Vector3 degrees) {
    return {Radians(degrees.x), Radians(degrees.y), Radians(degrees.z)};
}

}  // namespace

// Records the chain from the transform up to its root with each link's change number and local
// pose. World pose depends on nothing else, so comparing the links answers whether the object
// moved without computing a world pose.
void BulletScene::PoseStamp::Take(const Transform& t) {
    count = 0;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (count == kDepth) {
            // A chain longer than the fixed array leaves an empty stamp. Compare answers Other for
            // that, so such an object is looked at in full at each sync instead of wrongly passing
            // as unmoved.
            count = 0;
            return;
        }
        links[count++] = {p, p->lastChange(), p->localPosition(), p->localRotation(), p->localScale()};
    }
}

// Gives Same when nothing moved, Moved when the chain is the same but some local value changed,
// and Other when the chain itself differs or was not recorded. Only Other makes the caller look
// for the owning body again.
BulletScene::PoseStamp::Match BulletScene::PoseStamp::Compare(const Transform& t) const {
    if (count == 0) return Match::Other;
    // Exact comparisons: an untouched value reads back bit for bit.
    auto same3 = [](const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
    bool moved = false;
    const Transform* p = &t;
    for (int i = 0; i < count; ++i, p = p->parent()) {
        const Link& l = links[i];
        if (p != l.t) return Match::Other;
        // An unchanged number means unchanged values, so most links cost one comparison. Once a
        // move is known the values no longer matter, but the loop goes on because a later link may
        // still show a different parent.
        if (moved || p->lastChange() == l.change) continue;
        const Quaternion& q = p->localRotation();
        moved = !same3(p->localPosition(), l.position) || !same3(p->localScale(), l.scale) ||
                q.x != l.rotation.x || q.y != l.rotation.y || q.z != l.rotation.z || q.w != l.rotation.w;
    }
    // All recorded links matched, but the chain now goes on above them: the old root has been
    // given a parent.
    if (p != nullptr) return Match::Other;
    return moved ? Match::Moved : Match::Same;
}

bool BulletScene::PoseStamp::Same(const Transform& t) const {
    return Compare(t) == Match::Same;
}

ColliderRec* ObjectRec::ColliderAt(int childIndex) const {
    // A lone collider is used directly and not as a compound child, so Bullet's child index means
    // nothing for it.
    if (colliders.size() == 1) return colliders[0];
    // Compound children are added in the order of this list, so the child index is also the list
    // index. Outside the range there is no collider to name.
    if (childIndex >= 0 && childIndex < static_cast<int>(colliders.size())) return colliders[childIndex];
    return nullptr;
}

// The world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so those
// are built first and must outlive it. The filter goes in before any object is added, so no pair
// escapes the rules.
BulletScene::BulletScene(const LayerCollisionMatrix& matrix) : matrix_(matrix) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<SceneDispatcher>(config_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<SceneFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<SceneWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Bounds of moved static and kinematic objects are refreshed as they are moved.
    world_->setForceUpdateAllAabbs(false);
    // These hooks are global to Bullet and not per world; each scene sets the same function, which
    // finds its own scene through the shape's record.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

BulletScene::~BulletScene() {
    // Constraints leave before the bodies they hold; every object leaves before the world goes.
    for (auto& [serial, rec] : joints_) TearDownJoint(*rec);
    for (auto& [serial, body] : bodies_) DestroyBodyObjects(*body);
    for (auto& [serial, rec] : colliders_) DestroyOwnObject(*rec);
}

std::vector<Collider*> BulletScene::RegisteredColliders() const {
    std::vector<Collider*> out;
    for (auto& [serial, rec] : colliders_) out.push_back(rec->collider);
    return out;
}

std::vector<Rigidbody*> BulletScene::RegisteredRigidbodies() const {
    std::vector<Rigidbody*> out;
    for (auto& [serial, body] : bodies_) out.push_back(body->rb);
    return out;
}

std::vector<Joint*> BulletScene::RegisteredJoints() const {
    std::vector<Joint*> out;
    for (auto& [serial, rec] : joints_) out.push_back(rec->joint);
    return out;
}

// Bullet hands the new value to bodies that are awake. A sleeping body gets it from
// ApplyBodySettings, which has gravity among the values it compares.
void BulletScene::SetGravity(Vector3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
}

// ---- Registration ----------------------------------------------------------------------------------

void BulletScene::AddCollider(Collider& c) {
    if (colliderIndex_.count(&c)) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->scene = this;
    rec->collider = &c;
    rec->transform = &c.transform();
    rec->serial = c.Serial();
    colliderIndex_[&c] = rec.get();
    colliders_[rec->serial] = std::move(rec);
    structureDirty_ = true;
    listsDirty_ = true;
}

void BulletScene::RemoveCollider(Collider& c) {
    auto it = colliderIndex_.find(&c);
    if (it == colliderIndex_.end()) return;
    ColliderRec& rec = *it->second;
    // Worked out before DestroyOwnObject, which clears rec.object when it is the collider's own.
    // True means the shape is part of a body's objects and they cannot outlive it.
    bool inBodyObject = rec.object && rec.object != rec.ownObject.get();
    DestroyOwnObject(rec);
    if (BodyRec* body = rec.body) {
        // Its shape sits in the body's objects; they go now and are rebuilt at the next sync.
        if (inBodyObject) DestroyBodyObjects(*body);
        std::erase(body->colliders, &rec);
        body->dirty = true;
    }
    // Without this, a collider that comes back with the same serial would pass as still touching
    // and its first contact would go unreported.
    ForgetPairs(rec.serial);
    // Copied out, as the record holding the serial dies during the erase.
    uint64_t serial = rec.serial;
    colliderIndex_.erase(it);
    colliders_.erase(serial);
    structureDirty_ = true;
    listsDirty_ = true;
}

void BulletScene::ColliderChanged(Collider& c) {
    auto it = colliderIndex_.find(&c);
    if (it == colliderIndex_.end()) return;
    it->second->dirty = true;
    structureDirty_ = true;
}

void BulletScene::AddRigidbody(Rigidbody& rb) {
    if (bodyIndex_.count(&rb)) return;
    // One body per game object, because FindBody looks bodies up by object. The second component
    // gets no record, so later calls about it find nothing and return.
    if (bodyByObject_.count(&rb.gameObject())) {
        Log::Warning("a second Rigidbody on '" + rb.gameObject().name() + "' is ignored");
        return;
    }
    auto body = std::make_unique<BodyRec>();
    body->rb = &rb;
    body->transform = &rb.transform();
    body->id = ++nextBodyId_;
    body->serial = rb.Serial();
    bodyIndex_[&rb] = body.get();
    bodyByObject_[&rb.gameObject()] = body.get();
    bodies_[body->serial] = std::move(body);
    structureDirty_ = true;
    listsDirty_ = true;
    // Makes the next sync look up the body of every collider again, since a new body also claims
    // colliders further down its hierarchy.
    bodiesChanged_ = true;
}

void BulletScene::RemoveRigidbody(Rigidbody& rb) {
    auto it = bodyIndex_.find(&rb);
    if (it == bodyIndex_.end()) return;
    BodyRec& body = *it->second;
    // The motion is read while the Bullet body still exists and kept on the component. If the
    // component is registered again, its new body starts from these values.
    rb.velocity_ = Velocity(rb);
    rb.angularVelocity_ = AngularVelocity(rb);
    DestroyBodyObjects(body);
    // Its colliders turn static at the next sync.
    for (ColliderRec* rec : body.colliders) {
        // Attached triggers have objects of their own flagged as belonging to this body, so they
        // go too and are rebuilt as static.
        DestroyOwnObject(*rec);
        rec->body = nullptr;
        rec->object = nullptr;
        rec->dirty = true;
    }
    uint64_t serial = body.serial;
    bodyByObject_.erase(&rb.gameObject());
    bodyIndex_.erase(it);
    bodies_.erase(serial);
    structureDirty_ = true;
    listsDirty_ = true;
    bodiesChanged_ = true;
}

void BulletScene::RigidbodyChanged(Rigidbody& rb) {
    auto it = bodyIndex_.find(&rb);
    if (it == bodyIndex_.end()) return;
    it->second->dirty = true;
    structureDirty_ = true;
}

// Only raises flags, so several matrix edits in a row cost one rebuild at the next sync.
void BulletScene::MatrixChanged() {
    matrixChanged_ = true;
    structureDirty_ = true;
}

void BulletScene::AddJoint(Joint& joint) {
    if (jointIndex_.count(&joint)) return;
    auto rec = std::make_unique<JointRec>();
    rec->joint = &joint;
    rec->serial = joint.Serial();
    jointIndex_[&joint] = rec.get();
    joints_[rec->serial] = std::move(rec);
    jointsDirty_ = true;
    structureDirty_ = true;
}

void BulletScene::RemoveJoint(Joint& joint) {
    auto it = jointIndex_.find(&joint);
    if (it == jointIndex_.end()) return;
    JointRec& rec = *it->second;
    // Bodies let go of each other collide again: rebuilding them forms their pairs afresh.
    if (rec.constraint && rec.connected) {
        rec.own->dirty = true;
        rec.connected->dirty = true;
        structureDirty_ = true;
    }
    TearDownJoint(rec);
    uint64_t serial = it->second->serial;
    jointIndex_.erase(it);
    joints_.erase(serial);
}

// A plain change, such as new limits, keeps the stored rest pose. With reanchor the rest pose is
// taken again from where the bodies stand when the joint is next built.
void BulletScene::JointChanged(Joint& joint, bool reanchor) {
    auto it = jointIndex_.find(&joint);
    if (it == jointIndex_.end()) return;
    it->second->dirty = true;
    if (reanchor) it->second->anchored = false;
    jointsDirty_ = true;
    structureDirty_ = true;
}

// ---- Sync ------------------------------------------------------------------------------------------

BodyRec* BulletScene::FindBody(const Transform& t) const {
    if (bodyByObject_.empty()) return nullptr;
    for (const Transform* p = &t; p; p = p->parent()) {
        auto it = bodyByObject_.find(&p->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

// Brings Bullet in line with the components and transforms. Colliders come first because they mark
// bodies dirty, bodies next because joints need their Bullet objects, and the write order last
// because it lists the bodies that ended up dynamic.
void BulletScene::Sync() {
    // The counter covers all objects, so while it stands still no collider has to read its layer.
    layersChanged_ = GameObject::layerChangeCount() != layersSeen_;
    layersSeen_ = GameObject::layerChangeCount();
    if (matrixChanged_) {
        // Pairs formed under the old matrix go; re-adding every object forms them again.
        for (auto& [serial, rec] : colliders_) rec->dirty = true;
        for (auto& [serial, body] : bodies_) body->dirty = true;
        matrixChanged_ = false;
    }
    // Flat copies of the two maps, quicker to walk at every sync. They hold plain pointers and
    // must be refilled after a component comes or goes, before anything walks them.
    if (listsDirty_) {
        listsDirty_ = false;
        colliderList_.clear();
        for (auto& [serial, rec] : colliders_) colliderList_.push_back(rec.get());
        bodyList_.clear();
        for (auto& [serial, body] : bodies_) bodyList_.push_back(body.get());
    }
    for (ColliderRec* rec : colliderList_) SyncCollider(*rec);
    // Cleared only now, since the collider loop above reads it.
    bodiesChanged_ = false;
    for (BodyRec* body : bodyList_) SyncBody(*body);
    SyncJoints();
    if (writeOrderDirty_) {
        writeOrderDirty_ = false;
        // Parents first, so a child body's pose is not shifted by its parent's write-back.
        writeOrder_.clear();
        for (auto& [serial, body] : bodies_)
            if (body->dynamic) writeOrder_.push_back(body.get());
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                         [](const BodyRec* a, const BodyRec* b) { return a->depth < b->depth; });
        // Looks for a body that is not dynamic but hangs below one that is. Such a body is carried
        // along by the parent's write-back, and Step then has to mark the scene stale.
        carriedBodies_ = false;
        for (auto& [serial, body] : bodies_) {
            if (body->dynamic || body->depth == 0) continue;
            for (const Transform* p = body->rb->transform().parent(); p && !carriedBodies_; p = p->parent())
                if (BodyRec* up = FindBody(*p); up && up->dynamic) carriedBodies_ = true;
        }
    }
    // The bodies have been rebuilt by now, so no Bullet object uses the old shapes any more.
    retiredShapes_.clear();
    stale_ = false;
    structureDirty_ = false;
}

// Ends in one of three ways: nothing changed, only the pose changed, or the collider is taken out
// and set up again. SyncBody later reads rec.moved to tell whether a body has to follow.
void BulletScene::SyncCollider(ColliderRec& rec) {
    const Transform& t = *rec.transform;
    const PoseStamp::Match match =
        rec.dirty || bodiesChanged_ ? PoseStamp::Match::Other : rec.stamp.Compare(t);
    // A synced collider's trigger switch is what it was: changing it marks the record dirty. Its layer
    // is read only when some layer changed.
    if (match == PoseStamp::Match::Same &&
        (!layersChanged_ || rec.collider->gameObject().layer() == rec.layer)) {
        rec.moved = false;
        return;
    }
    Collider& c = *rec.collider;
    rec.moved = true;
    rec.stamp.Take(t);
    // Moved along the same chain with no rigidbody come or gone: still in the body it was in.
    BodyRec* body = match == PoseStamp::Match::Other ? FindBody(t) : rec.body;
    ColliderGeometry g = c.WorldGeometry();
    rec.geomStale = false;  // `geom` is set from g on every path below
    int layer = c.gameObject().layer();
    bool trigger = c.isTrigger();
    // Compared with the old geometry, so this has to come before rec.geom is overwritten.
    bool shapeChanged = !rec.shape || !g.SameShape(rec.geom);
    // Pose only. A collider with its own object moves it here; a solid one inside a body just
    // stores the geometry, and SyncBody places it.
    if (!rec.dirty && !shapeChanged && body == rec.body && layer == rec.layer && trigger == rec.trigger) {
        rec.geom = g;
        if (rec.ownObject) UpdateObjectPose(*rec.ownObject, g.center(), g.rotation());
        return;
    }
    // Leaves the old body even if it will join the same one again, because that body's objects
    // were built with the previous shape, layer or trigger setting.
    if (rec.body) {
        std::erase(rec.body->colliders, &rec);
        rec.body->dirty = true;
    }
    DestroyOwnObject(rec);
    rec.object = nullptr;
    if (shapeChanged) {
        // The old shape may still be in a body's objects until that body is rebuilt in this sync.
        if (rec.shape) retiredShapes_.push_back(std::move(rec.shape));
        rec.shape = MakeShape(g);
        rec.shape->setUserPointer(&rec);
    }
    rec.body = body;
    rec.layer = layer;
    rec.trigger = trigger;
    rec.geom = g;
    rec.dirty = false;
    if (body) {
        // Kept sorted by serial, so the order of compound children and kinematic objects does not
        // depend on the order in which colliders were synced.
        auto at = std::lower_bound(body->colliders.begin(), body->colliders.end(), rec.serial,
                                   [](const ColliderRec* r, uint64_t s) { return r->serial < s; });
        body->colliders.insert(at, &rec);
        body->dirty = true;
    }
    // A solid collider of a body is built by RebuildBody as part of the body. A trigger always
    // gets its own object, as it must not add to the body's shape or mass.
    if (!body || trigger) BuildOwnObject(rec);
}

void BulletScene::SyncBody(BodyRec& body) {
    Rigidbody& rb = *body.rb;
    Transform& t = *body.transform;
    // The counter covers every change of parent in the scene, so the walk up the tree is repeated
    // only after one.
    if (body.depthAt != Transform::parentChangeCount()) {
        int depth = Depth(t);
        if (depth != body.depth) writeOrderDirty_ = true;
        body.depth = depth;
        body.depthAt = Transform::parentChangeCount();
    }
    bool moving = rb.movePosition_ || rb.moveRotation_;
    if (rb.isKinematic_ && moving) {
        // The colliders go where the move puts the body, keeping their place relative to it.
        btTransform here = Pose(t.position(), t.rotation());
        btTransform target =
            Pose(rb.movePosition_.value_or(t.position()), rb.moveRotation_.value_or(t.rotation()));
        // The motion in world space from the present pose to the wanted one. A body at x = 2 sent
        // to x = 5 gives a shift of 3, and its collider at x = 3 lands at 6.
        btTransform toTarget = target * here.inverse();
        for (ColliderRec* rec : body.colliders) {
            // From the transform's own pose: `geom` may already carry this move from an earlier sync.
            rec->geom = rec->collider->WorldGeometry();
            rec->geomStale = false;
            btTransform p = toTarget * Pose(rec->geom);
            rec->geom.SetPose(FromBt(p.getOrigin()), FromBt(p.getRotation()));
        }
    }
    // After the block above, so kinematic objects are built at the place the move takes them to.
    if (body.dirty) RebuildBody(body);

    if (!body.dynamic) {
        // A kinematic body has an object per collider, so each is placed separately, and only if
        // it moved or the body was told to move.
        for (ColliderRec* rec : body.colliders)
            if (rec->object && (rec->moved || moving))
                UpdateObjectPose(*rec->object, rec->geom.center(), rec->geom.rotation());
        return;
    }
    // Nothing moved it since the write-back: the simulation's pose stands.
    if (!moving && body.written && body.writtenStamp.Same(t) &&
        std::none_of(body.colliders.begin(), body.colliders.end(),
                     [](const ColliderRec* r) { return r->moved; }))
        return;
    for (ColliderRec* rec : body.colliders) FreshenGeometry(*rec);

    // Dynamic: the simulation owns the pose, unless the transform was moved since the last write-back.
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    // The transform is compared with what the write-back left in it. A difference means someone
    // else moved the object, and then the transform wins over the simulation.
    bool teleport = !body.written || !SamePosition(position, body.writtenPosition) ||
                    !SameRotation(rotation, body.writtenRotation) || moving;
    btTransform here = Pose(position, rotation);
    btTransform hereInv = here.inverse();
    const ObjectRec& obj = *body.objects.front();
    if (obj.compound) {
        // The compound sits at the transform's pose times the offset. Child poses are taken
        // relative to that frame, so moving the whole object changes none of them, while moving
        // one collider within it changes just that child.
        btTransform frameInv = (here * body.offset).inverse();
        bool changed = false;
        for (int i = 0; i < static_cast<int>(obj.colliders.size()); ++i) {
            btTransform child = frameInv * Pose(obj.colliders[i]->geom);
            if (!SameTransform(child, obj.compound->getChildTransform(i))) {
                // The bounds are not recomputed for each child but once after the loop, when all
                // children are in place.
                obj.compound->updateChildTransform(i, child, false);
                changed = true;
            }
        }
        if (changed) {
            obj.compound->recalculateLocalAabb();
            teleport = true;
        }
    } else if (obj.colliders.size() == 1) {
        // With a single collider the Bullet body sits on the shape itself, so a collider moved
        // within its object shows up as a new offset.
        btTransform offset = hereInv * Pose(obj.colliders[0]->geom);
        if (!SameTransform(offset, body.offset)) {
            body.offset = offset;
            teleport = true;
        }
    }
    if (teleport) {
        btTransform target = Pose(rb.movePosition_.value_or(position), rb.moveRotation_.value_or(rotation));
        // Bullet's pose is that of the shape or compound centre; the offset leads there from the
        // transform. WriteBack applies the inverse.
        btTransform pose = target * body.offset;
        body.dynamic->setWorldTransform(pose);
        // Set together with the world pose, so Bullet does not go on from where the body was
        // before. The velocities are left as they are.
        body.dynamic->setInterpolationWorldTransform(pose);
        // A sleeping body would hang in the air at its new place until something touched it.
        body.dynamic->activate(true);
        world_->updateSingleAabb(body.dynamic);
    }
}

void BulletScene::SceneWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        // Static colliders are put to sleep when built, so this skips them at each step. Their
        // bounds are refreshed in UpdateObjectPose when they move.
        if (!o->isActive()) continue;
        auto* rec = static_cast<ObjectRec*>(o->getUserPointer());
        // Bounds of these objects were already refreshed when they were moved. Handing the proxy
        // its own bounds again saves computing them from the shape, while the broadphase still
        // gets its update.
        if (rec && rec->boundsTaken && rec->kind != ObjectRec::Kind::Dynamic) {
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            getBroadphase()->setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, m_dispatcher1);
            continue;
        }
        updateSingleAabb(o);
        if (rec) rec->boundsTaken = true;
    }
}

void BulletScene::UpdateObjectPose(ObjectRec& obj, Vector3 position, Quaternion rotation) {
    // Compared with the last pose applied and not the last one seen, so a slow drift gets through
    // as soon as it adds up to more than the tolerance.
    if (SamePosition(position, obj.lastPosition) && SameRotation(rotation, obj.lastRotation)) return;
    obj.lastPosition = position;
    obj.lastRotation = rotation;
    btTransform pose = Pose(position, rotation);
    obj.object->setWorldTransform(pose);
    // A kinematic body keeps its previous interpolation pose, from which Bullet derives its velocity.
    if (obj.kind != ObjectRec::Kind::Kinematic || !obj.isRigidBody)
        obj.object->setInterpolationWorldTransform(pose);
    // Bullet is told not to refresh the bounds of resting objects by itself, so a moved one would
    // otherwise keep being found at its old place.
    world_->updateSingleAabb(obj.object.get());
    obj.boundsTaken = true;
}

// The user pointer and the rule bits go on first: adding the object may form pairs at once, and
// PairAllowed refuses an object without its bits.
void BulletScene::AddToWorld(ObjectRec& obj) {
    obj.object->setUserPointer(&obj);
    Tag(obj);
    if (obj.isRigidBody)
        world_->addRigidBody(static_cast<btRigidBody*>(obj.object.get()));
    else
        world_->addCollisionObject(obj.object.get());
}

void BulletScene::RemoveFromWorld(ObjectRec& obj) {
    if (obj.isRigidBody)
        world_->removeRigidBody(static_cast<btRigidBody*>(obj.object.get()));
    else
        world_->removeCollisionObject(obj.object.get());
}

// Builds the object for a collider that stands alone: a static collider, or a trigger attached to
// a body, which is kinematic because it follows that body.
void BulletScene::BuildOwnObject(ColliderRec& rec) {
    auto obj = std::make_unique<ObjectRec>();
    obj->colliders = {&rec};
    obj->body = rec.body;
    obj->kind = rec.body ? ObjectRec::Kind::Kinematic : ObjectRec::Kind::Static;
    obj->trigger = rec.trigger;
    obj->layers = LayerBit(rec.layer);
    obj->lastPosition = rec.geom.center();
    obj->lastRotation = rec.geom.rotation();
    auto co = std::make_unique<btCollisionObject>();
    co->setCollisionShape(rec.shape.get());
    co->setWorldTransform(Pose(rec.geom));
    co->setInterpolationWorldTransform(Pose(rec.geom));
    int flags = rec.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds the contacts of such an object but does not push anything apart.
    // NeedsCollision also knows triggers by this flag.
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    co->setCollisionFlags(flags);
    co->setFriction(kFriction);
    // A static object sleeps from the start, so it alone keeps no pair busy. A trigger that
    // follows a body must stay awake, since it is moved from outside the simulation.
    co->forceActivationState(rec.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    obj->object = std::move(co);
    AddToWorld(*obj);
    rec.object = obj.get();
    rec.ownObject = std::move(obj);
}

// Removed from the world before it is freed, as Bullet holds only a plain pointer. The shape stays
// with the record and can be used again.
void BulletScene::DestroyOwnObject(ColliderRec& rec) {
    if (!rec.ownObject) return;
    RemoveFromWorld(*rec.ownObject);
    if (rec.object == rec.ownObject.get()) rec.object = nullptr;
    rec.ownObject.reset();
}

// Takes the body out of the world but keeps its record, marked dirty for the next rebuild. What
// has to outlive the Bullet body, its motion and pending forces, is saved in the record.
void BulletScene::DestroyBodyObjects(BodyRec& body) {
    writeOrderDirty_ = true;
    // Its constraints go first; they are built again, from the same rest pose, once it is rebuilt.
    while (!body.joints.empty()) TearDownJoint(*body.joints.back());
    jointsDirty_ = true;
    // Without a dynamic object nothing is saved, and values saved earlier are not overwritten.
    if (body.dynamic) {
        body.savedLinear = body.dynamic->getLinearVelocity();
        body.savedAngular = body.dynamic->getAngularVelocity();
        body.savedForce = body.dynamic->getTotalForce();
        body.savedTorque = body.dynamic->getTotalTorque();
        body.hasSaved = true;
    }
    for (auto& obj : body.objects) {
        for (ColliderRec* rec : obj->colliders)
            if (rec->object == obj.get()) rec->object = nullptr;
        RemoveFromWorld(*obj);
    }
    body.objects.clear();
    body.dynamic = nullptr;
    body.dirty = true;
    structureDirty_ = true;
}

void BulletScene::RebuildBody(BodyRec& body) {
    // Geometry that SyncBody just placed for a kinematic move is not marked stale, so it is kept
    // as it is.
    for (ColliderRec* rec : body.colliders) FreshenGeometry(*rec);
    DestroyBodyObjects(body);
    // Triggers are left out: they have their own objects and add neither shape nor mass.
    std::vector<ColliderRec*> solids;
    for (ColliderRec* rec : body.colliders)
        if (!rec->trigger) solids.push_back(rec);
    if (body.rb->isKinematic_) {
        // Nothing carries over to a later dynamic body: a body let go starts at rest.
        body.hasSaved = false;
        BuildKinematicObjects(body, solids);
    } else {
        BuildDynamicObject(body, solids);
    }
    // Attached triggers point at the body for the pair rules.
    for (ColliderRec* rec : body.colliders)
        if (rec->ownObject) {
            rec->ownObject->body = &body;
            Tag(*rec->ownObject);
        }
    // Cleared at the end, because DestroyBodyObjects above sets it.
    body.dirty = false;
    body.built = true;
    writeOrderDirty_ = true;
}

// Each solid collider becomes an object of its own and keeps its own layer. They are rigid bodies
// and not plain collision objects, because a joint can only hold a rigid body and ObjectVelocity
// reads a velocity from it.
void BulletScene::BuildKinematicObjects(BodyRec& body, const std::vector<ColliderRec*>& solids) {
    for (ColliderRec* rec : solids) {
        auto obj = std::make_unique<ObjectRec>();
        obj->colliders = {rec};
        obj->body = &body;
        obj->kind = ObjectRec::Kind::Kinematic;
        obj->layers = LayerBit(rec->layer);
        obj->isRigidBody = true;
        obj->lastPosition = rec->geom.center();
        obj->lastRotation = rec->geom.rotation();
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, rec->shape.get(), btVector3(0, 0, 0));
        info.m_startWorldTransform = Pose(rec->geom);
        info.m_friction = kFriction;
        auto rb = std::make_unique<btRigidBody>(info);
        // Massless bodies come flagged static; this one is kinematic only.
        rb->setCollisionFlags((rb->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
        // Its motion comes from the transform, so Bullet must not judge it at rest and put it to
        // sleep.
        rb->setActivationState(DISABLE_DEACTIVATION);
        obj->object = std::move(rb);
        AddToWorld(*obj);
        rec->object = obj.get();
        body.objects.push_back(std::move(obj));
    }
}

// Builds one rigid body from all solid colliders and works out body.offset, which leads from the
// transform to Bullet's centre of mass. Reads and writes of the pose have to go through this
// offset.
void BulletScene::BuildDynamicObject(BodyRec& body, const std::vector<ColliderRec*>& solids) {
    Rigidbody& rb = *body.rb;
    Transform& t = rb.transform();
    btTransform here = Pose(t.position(), t.rotation());
    btTransform hereInv = here.inverse();
    btTransform target =
        Pose(rb.movePosition_.value_or(t.position()), rb.moveRotation_.value_or(t.rotation()));
    float mass = rb.mass_;

    auto obj = std::make_unique<ObjectRec>();
    obj->body = &body;
    obj->kind = ObjectRec::Kind::Dynamic;
    obj->isRigidBody = true;
    // A body without solid colliders still falls and turns. It gets the empty shape and an even
    // inertia, as there is no volume to compute one from.
    btCollisionShape* shape = &emptyShape_;
    btVector3 inertia(mass, mass, mass);
    body.offset.setIdentity();
    if (solids.size() == 1) {
        ColliderRec* rec = solids[0];
        // Bullet puts the centre of mass at the shape's origin. A collider centred one unit above
        // its object gives an offset of one unit up, and the body turns about that point.
        body.offset = hereInv * Pose(rec->geom);
        shape = rec->shape.get();
        shape->calculateLocalInertia(mass, inertia);
        obj->colliders = {rec};
    } else if (solids.size() > 1) {
        // Several colliders: one compound about their volume-weighted centre.
        btVector3 centroid(0, 0, 0);
        float total = 0.0f;
        for (ColliderRec* rec : solids) {
            // The floor keeps the sum of weights above zero even if every collider is flat. With
            // volumes 1 and 3 at x = 0 and x = 4 the centre is (0 * 1 + 4 * 3) / 4 = 3.
            float w = std::max(rec->geom.Volume(), 1e-9f);
            centroid += (hereInv * Pose(rec->geom)).getOrigin() * w;
            total += w;
        }
        body.offset.setOrigin(centroid / total);
        btTransform frameInv = body.offset.inverse();
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (ColliderRec* rec : solids) {
            // Child and list entry are added together, so both share one index, which ColliderAt
            // relies on.
            compound->addChildShape(frameInv * (hereInv * Pose(rec->geom)), rec->shape.get());
            obj->colliders.push_back(rec);
        }
        compound->calculateLocalInertia(mass, inertia);
        shape = compound.get();
        obj->compound = std::move(compound);
    }
    // The union of the layers. An object pair may thus pass on the strength of one collider, and
    // ChildPairAllowed and CollectContacts then check the colliders one by one.
    for (ColliderRec* rec : obj->colliders) obj->layers |= LayerBit(rec->layer);

    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = target * body.offset;
    info.m_friction = kFriction;
    auto dyn = std::make_unique<btRigidBody>(info);
    dyn->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Three cases: a body rebuilt while dynamic keeps its saved motion, a body built for the first
    // time takes the velocities set on the component, and one that was kinematic before starts at
    // rest.
    if (body.hasSaved) {
        // Rebuilt while dynamic (a layer or collider change): it carries on as it was.
        dyn->setLinearVelocity(body.savedLinear);
        dyn->setAngularVelocity(body.savedAngular);
        dyn->applyCentralForce(body.savedForce);
        dyn->applyTorque(body.savedTorque);
        body.hasSaved = false;
    } else if (!body.built) {
        dyn->setLinearVelocity(ToBt(rb.velocity_));
        dyn->setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    body.dynamic = dyn.get();
    // The new Bullet body has default damping, gravity and factors, so the settings must be
    // applied again at the next step.
    body.applied.reset();
    obj->object = std::move(dyn);
    AddToWorld(*obj);
    for (ColliderRec* rec : obj->colliders) rec->object = obj.get();
    body.objects.push_back(std::move(obj));
    // Recorded as if the pose had just been written back, so the next sync does not take the body
    // for one that was moved by hand.
    body.written = true;
    body.writtenPosition = t.position();
    body.writtenRotation = t.rotation();
    body.writtenStamp.Take(t);
}

// Runs for each dynamic body before each step. The smallest extent is not among the compared
// values, because a change of shape rebuilds the body and clears applied.
void BulletScene::ApplyBodySettings(BodyRec& body, float dt) {
    Rigidbody& rb = *body.rb;
    btRigidBody* b = body.dynamic;
    // The settings rarely change between steps; a body keeps what it was given until they do.
    BodyRec::Settings now{dt,
                          rb.drag_,
                          rb.angularDrag_,
                          rb.useGravity_ ? gravity_ : Vector3::zero(),
                          rb.useGravity_,
                          static_cast<int>(rb.constraints_),
                          static_cast<int>(rb.collisionDetectionMode_)};
    if (body.applied && *body.applied == now) return;
    body.applied = now;
    // Bullet damps as v *= (1 - d)^dt; this gives the per-step factor max(0, 1 - drag * dt).
    auto damping = [dt](float drag) -> btScalar {
        if (dt <= 0.0f) return 0.0f;
        // For drag 2 and dt 0.02 the wanted factor is 0.96, so d is 1 - 0.96^50, about 0.87, and
        // Bullet's 0.13^0.02 gives 0.96 again. The clamp keeps a large drag from turning the
        // motion round; it stops the body instead.
        float perStep = std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
        return 1.0f - std::pow(perStep, 1.0f / dt);
    };
    b->setDamping(damping(rb.drag_), damping(rb.angularDrag_));
    if (rb.useGravity_) {
        // The flag tells Bullet's world whether it may hand its own gravity to this body. It has
        // to change together with the value, or a later SetGravity would reach a body that wants
        // none.
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(ToBt(gravity_));
    } else {
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    RigidbodyConstraints c = rb.constraints_;
    // Bullet multiplies motion by these factors per axis, so 0 freezes an axis and 1 leaves it
    // free.
    auto free = [c](RigidbodyConstraints flag) { return HasConstraint(c, flag) ? 0.0f : 1.0f; };
    b->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                 free(RigidbodyConstraints::FreezePositionY),
                                 free(RigidbodyConstraints::FreezePositionZ)));
    b->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                  free(RigidbodyConstraints::FreezeRotationY),
                                  free(RigidbodyConstraints::FreezeRotationZ)));
    // Stays infinite for a body without colliders, and the test below then leaves the sweep off.
    float minExtent = Mathf::Infinity;
    for (ColliderRec* rec : body.objects.front()->colliders)
        minExtent = std::min(minExtent, MinExtent(rec->geom));
    if (rb.collisionDetectionMode_ != CollisionDetectionMode::Discrete && std::isfinite(minExtent) &&
        minExtent > 0.0f) {
        // The sweep starts once a step covers more than half the smallest extent, and its sphere
        // fits inside the body. A cube with sides of 1 gets a threshold of 0.5 and a radius of
        // 0.4. A threshold of 0 turns the sweep off.
        b->setCcdMotionThreshold(0.5f * minExtent);
        b->setCcdSweptSphereRadius(0.4f * minExtent);
    } else {
        b->setCcdMotionThreshold(0.0f);
    }
}

// ---- Joints ---------------------------------------------------------------------------------------

void BulletScene::SyncJoints() {
    if (!jointsDirty_) return;
    jointsDirty_ = false;
    for (auto& [serial, rec] : joints_) {
        // A joint that has its constraint and did not change is left alone. One without is tried
        // again, since the body it was waiting for may be there now.
        if (rec->constraint && !rec->dirty) continue;
        TearDownJoint(*rec);
        BuildJoint(*rec);
    }
}

// An early return leaves the joint without a constraint, which is a normal state: SyncJoints tries
// again after the next change to joints or bodies.
void BulletScene::BuildJoint(JointRec& rec) {
    rec.dirty = false;
    Joint& joint = *rec.joint;
    auto ownIt = bodyByObject_.find(&joint.gameObject());
    if (ownIt == bodyByObject_.end()) return;  // a joint needs a rigidbody on its own object
    BodyRec* own = ownIt->second;
    BodyRec* connected = nullptr;
    if (!joint.joinsWorld()) {
        Rigidbody* other = joint.connectedBody();
        auto it = other ? bodyIndex_.find(other) : bodyIndex_.end();
        if (it == bodyIndex_.end() || it->second == own) return;  // gone, switched off or itself
        connected = it->second;
    }
    auto rbPose = [](const BodyRec& b) {
        const Transform& t = b.rb->transform();
        return Pose(t.position(), t.rotation());
    };
    btTransform frame = JointFrame(joint);
    uint64_t against = connected ? connected->serial : 0;
    // The rest pose is taken once per partner and kept over rebuilds. Taking it again at each
    // build would make whatever bend the joint had at that moment its new neutral position.
    if (!rec.anchored || rec.anchoredTo != against) {
        // The joint frame as seen from the connected body, or the world frame when joined to the
        // world. A partner at x = 10 and an anchor at x = 12 give a rest position of 2.
        rec.rest = connected ? rbPose(*connected).inverse() * frame : frame;
        rec.anchored = true;
        rec.anchoredTo = against;
    }
    // Two bodies that cannot move need no constraint; it is built when one of them turns dynamic.
    if (!own->dynamic && !(connected && connected->dynamic)) return;

    // The Bullet body holding a side, and the joint frame in that body's frame. A kinematic body is
    // held by its first collider's object; one without solid colliders, like the world, by nothing.
    auto side = [&](BodyRec* b, const btTransform& inRb, btRigidBody*& body) -> btTransform {
        btTransform world = b ? rbPose(*b) * inRb : inRb;
        body = nullptr;
        if (b && b->dynamic)
            body = b->dynamic;
        else if (b && !b->objects.empty() && b->objects.front()->isRigidBody)
            body = static_cast<btRigidBody*>(b->objects.front()->object.get());
        if (!body) {
            // Bullet's shared immovable body stands at the origin, so a frame relative to it is
            // simply the world frame.
            body = &btTypedConstraint::getFixedBody();
            return world;
        }
        // Relative to the Bullet body and not the transform; for a dynamic body the two differ by
        // body.offset.
        return body->getWorldTransform().inverse() * world;
    };
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr;
    // Side A comes from where the object is now and side B from the rest pose. The difference
    // between them is how far the joint is from neutral, and that is what the limits act on.
    btTransform frameA = side(own, rbPose(*own).inverse() * frame, bodyA);
    btTransform frameB = side(connected, rec.rest, bodyB);

    switch (joint.kind()) {
        case Joint::Kind::ConeTwist: {
            const auto& cone = static_cast<const ConeTwistJoint&>(joint);
            auto c = std::make_unique<btConeTwistConstraint>(*bodyA, *bodyB, frameA, frameB);
            c->setLimit(Radians(cone.swing1Limit()), Radians(cone.swing2Limit()), Radians(cone.twistLimit()));
            rec.constraint = std::move(c);
            break;
        }
        case Joint::Kind::Configurable: {
            const auto& cfg = static_cast<const ConfigurableJoint&>(joint);
            // RO_XYZ sets the order in which the three angles are taken out of the relative
            // rotation. For each axis Bullet treats equal limits as locked and a lower limit above
            // the upper one as free.
            auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*bodyA, *bodyB, frameA, frameB, RO_XYZ);
            c->setLinearLowerLimit(ToBt(cfg.linearLowerLimit()));
            c->setLinearUpperLimit(ToBt(cfg.linearUpperLimit()));
            c->setAngularLowerLimit(Radians(cfg.angularLowerLimit()));
            c->setAngularUpperLimit(Radians(cfg.angularUpperLimit()));
            rec.constraint = std::move(c);
            break;
        }
    }
    // Joined bodies never collide (the scene's pair rules); Bullet's own bookkeeping for it is not used.
    world_->addConstraint(rec.constraint.get(), false);
    rec.own = own;
    rec.connected = connected;
    own->joints.push_back(&rec);
    if (connected) {
        connected->joints.push_back(&rec);
        // Two joints between the same bodies add two entries, and TearDownJoint takes out one at a
        // time, so the bodies stay joined until the last joint goes.
        own->joinedTo.push_back(connected);
        connected->joinedTo.push_back(own);
        // The joined bit is part of the tags, so it has to be refreshed after joinedTo changes and
        // before Bullet asks about new pairs.
        TagBody(*own);
        TagBody(*connected);
        // Pairs formed before the bodies were joined go; the pair rules keep them from forming again.
        btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
        ForEachProxy(*own, [&](btBroadphaseProxy* p) {
            ForEachProxy(*connected, [&](btBroadphaseProxy* q) {
                pairs->removeOverlappingPair(p, q, dispatcher_.get());
            });
        });
    }
    // A sleeping body would not respond to the new constraint until something else woke it.
    if (own->dynamic) own->dynamic->activate(true);
    if (connected && connected->dynamic) connected->dynamic->activate(true);
}

// Visits the body's own objects and then those of its attached triggers, which are kept with the
// colliders and not in body.objects.
template <typename F>
void BulletScene::ForEachProxy(BodyRec& body, F&& f) {
    for (auto& obj : body.objects)
        if (btBroadphaseProxy* p = obj->object->getBroadphaseHandle()) f(p);
    for (ColliderRec* c : body.colliders)
        if (c->ownObject)
            if (btBroadphaseProxy* p = c->ownObject->object->getBroadphaseHandle()) f(p);
}

// Does nothing for a joint that was not built, so callers need not check. rec.own is set exactly
// while there is a constraint, which is why it is used without a test.
void BulletScene::TearDownJoint(JointRec& rec) {
    if (!rec.constraint) return;
    world_->removeConstraint(rec.constraint.get());
    rec.constraint.reset();
    std::erase(rec.own->joints, &rec);
    if (rec.connected) {
        std::erase(rec.connected->joints, &rec);
        auto drop = [](std::vector<const BodyRec*>& list, const BodyRec* other) {
            // Drops a single entry, not all equal ones, as another joint may still connect the
            // same two bodies.
            auto it = std::find(list.begin(), list.end(), other);
            if (it != list.end()) list.erase(it);
        };
        drop(rec.own->joinedTo, rec.connected);
        drop(rec.connected->joinedTo, rec.own);
        TagBody(*rec.own);
        TagBody(*rec.connected);
    }
    rec.own = nullptr;
    rec.connected = nullptr;
    jointsDirty_ = true;
}

// ---- Step ------------------------------------------------------------------------------------------

std::vector<ContactEvent> BulletScene::Step(float dt) {
    Sync();
    for (BodyRec* body : writeOrder_) {
        ApplyBodySettings(*body, dt);
        body->preStepVelocity = FromBt(body->dynamic->getLinearVelocity());
    }
    // With no substeps allowed Bullet advances by exactly dt and keeps no time of its own, so it
    // cannot drift from the caller's clock.
    world_->stepSimulation(dt, 0, dt);

    for (BodyRec* body : writeOrder_) WriteBack(*body);
    // After the write-back, since this also clears the requests: dynamic bodies were already sent
    // to their targets during the sync.
    ApplyMoveTargets();
    // A kinematic body riding on a dynamic one was carried by the write-back but not its colliders.
    stale_ = carriedBodies_;
    return CollectContacts();
}

void BulletScene::WriteBack(BodyRec& body) {
    // A sleeping body has not moved, so its transform and stamps still hold.
    if (body.written && !body.dynamic->isActive()) return;
    btTransform pose = body.dynamic->getWorldTransform() * body.offset.inverse();
    Transform& t = body.rb->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    // Read back from the transform and not taken from the pose, because passing through a parent's
    // local space rounds the values. SyncBody compares against what the transform really returns.
    body.writtenPosition = t.position();
    body.writtenRotation = t.rotation();
    body.written = true;
    body.writtenStamp.Take(t);
    for (ColliderRec* rec : body.colliders) {
        // Taken again, so the next sync does not mistake this write for a move made by someone
        // else.
        rec->stamp.Take(*rec->transform);
        if (rec->ownObject) {
            // An attached trigger is a separate Bullet object that the simulation does not carry,
            // so it has to be moved here.
            rec->geom = rec->collider->WorldGeometry();
            UpdateObjectPose(*rec->ownObject, rec->geom.center(), rec->geom.rotation());
        } else {
            // Only queries and rebuilds read the pose of a body's own shapes; they freshen it.
            rec->geomStale = true;
            geomsStale_ = true;
        }
    }
    // Its bounds still stand where the step began; the next step refreshes them, and so does the
    // first query before then (RefreshBounds).
    boundsStale_ = true;
}

void BulletScene::FreshenGeometry(ColliderRec& rec) {
    if (!rec.geomStale) return;
    rec.geom = rec.collider->WorldGeometry();
    rec.geomStale = false;
}

// Walks colliderList_, which Sync refills, so a pending sync has to come first.
void BulletScene::FreshenAllGeometry() {
    geomsStale_ = false;
    for (ColliderRec* rec : colliderList_) FreshenGeometry(*rec);
}

void BulletScene::RefreshBounds() {
    // Sleeping bodies kept their pose, so their bounds are still right and are skipped.
    boundsStale_ = false;
    for (BodyRec* body : writeOrder_)
        if (body->dynamic->isActive()) world_->updateSingleAabb(body->dynamic);
}

// Gives non-dynamic bodies the pose their colliders already have in Bullet. Requests are cleared
// for every body, so a move counts for one step.
void BulletScene::ApplyMoveTargets() {
    for (BodyRec* body : bodyList_) {
        Rigidbody& rb = *body->rb;
        if (!rb.movePosition_ && !rb.moveRotation_) continue;
        if (!body->dynamic) {
            Transform& t = rb.transform();
            t.SetPositionAndRotation(rb.movePosition_.value_or(t.position()),
                                     rb.moveRotation_.value_or(t.rotation()));
        }
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
    }
}

// Reports pairs that began to touch in this step. The manifolds are first reduced to rows, the
// rows are sorted and merged per pair, and the result is compared with the sorted list of pairs
// that touched before.
std::vector<ContactEvent> BulletScene::CollectContacts() {
    // One row per collider pair per manifold, into a buffer kept across steps; a step allocates
    // nothing here unless a pair starts touching, and only those pairs have their points copied.
    pairs_.clear();
    int manifolds = dispatcher_->getNumManifolds();
    // Predictive manifolds hold where a fast body may arrive, not where it touches; they are marked
    // by their place in the dispatcher's list, so telling them apart costs nothing per manifold.
    predictive_.assign(static_cast<size_t>(manifolds), 0);
    world_->MarkPredictive(predictive_);
    auto row = [this](ColliderRec* c0, ColliderRec* c1, bool trigger, int manifold) -> PendingPair& {
        // The lower serial always comes first, so a pair has one key whichever way Bullet lists
        // it. Serials 9 and 4 give the key (4, 9) with swap set, and points and normals are then
        // turned round as well.
        bool swap = c1->serial < c0->serial;
        PairKey key = swap ? PairKey{c1->serial, c0->serial} : PairKey{c0->serial, c1->serial};
        // Points of one pair come together within a manifold; a compound's pairs interleave rarely,
        // and a repeated row is merged after the sort.
        if (pairs_.empty() || !(pairs_.back().key == key) || pairs_.back().manifold != manifold) {
            PendingPair pair;
            pair.key = key;
            pair.a = swap ? c1 : c0;
            pair.b = swap ? c0 : c1;
            pair.swap = swap;
            pair.trigger = trigger;
            pair.manifold = manifold;
            pairs_.push_back(pair);
        }
        return pairs_.back();
    };
    for (int i = 0; i < manifolds; ++i) {
        if (predictive_[static_cast<size_t>(i)]) continue;
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        const ObjectRec* o0 = RecOf(m->getBody0());
        const ObjectRec* o1 = RecOf(m->getBody1());
        if (!o0 || !o1) continue;
        bool trigger = o0->trigger || o1->trigger;
        if (o0->colliders.size() == 1 && o1->colliders.size() == 1) {
            // The common case: the whole manifold is one collider pair, whose layers the pair rules
            // already checked.
            ColliderRec* c0 = o0->colliders[0];
            ColliderRec* c1 = o1->colliders[0];
            if (c0 == c1) continue;
            PendingPair& pair = row(c0, c1, trigger, i);
            for (int j = 0; j < n; ++j)
                pair.nearest = std::min(pair.nearest, m->getContactPoint(j).getDistance());
            continue;
        }
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderRec* c0 = o0->ColliderAt(p.m_index0);
            ColliderRec* c1 = o1->ColliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The object pair passed on the union of layers, so one collider of a compound may
            // have contacts that its own layer rules out.
            if (!matrix_.AnyCollide(LayerBit(c0->layer), LayerBit(c1->layer))) continue;
            PendingPair& pair = row(c0, c1, trigger, i);
            pair.compound = true;
            pair.nearest = std::min(pair.nearest, p.getDistance());
        }
    }
    // std::sort does not keep equal elements in order, so the original position settles ties and a
    // pair's manifolds stay in Bullet's order.
    for (size_t i = 0; i < pairs_.size(); ++i) pairs_[i].order = static_cast<int>(i);
    std::sort(pairs_.begin(), pairs_.end(), [](const PendingPair& x, const PendingPair& y) {
        return x.key < y.key || (x.key == y.key && x.order < y.order);
    });
    // Walks the sorted pairs beside the sorted pairs touching before this step.
    std::vector<ContactEvent> events;
    touchingNext_.clear();
    size_t was = 0;
    for (size_t i = 0; i < pairs_.size();) {
        // Rows first to end belong to one pair, and the nearest point over all of them decides
        // whether it touches.
        size_t first = i, end = i + 1;
        btScalar nearest = pairs_[i].nearest;
        while (end < pairs_.size() && pairs_[end].key == pairs_[i].key)
            nearest = std::min(nearest, pairs_[end++].nearest);
        i = end;
        const PendingPair& pair = pairs_[first];
        while (was < touching_.size() && touching_[was] < pair.key) ++was;
        bool wasTouching = was < touching_.size() && touching_[was] == pair.key;
        // A new pair must come within the touch distance, but one that already touches stays so
        // while it has any contact point. At a distance of 0.005 a new pair is passed over and an
        // old one kept, so tiny gaps do not report the same contact again.
        if (!wasTouching && nearest > kTouchDistance) continue;
        touchingNext_.push_back(pair.key);
        if (wasTouching) continue;
        ContactEvent e;
        // Handles instead of pointers, as a listener to an earlier event may destroy these
        // components before this one is read.
        e.a = Ref<Collider>(pair.a->collider);
        e.b = Ref<Collider>(pair.b->collider);
        e.bodyA = Ref<Rigidbody>(pair.a->body ? pair.a->body->rb : nullptr);
        e.bodyB = Ref<Rigidbody>(pair.b->body ? pair.b->body->rb : nullptr);
        e.trigger = pair.trigger;
        // Its touching points, read again from its manifolds in the order Bullet lists them.
        for (size_t k = first; k < end; ++k) {
            const PendingPair& part = pairs_[k];
            const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(part.manifold);
            const ObjectRec* o0 = RecOf(m->getBody0());
            const ObjectRec* o1 = RecOf(m->getBody1());
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > kTouchDistance) continue;
                if (part.compound) {
                    ColliderRec* c0 = o0->ColliderAt(p.m_index0);
                    ColliderRec* c1 = o1->ColliderAt(p.m_index1);
                    // A compound's manifold mixes the points of several collider pairs, so those
                    // of the others are skipped.
                    if (!(part.swap ? (c0 == part.b && c1 == part.a) : (c0 == part.a && c1 == part.b)))
                        continue;
                }
                // Bullet's normal points from body 1 toward body 0.
                ContactEvent::Point point;
                point.onA = FromBt(part.swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
                point.onB = FromBt(part.swap ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
                // Turned round when the sides were swapped, so the normal leads toward a in both
                // cases.
                point.normalTowardA = FromBt(part.swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
                e.points.push_back(point);
            }
        }
        e.velocityA = ObjectVelocity(*pair.a);
        e.velocityB = ObjectVelocity(*pair.b);
        events.push_back(std::move(e));
    }
    // Pairs that were not seen this time drop out, so they count as new when they meet again.
    // Swapping keeps both buffers for the next step.
    touching_.swap(touchingNext_);
    return events;
}

void BulletScene::ForgetPairs(uint64_t serial) {
    // Erasing keeps the rest in sorted order, which the walk in CollectContacts needs.
    std::erase_if(touching_, [serial](const PairKey& k) { return k.a == serial || k.b == serial; });
}

// A dynamic body gives its speed from before the step, as the solver has already changed the
// present one. A kinematic object gives the velocity Bullet derived from its movement, and a
// static one zero.
Vector3 BulletScene::ObjectVelocity(const ColliderRec& rec) const {
    if (rec.body && rec.body->dynamic) return rec.body->preStepVelocity;
    if (rec.object && rec.object->isRigidBody)
        return FromBt(static_cast<const btRigidBody*>(rec.object->object.get())->getLinearVelocity());
    return Vector3::zero();
}

// ---- Pair rules ------------------------------------------------------------------------------------

bool BulletScene::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    // Read from the rule bits each object carries (see Tag), so a pair test touches no records.
    int fa = a->getUserIndex(), fb = b->getUserIndex();
    if (fa < 0 || fb < 0 || !(fa & kTagged) || !(fb & kTagged)) return false;  // Bullet starts them at -1
    bool bodyA = fa & kHasBody, bodyB = fb & kHasBody;
    // Colliders of the same body, its triggers included, do not meet each other. The id is
    // compared only when both have a body, since 0 stands for none.
    if (bodyA && bodyB && a->getUserIndex3() == b->getUserIndex3()) return false;
    if (!matrix_.AnyCollide(static_cast<uint32_t>(a->getUserIndex2()),
                            static_cast<uint32_t>(b->getUserIndex2())))
        return false;
    // The records are opened only when both carry the joined bit, which also means that both have
    // a body.
    if ((fa & kJoined) && (fb & kJoined) && RecOf(a)->body->JoinedTo(RecOf(b)->body)) return false;
    // Triggers report when a rigidbody (kinematic included) is involved; collisions need a dynamic one.
    if ((fa | fb) & kTrigger) return bodyA || bodyB;
    // Two solids that cannot be pushed, such as a kinematic and a static one, form no pair.
    return (fa & kDynamic) || (fb & kDynamic);
}

// Packs what PairAllowed reads into the object's three user integers. It has to run again whenever
// the body, its joints or the layers change, or the filter works with old answers.
void BulletScene::Tag(ObjectRec& obj) {
    int flags = kTagged;
    if (obj.trigger) flags |= kTrigger;
    if (obj.kind == ObjectRec::Kind::Dynamic) flags |= kDynamic;
    if (obj.body) flags |= kHasBody;
    if (obj.body && !obj.body->joinedTo.empty()) flags |= kJoined;
    obj.object->setUserIndex(flags);
    obj.object->setUserIndex2(static_cast<int>(obj.layers));
    obj.object->setUserIndex3(obj.body ? obj.body->id : 0);
}

void BulletScene::TagBody(BodyRec& body) {
    for (auto& obj : body.objects) Tag(*obj);
    for (ColliderRec* c : body.colliders)
        if (c->ownObject) Tag(*c->ownObject);
}

bool BulletScene::NeedsCollision(const btCollisionObject* a, const btCollisionObject* b) const {
    // The pair rules were applied when the pair formed, and every change to what they read (layers,
    // the matrix, the kinematic switch, a joint) re-forms or removes the pairs, so they are not asked
    // again for every pair at every step. Only the collision objects are read here (triggers are the
    // objects without contact response): Bullet has them at hand, our records would be a cache miss.
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
        return true;
    // When both sleep, neither has moved and their contacts are as they were. A sleeping body on a
    // static collider thus costs nothing here.
    return a->isActive() || b->isActive();
}

// ---- Rigidbody state -------------------------------------------------------------------------------

BodyRec* BulletScene::DynamicBody(const Rigidbody& rb) {
    auto it = bodyIndex_.find(&rb);
    if (it == bodyIndex_.end()) return nullptr;
    if (structureDirty_ || it->second->dirty) Sync();
    return it->second->dynamic ? it->second : nullptr;
}

// Read from Bullet where there is a rigid body, since the component's own field holds only what
// was last set. Before the first build that field is the answer, because the new body will start
// from it.
Vector3 BulletScene::Velocity(const Rigidbody& rb) {
    auto it = bodyIndex_.find(&rb);
    if (it == bodyIndex_.end()) return rb.velocity_;
    const BodyRec& body = *it->second;
    if (body.dynamic) return FromBt(body.dynamic->getLinearVelocity());
    if (!body.objects.empty() && body.objects.front()->isRigidBody)
        return FromBt(
            static_cast<const btRigidBody*>(body.objects.front()->object.get())->getLinearVelocity());
    return body.built ? Vector3::zero() : rb.velocity_;
}

void BulletScene::SetVelocity(Rigidbody& rb, Vector3 v) {
    // Kept on the component too, so a body that is not in the scene yet starts with it when built.
    rb.velocity_ = v;
    if (BodyRec* body = DynamicBody(rb)) {
        body->dynamic->setLinearVelocity(ToBt(v));
        // Bullet does not move a sleeping body, whatever its velocity.
        body->dynamic->activate(true);
    }
}

Vector3 BulletScene::AngularVelocity(const Rigidbody& rb) {
    auto it = bodyIndex_.find(&rb);
    if (it == bodyIndex_.end()) return rb.angularVelocity_;
    const BodyRec& body = *it->second;
    if (body.dynamic) return FromBt(body.dynamic->getAngularVelocity());
    if (!body.objects.empty() && body.objects.front()->isRigidBody)
        return FromBt(
            static_cast<const btRigidBody*>(body.objects.front()->object.get())->getAngularVelocity());
    return body.built ? Vector3::zero() : rb.angularVelocity_;
}

void BulletScene::SetAngularVelocity(Rigidbody& rb, Vector3 w) {
    rb.angularVelocity_ = w;
    if (BodyRec* body = DynamicBody(rb)) {
        body->dynamic->setAngularVelocity(ToBt(w));
        body->dynamic->activate(true);
    }
}

Vector3 BulletScene::CenterOfMass(const Rigidbody& rb) {
    // For several colliders this is their volume-weighted centre. Without a dynamic body the
    // transform's position is given instead.
    if (BodyRec* body = DynamicBody(rb)) return FromBt(body->dynamic->getCenterOfMassPosition());
    return rb.transform().position();
}

// Forces gather until the next step and act over its duration, while impulses change the velocity
// at once. Bodies that are not dynamic are left alone.
void BulletScene::AddForce(Rigidbody& rb, Vector3 force, ForceMode mode) {
    BodyRec* body = DynamicBody(rb);
    if (!body) return;
    btRigidBody* b = body->dynamic;
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it out. For a mass of 2 a
            // VelocityChange of 3 becomes an impulse of 6 and raises the speed by 3.
            b->applyCentralForce(ToBt(force * rb.mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(ToBt(force * rb.mass_));
            break;
    }
}

void BulletScene::AddForceAtPosition(Rigidbody& rb, Vector3 force, Vector3 position, ForceMode mode) {
    BodyRec* body = DynamicBody(rb);
    if (!body) return;
    btRigidBody* b = body->dynamic;
    b->activate(true);
    // Bullet wants the lever arm from the centre of mass, not a world position. An arm of zero
    // gives a push without any turn.
    btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    btVector3 f = ToBt(massless ? force * rb.mass_ : force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        b->applyForce(f, rel);
    else
        b->applyImpulse(f, rel);
}

// ---- Queries ---------------------------------------------------------------------------------------

RaycastHit BulletScene::MakeHit(const ColliderRec& rec, Vector3 point, Vector3 normal, float distance) const {
    RaycastHit h;
    Collider& c = *rec.collider;
    GameObject& go = c.gameObject();
    h.collider = &c;
    h.gameObject = &go;
    h.rigidbody = rec.body ? rec.body->rb : nullptr;
    // The transform is that of the rigidbody when there is one, while gameObject stays the
    // collider's own, so the two may belong to different objects.
    h.transform = h.rigidbody ? &h.rigidbody->transform() : &c.transform();
    h.root = &c.transform().root().gameObject();
    h.tag = go.tag();
    h.layer = go.layer();
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    return h;
}

// Walks Bullet's bounding-volume trees front to back with an own stack. reach is shared with the
// visitor: when that shortens it after a hit, whatever lies beyond is no longer opened.
template <typename Visit>
void BulletScene::WalkRay(Vector3 origin, Vector3 dir, float& reach, Visit&& visit) {
    // A zero component gets a huge inverse, so its slab test stays finite (no 0 * inf).
    float inv[3];
    for (int i = 0; i < 3; ++i)
        inv[i] = std::fabs(dir[i]) > 1e-12f ? 1.0f / dir[i] : (dir[i] >= 0.0f ? 1e30f : -1e30f);
    auto enter = [&](const btDbvtNode* node, float& t) {
        const btVector3& lo = node->volume.Mins();
        const btVector3& hi = node->volume.Maxs();
        // Limited to the present reach, so a volume that begins behind the best hit so far counts
        // as missed.
        float tMin = 0.0f, tMax = reach;
        for (int i = 0; i < 3; ++i) {
            float t1 = (lo[i] - origin[i]) * inv[i], t2 = (hi[i] - origin[i]) * inv[i];
            if (t1 > t2) std::swap(t1, t2);
            tMin = std::max(tMin, t1);
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        }
        t = tMin;
        return true;
    };
    rayStack_.clear();
    // The broadphase keeps recently moved and settled objects in two separate trees, and both must
    // be searched.
    for (const btDbvt& set : broadphase_->m_sets) {
        float t = 0.0f;
        if (set.m_root && enter(set.m_root, t)) rayStack_.emplace_back(set.m_root, t);
    }
    while (!rayStack_.empty()) {
        auto [node, t] = rayStack_.back();
        rayStack_.pop_back();
        // The node was pushed before reach became shorter. If a hit at 3 came in since, a node
        // entered at 5 can be dropped unopened.
        if (t > reach) continue;
        if (node->isleaf()) {
            auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            if (const ObjectRec* obj = RecOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)))
                visit(*obj, reach);
            continue;
        }
        float t0 = 0.0f, t1 = 0.0f;
        bool in0 = enter(node->childs[0], t0), in1 = enter(node->childs[1], t1);
        // The nearer child goes on top, so it is searched first.
        if (in0 && in1 && t0 < t1) {
            rayStack_.emplace_back(node->childs[1], t1);
            rayStack_.emplace_back(node->childs[0], t0);
        } else {
            if (in0) rayStack_.emplace_back(node->childs[0], t0);
            if (in1) rayStack_.emplace_back(node->childs[1], t1);
        }
    }
}

namespace {

struct RayFound {
    const ColliderRec* rec;
    ColliderGeometry::RayHit hit;
};

// At equal distance the lower serial wins, so the result does not depend on the order of the tree.
bool Nearer(const RayFound& a, const RayFound& b) {
    if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
    return a.rec->serial < b.rec->serial;
}

}  // namespace

std::optional<RaycastHit> BulletScene::RaycastNearest(Vector3 origin, Vector3 direction, float maxDistance,
                                                      uint32_t mask) {
    PrepareQuery();
    float len = direction.magnitude();
    // Written as negated comparisons so that NaN is turned away too. The length is needed above
    // zero for the division below.
    if (!(len > 1e-6f) || !(maxDistance > 0.0f) || colliders_.empty()) return std::nullopt;
    Vector3 dir = direction / len;
    float reach = maxDistance;
    std::optional<RayFound> best;
    WalkRay(origin, dir, reach, [&](const ObjectRec& obj, float& limit) {
        for (const ColliderRec* rec : obj.colliders) {
            if (!LayerInMask(mask, rec->layer)) continue;
            // The test uses the engine's own geometry and not Bullet's shape, so collision margins
            // play no part in the result.
            auto hit = rec->geom.Raycast(origin, dir, limit);
            if (!hit) continue;
            RayFound f{rec, *hit};
            if (!best || Nearer(f, *best)) {
                best = f;
                // Shortens the walk: from now on only something at least this near can matter.
                limit = hit->distance;
            }
        }
    });
    if (!best) return std::nullopt;
    return MakeHit(*best->rec, best->hit.point, best->hit.normal, best->hit.distance);
}

std::vector<RaycastHit> BulletScene::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                uint32_t mask) {
    PrepareQuery();
    std::vector<RaycastHit> out;
    float len = direction.magnitude();
    if (!(len > 1e-6f) || !(maxDistance > 0.0f) || colliders_.empty()) return out;
    Vector3 dir = direction / len;
    float reach = maxDistance;
    rayFound_.clear();
    // The limit is left alone here, so every collider along the whole length is visited. They
    // arrive in tree order and are sorted afterwards.
    WalkRay(origin, dir, reach, [&](const ObjectRec& obj, float& limit) {
        for (const ColliderRec* rec : obj.colliders) {
            if (!LayerInMask(mask, rec->layer)) continue;
            if (auto hit = rec->geom.Raycast(origin, dir, limit)) rayFound_.push_back({rec, *hit});
        }
    });
    std::sort(rayFound_.begin(), rayFound_.end(), [](const auto& a, const auto& b) {
        return Nearer(RayFound{a.first, a.second}, RayFound{b.first, b.second});
    });
    out.reserve(rayFound_.size());
    for (const auto& [rec, hit] : rayFound_)
        out.push_back(MakeHit(*rec, hit.point, hit.normal, hit.distance));
    return out;
}

std::vector<RaycastHit> BulletScene::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                             Quaternion orientation, float maxDistance, uint32_t mask) {
    PrepareQuery();
    std::vector<RaycastHit> out;
    if (colliders_.empty()) return out;
    Vector3 half(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    ColliderGeometry box = ColliderGeometry::Box(center, orientation.normalized(), half);
    std::unique_ptr<btConvexShape> castShape = MakeShape(box);

    float len = direction.magnitude();
    // Without a direction there is no sweep, and the cast becomes a test of what overlaps the box
    // where it stands.
    Vector3 dir = len > 1e-6f ? direction / len : Vector3::zero();
    float reach = (len > 1e-6f && maxDistance > 0.0f) ? maxDistance : 0.0f;
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    if (reach > 0.0f) {
        // Caps the sweep where the box has left everything in the scene, because an infinite
        // distance would give a useless end pose. With bounds ending at x = 50, a box extent of 1
        // and a start at 0, the reach becomes 50 + 1 + 1 = 52.
        btVector3 grow = ToBt(box.bounds().extents) + btVector3(1, 1, 1);
        float exit = 0.0f;
        reach = RayExit(center, dir, lo - grow, hi + grow, exit) ? std::min(reach, exit) : 0.0f;
    }
    btTransform from = Pose(box);
    btTransform to = Pose(center + dir * reach, box.rotation());

    std::vector<const ObjectRec*> candidates;
    // Bounds of the turned box about the origin. The ray test adds them to each object's bounds,
    // so a thin ray finds all that the box could sweep through.
    Bounds local = ColliderGeometry::Box(Vector3::zero(), box.rotation(), half).bounds();
    if (reach > 0.0f) {
        RayCollector collector(from.getOrigin(), to.getOrigin());
        broadphase_->rayTest(from.getOrigin(), to.getOrigin(), collector, ToBt(local.min()),
                             ToBt(local.max()));
        candidates = std::move(collector.found);
    } else {
        AabbCollector collector;
        broadphase_->aabbTest(ToBt(center + local.min()), ToBt(center + local.max()), collector);
        candidates = std::move(collector.found);
    }

    struct Found {
        const ColliderRec* rec;
        float distance;
        Vector3 point, normal;
    };
    std::vector<Found> found;
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    for (const ObjectRec* obj : candidates)
        for (const ColliderRec* rec : obj->colliders) {
            if (!LayerInMask(mask, rec->layer)) continue;
            btTransform other = Pose(rec->geom);
            // Already overlapping the box where it starts: distance 0 at the point nearest its centre.
            bool overlapping = rec->geom.Contains(center) || box.Contains(rec->geom.center());
            if (!overlapping) {
                btGjkPairDetector gjk(castShape.get(), rec->shape.get(), &simplex, &epa);
                btGjkPairDetector::ClosestPointInput input;
                input.m_transformA = from;
                input.m_transformB = other;
                btPointCollector result;
                gjk.getClosestPoints(input, result, nullptr);
                // A gap of up to 1e-4 counts as overlapping, so a box resting against a collider
                // reports it at distance 0.
                overlapping = result.m_hasResult && result.m_distance <= 1e-4f;
            }
            if (overlapping) {
                // There is no surface normal to report for something already inside, so the normal
                // points back against the cast. It is zero when no direction was given.
                found.push_back({rec, 0.0f, rec->geom.ClosestPoint(center), -dir});
                continue;
            }
            if (reach <= 0.0f) continue;
            btGjkConvexCast cast(castShape.get(), rec->shape.get(), &simplex);
            btConvexCast::CastResult hit;
            // Only the box moves; the collider has the same pose at the start and the end. A
            // fraction above 1 would lie beyond the sweep.
            if (!cast.calcTimeOfImpact(from, to, other, other, hit) || hit.m_fraction > 1.0f) continue;
            Vector3 normal = FromBt(hit.m_normal).normalized();
            // The sign depends on which shape Bullet measured from, so the normal is turned to
            // face the incoming box.
            if (Vector3::Dot(normal, dir) > 0.0f) normal = -normal;
            // The fraction is of the shortened reach: 0.25 of a reach of 40 is a distance of 10.
            found.push_back({rec, hit.m_fraction * reach, FromBt(hit.m_hitPoint), normal});
        }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.rec->serial < b.rec->serial;
    });
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(MakeHit(*f.rec, f.point, f.normal, f.distance));
    return out;
}

std::vector<Collider*> BulletScene::OverlapSphere(Vector3 center, float radius, uint32_t mask) {
    PrepareQuery();
    std::vector<Collider*> out;
    // Turns away negative and NaN radii. A radius of 0 is allowed and tests a single point.
    if (!(radius >= 0.0f) || colliders_.empty()) return out;
    AabbCollector collector;
    btVector3 r(radius, radius, radius);
    // The cube around the sphere only picks candidates; its corners reach further than the sphere,
    // so each collider is tested exactly below.
    broadphase_->aabbTest(ToBt(center) - r, ToBt(center) + r, collector);
    std::vector<const ColliderRec*> found;
    for (const ObjectRec* obj : collector.found)
        for (const ColliderRec* rec : obj->colliders)
            if (LayerInMask(mask, rec->layer) && rec->geom.OverlapsSphere(center, radius))
                found.push_back(rec);
    std::sort(found.begin(), found.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->serial < b->serial; });
    // unique removes only neighbours, so it needs the sort by serial before it. The result then
    // has a fixed order with each collider once.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    out.reserve(found.size());
    for (const ColliderRec* rec : found) out.push_back(rec->collider);
    return out;
}

}  // namespace engine
