#include "engine/physics/Physics.h"

#include "engine/object/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsQueries*& Override() {
    static PhysicsQueries* queries = nullptr;
    return queries;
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

void Physics::SetQueries(PhysicsQueries* queries) {
    Override() = queries;
}

PhysicsQueries* Physics::QueriesOverride() {
    return Override();
}

PhysicsQueries& Physics::Queries() {
    if (PhysicsQueries* q = Override()) return *q;
    return Runtime::Current().Service<PhysicsWorld>();
}

}  // namespace engine
