#pragma once

#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

class NavWorld;

// Something agents keep clear of: a box (center, size) or an upright capsule
// (center, radius, height) in its object's transform. Template fields
// "shape" ("Box" or "Capsule"), "center", "size", "radius", "height", "carving".
//
// A carving obstacle is cut out of the navigation mesh, so paths go round it.
// Enabling, disabling or moving one rebuilds the mesh at the next navigation
// need (a full rebuild: fine for doors and props, too slow for something that
// moves every frame).
// A non-carving obstacle stays out of the mesh and is seen by agents as a
// standing circle round its centre (the box's half diagonal, or the capsule's
// radius) that they steer round and are pushed out of; it follows its
// transform every frame, so it suits standing actors and small props, not walls.
class NavMeshObstacle : public Component {
  public:
    enum class Shape { Capsule, Box };

    Shape shape = Shape::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // capsule
    float height = 2.0f;    // capsule
    bool carving = false;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class NavWorld;
    NavWorld* nav_ = nullptr;
};

}  // namespace engine
