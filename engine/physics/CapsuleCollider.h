#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Capsule around `center` along local axis `direction` (0 = X, 1 = Y, 2 = Z). `height` is the full
// length including both caps; a height below twice the radius leaves a sphere.
class CapsuleCollider final : public Collider {
  public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 c);
    float radius() const { return radius_; }
    void set_radius(float r);
    float height() const { return height_; }
    void set_height(float h);
    int direction() const { return direction_; }
    void set_direction(int axis);

    ColliderGeometry WorldGeometry() const override;

  private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
