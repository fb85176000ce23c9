/*
 * Answers physics queries from scripted results instead of a simulation. Each query first appends
 * its arguments to calls_ and then takes the front of its own queue, so a call is counted even
 * when nothing was queued. The arguments never influence the answer: a layer mask or distance that
 * would rule out a hit does not filter it.
 */
#include "engine/physics/ScriptedPhysics.h"

#include <algorithm>

namespace engine {

size_t ScriptedPhysics::CallCount(Query query) const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [query](const Call& c) { return c.query == query; }));
}

void ScriptedPhysics::Clear() {
    raycasts_.clear();
    raycastAlls_.clear();
    linecasts_.clear();
    boxCasts_.clear();
    overlaps_.clear();
    calls_.clear();
}

std::optional<RaycastHit> ScriptedPhysics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                   uint32_t layerMask) {
    // The values fill Call by position, so reordering its fields means changing each of these
    // lists.
    calls_.push_back({Query::Raycast, origin, direction, maxDistance, layerMask, {}, {}, 0});
    return Next(raycasts_);
}

std::vector<RaycastHit> ScriptedPhysics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                    uint32_t layerMask) {
    calls_.push_back({Query::RaycastAll, origin, direction, maxDistance, layerMask, {}, {}, 0});
    return Next(raycastAlls_);
}

std::optional<RaycastHit> ScriptedPhysics::Linecast(Vector3 start, Vector3 end, uint32_t layerMask) {
    // The direction slot holds the end point and maxDistance the line's length: from (0, 0, 0) to
    // (3, 0, 4) it records 5.
    calls_.push_back({Query::Linecast, start, end, Vector3::Distance(start, end), layerMask, {}, {}, 0});
    return Next(linecasts_);
}

std::vector<RaycastHit> ScriptedPhysics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                                    Quaternion orientation, float maxDistance,
                                                    uint32_t layerMask) {
    // Call's order differs from the parameters': halfExtents comes after the layer mask here.
    calls_.push_back(
        {Query::BoxCastAll, center, direction, maxDistance, layerMask, halfExtents, orientation, 0});
    return Next(boxCasts_);
}

std::vector<Collider*> ScriptedPhysics::OverlapSphere(Vector3 position, float radius, uint32_t layerMask) {
    calls_.push_back({Query::OverlapSphere, position, {}, 0, layerMask, {}, {}, radius});
    return Next(overlaps_);
}

}  // namespace engine
