#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// The scene queries game code asks through `Physics`. The physics world answers them; a scripted fake
// stands in for it in unit tests of game logic. Masks are built with LayerBit; casts hit triggers.
class PhysicsQueries {
  public:
    virtual ~PhysicsQueries() = default;

    // Nearest hit along the ray; a collider containing the origin is ignored.
    virtual std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                              uint32_t layerMask) = 0;
    // Every collider along the ray, one hit each, nearest first.
    virtual std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                               uint32_t layerMask) = 0;
    // Nearest hit on the segment from start to end.
    virtual std::optional<RaycastHit> Linecast(Vector3 start, Vector3 end, uint32_t layerMask) = 0;
    // Every collider the swept box touches, nearest first; colliders already overlapping the box at the
    // start are included at distance 0.
    virtual std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                               Quaternion orientation, float maxDistance,
                                               uint32_t layerMask) = 0;
    // Colliders touching or inside the sphere, in creation order.
    virtual std::vector<Collider*> OverlapSphere(Vector3 position, float radius, uint32_t layerMask) = 0;
};

}  // namespace engine
