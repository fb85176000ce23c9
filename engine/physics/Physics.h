#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsQueries.h"

namespace engine {

class PhysicsWorld;

// Scene queries for game code. They go to the current runtime's PhysicsWorld unless SetQueries (or a
// ScopedPhysicsQueries) put a stand-in such as ScriptedPhysics in its place. Masks are built with
// LayerBit; by default every layer counts.
class Physics {
  public:
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                             float maxDistance = Mathf::Infinity,
                                             uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = kAllLayers);
    static std::optional<RaycastHit> Linecast(Vector3 start, Vector3 end, uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                              Quaternion orientation = Quaternion::identity(),
                                              float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = kAllLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius,
                                                uint32_t layerMask = kAllLayers);

    // Brings the physics world up to date with every transform now, so the next queries see objects
    // moved since it last synced (see PhysicsWorld.h). Stand-ins are not involved.
    static void SyncTransforms();

    // Routes the queries to `queries`; nullptr restores the physics world.
    static void SetQueries(PhysicsQueries* queries);
    static PhysicsQueries* QueriesOverride();
    static PhysicsQueries& Queries();

  private:
    friend class PhysicsWorld;
    // A physics world going away drops out of the lookup cache.
    static void Forget(const PhysicsWorld& world);
};

}  // namespace engine
