/*
 * Forwards each static query to the object Queries() picks: the override if one is set, otherwise
 * the current runtime's physics world. That world is cached together with its runtime, and
 * PhysicsWorld's destructor calls Forget to drop it. The override and the cache are statics shared
 * by all callers.
 */
#include "engine/physics/Physics.h"

#include "engine/object/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A function-local static is initialised on first use, so this works even when called while other
// files' statics are being set up.
PhysicsQueries*& Override() {
    static PhysicsQueries* queries = nullptr;
    return queries;
}

// The current runtime's physics world, looked up once rather than for every ray of a volley. The
// world clears the entry when it goes, so a later runtime at the same address never meets a stale one.
struct CachedWorld {
    const Runtime* runtime = nullptr;
    PhysicsWorld* world = nullptr;
};
CachedWorld& Cache() {
    static CachedWorld cache;
    return cache;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           uint32_t layerMask) {
    return Queries().Raycast(origin, direction, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            uint32_t layerMask) {
    return Queries().RaycastAll(origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Linecast(Vector3 start, Vector3 end, uint32_t layerMask) {
    return Queries().Linecast(start, end, layerMask);
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, uint32_t layerMask) {
    return Queries().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, uint32_t layerMask) {
    return Queries().OverlapSphere(position, radius, layerMask);
}

void Physics::SyncTransforms() {
    Runtime::Current().Service<PhysicsWorld>().SyncTransforms();
}

// Only the pointer is kept, so `queries` must stay alive until it is replaced or reset with
// nullptr.
void Physics::SetQueries(PhysicsQueries* queries) {
    Override() = queries;
}

PhysicsQueries* Physics::QueriesOverride() {
    return Override();
}

PhysicsQueries& Physics::Queries() {
    if (PhysicsQueries* q = Override()) return *q;
    Runtime& rt = Runtime::Current();
    CachedWorld& cache = Cache();
    // Comparing the runtime makes a change of current runtime fetch the new world. An entry
    // emptied by Forget has a null world and is fetched again too.
    if (cache.runtime != &rt || !cache.world) cache = {&rt, &rt.Service<PhysicsWorld>()};
    return *cache.world;
}

void Physics::Forget(const PhysicsWorld& world) {
    // Another runtime's world may be the one going away; the cached entry is then still good and
    // stays.
    if (Cache().world == &world) Cache() = {};
}

}  // namespace engine
