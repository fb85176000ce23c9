#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// A joint with a limit on each of its six degrees of freedom, measured in the joint frame (x = axis,
// y = secondaryAxis made square to it, z completes it): the connected anchor's offset along each axis
// (metres) and the turn about each axis (degrees, taken in the order x, then y, then z). Per axis a
// lower limit equal to the upper one locks it, a lower one below the upper allows that range, and a
// lower one above the upper leaves the axis free. By default everything is locked (a fixed joint).
// The turn about y must stay within ±90 degrees.
class ConfigurableJoint final : public Joint {
  public:
    std::string_view TypeName() const override { return "ConfigurableJoint"; }
    Kind kind() const override { return Kind::Configurable; }

    Vector3 secondaryAxis() const { return secondaryAxis_; }
    void set_secondaryAxis(Vector3 axis);
    Vector3 frameSecondAxis() const override { return secondaryAxis_; }

    Vector3 linearLowerLimit() const { return linearLower_; }
    void set_linearLowerLimit(Vector3 limit);
    Vector3 linearUpperLimit() const { return linearUpper_; }
    void set_linearUpperLimit(Vector3 limit);
    Vector3 angularLowerLimit() const { return angularLower_; }
    void set_angularLowerLimit(Vector3 degrees);
    Vector3 angularUpperLimit() const { return angularUpper_; }
    void set_angularUpperLimit(Vector3 degrees);

  private:
    Vector3 secondaryAxis_{0, 1, 0};
    Vector3 linearLower_, linearUpper_;
    Vector3 angularLower_, angularUpper_;
};

}  // namespace engine
