#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsQueries.h"

namespace engine {

// Stand-in for the physics world in unit tests of game logic: each query kind answers from its own
// queue of scripted results, first in first out, and answers "nothing" once its queue is empty.
// Every call is recorded with its arguments. Install it with ScopedPhysicsQueries or Physics::SetQueries.
class ScriptedPhysics final : public PhysicsQueries {
  public:
    enum class Query { Raycast, RaycastAll, Linecast, BoxCastAll, OverlapSphere };

    struct Call {
        Query query = Query::Raycast;
        Vector3 origin;     // ray origin, line start, box or sphere centre
        Vector3 direction;  // ray or cast direction; a line's end
        float maxDistance = 0;
        uint32_t layerMask = 0;
        Vector3 halfExtents;
        Quaternion orientation;
        float radius = 0;
    };

    // A nullopt scripts a miss, so a hit can be queued behind it.
    void QueueRaycast(std::optional<RaycastHit> hit) { raycasts_.push_back(std::move(hit)); }
    void QueueRaycastAll(std::vector<RaycastHit> hits) { raycastAlls_.push_back(std::move(hits)); }
    void QueueLinecast(std::optional<RaycastHit> hit) { linecasts_.push_back(std::move(hit)); }
    void QueueBoxCastAll(std::vector<RaycastHit> hits) { boxCasts_.push_back(std::move(hits)); }
    void QueueOverlapSphere(std::vector<Collider*> colliders) { overlaps_.push_back(std::move(colliders)); }

    const std::vector<Call>& calls() const { return calls_; }
    size_t CallCount(Query query) const;
    // Forgets queued results and recorded calls.
    void Clear();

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
    template <typename T>
    static T Next(std::deque<T>& queue) {
        if (queue.empty()) return T{};
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }

    std::deque<std::optional<RaycastHit>> raycasts_;
    std::deque<std::vector<RaycastHit>> raycastAlls_;
    std::deque<std::optional<RaycastHit>> linecasts_;
    std::deque<std::vector<RaycastHit>> boxCasts_;
    std::deque<std::vector<Collider*>> overlaps_;
    std::vector<Call> calls_;
};

}  // namespace engine
