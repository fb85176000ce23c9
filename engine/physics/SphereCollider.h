#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Sphere around `center` (local space); the radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
  public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 c);
    float radius() const { return radius_; }
    void set_radius(float r);

    ColliderGeometry WorldGeometry() const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
