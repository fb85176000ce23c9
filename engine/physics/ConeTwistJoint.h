#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// A ball joint with a cone: the connected body turns about the anchor, its twist about `axis` kept
// within ±twistLimit and its swing away from `axis` within swing1Limit (turning about `swingAxis`)
// and swing2Limit (about the third axis). Angles in degrees; the usual joint of a ragdoll's limbs.
class ConeTwistJoint final : public Joint {
  public:
    std::string_view TypeName() const override { return "ConeTwistJoint"; }
    Kind kind() const override { return Kind::ConeTwist; }

    // Joint frame: x = axis, z = swingAxis (made square to the axis), y completes it.
    Vector3 swingAxis() const { return swingAxis_; }
    void set_swingAxis(Vector3 axis);
    Vector3 frameSecondAxis() const override;

    float twistLimit() const { return twistLimit_; }
    void set_twistLimit(float degrees);
    float swing1Limit() const { return swing1Limit_; }
    void set_swing1Limit(float degrees);
    float swing2Limit() const { return swing2Limit_; }
    void set_swing2Limit(float degrees);

  private:
    Vector3 swingAxis_{0, 0, 1};
    float twistLimit_ = 20.0f;
    float swing1Limit_ = 45.0f;
    float swing2Limit_ = 45.0f;
};

}  // namespace engine
