/*
 * Stores the second axis and the limits of a joint, reports each change to the base class, and
 * registers the template fields. The axis setter calls FrameChanged, which has the rest pose taken
 * again; the limit setters call LimitsChanged, which keeps it. Loaded template values go through
 * the same setters.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsFields.h"

namespace engine {

void ConfigurableJoint::set_secondaryAxis(Vector3 axis) {
    secondaryAxis_ = axis;
    FrameChanged();
}

// Lower and upper are not put in order here, because a lower limit above the upper one has a
// meaning of its own: x from 1 to -1 leaves x free.
void ConfigurableJoint::set_linearLowerLimit(Vector3 limit) {
    linearLower_ = limit;
    LimitsChanged();
}

void ConfigurableJoint::set_linearUpperLimit(Vector3 limit) {
    linearUpper_ = limit;
    LimitsChanged();
}

void ConfigurableJoint::set_angularLowerLimit(Vector3 degrees) {
    angularLower_ = degrees;
    LimitsChanged();
}

void ConfigurableJoint::set_angularUpperLimit(Vector3 degrees) {
    angularUpper_ = degrees;
    LimitsChanged();
}

}  // namespace engine

using engine::ConfigurableJoint;
using engine::Joint;
using engine::Rigidbody;
using engine::physics_fields::Property;
using engine::physics_fields::Reference;
using CJ = engine::ConfigurableJoint;
// connectedBody is set later, once the whole template exists; the other fields are set as they are
// read.
GRIMHOLD_COMPONENT(
    ConfigurableJoint, "ConfigurableJoint",
    t.Custom("connectedBody", Reference<CJ, Rigidbody>(&Joint::set_connectedBody))
        .Custom("anchor", Property<CJ>(&Joint::anchor, &Joint::set_anchor))
        .Custom("axis", Property<CJ>(&Joint::axis, &Joint::set_axis))
        .Custom("secondaryAxis", Property<CJ>(&CJ::secondaryAxis, &CJ::set_secondaryAxis))
        .Custom("linearLowerLimit", Property<CJ>(&CJ::linearLowerLimit, &CJ::set_linearLowerLimit))
        .Custom("linearUpperLimit", Property<CJ>(&CJ::linearUpperLimit, &CJ::set_linearUpperLimit))
        .Custom("angularLowerLimit", Property<CJ>(&CJ::angularLowerLimit, &CJ::set_angularLowerLimit))
        .Custom("angularUpperLimit", Property<CJ>(&CJ::angularUpperLimit, &CJ::set_angularUpperLimit)))
