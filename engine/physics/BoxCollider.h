#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Box of `size` around `center`, both in the object's local space.
class BoxCollider final : public Collider {
  public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 c);
    Vector3 size() const { return size_; }
    void set_size(Vector3 s);

    ColliderGeometry WorldGeometry() const override;

  private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
