/*
 * Stores the swing axis and the three angular limits of a cone-twist joint and reports each change
 * to the base joint. A new swing axis goes through FrameChanged because it turns the joint frame,
 * while a new limit goes through LimitsChanged and leaves the frame alone. Limits are clamped
 * before they are stored, so the getters return the clamped angle.
 */
#include "engine/physics/ConeTwistJoint.h"

#include <algorithm>

#include "engine/physics/PhysicsFields.h"

namespace engine {

namespace {

// Bullet's cone needs a positive opening; a half turn is as wide as a cone gets.
float ConeLimit(float degrees) {
    // An angle of 270 is stored as 180.
    return std::clamp(degrees, 0.0f, 180.0f);
}

}  // namespace

void ConeTwistJoint::set_swingAxis(Vector3 axis) {
    swingAxis_ = axis;
    FrameChanged();
}

Vector3 ConeTwistJoint::frameSecondAxis() const {
    // z = swingAxis and x = axis, so y = z × x.
    return Vector3::Cross(swingAxis_, axis());
}

void ConeTwistJoint::set_twistLimit(float degrees) {
    twistLimit_ = ConeLimit(degrees);
    LimitsChanged();
}

void ConeTwistJoint::set_swing1Limit(float degrees) {
    swing1Limit_ = ConeLimit(degrees);
    LimitsChanged();
}

void ConeTwistJoint::set_swing2Limit(float degrees) {
    swing2Limit_ = ConeLimit(degrees);
    LimitsChanged();
}

}  // namespace engine

using engine::ConeTwistJoint;
using engine::Joint;
using engine::Rigidbody;
using engine::physics_fields::Property;
using engine::physics_fields::Reference;
// The fields are bound to setters rather than to the members, so values written through them get
// the same clamping and change notices as calls from code.
GRIMHOLD_COMPONENT(ConeTwistJoint, "ConeTwistJoint",
                   t.Custom("connectedBody", Reference<ConeTwistJoint, Rigidbody>(&Joint::set_connectedBody))
                       .Custom("anchor", Property<ConeTwistJoint>(&Joint::anchor, &Joint::set_anchor))
                       .Custom("axis", Property<ConeTwistJoint>(&Joint::axis, &Joint::set_axis))
                       .Custom("swingAxis", Property<ConeTwistJoint>(&ConeTwistJoint::swingAxis,
                                                                     &ConeTwistJoint::set_swingAxis))
                       .Custom("twistLimit", Property<ConeTwistJoint>(&ConeTwistJoint::twistLimit,
                                                                      &ConeTwistJoint::set_twistLimit))
                       .Custom("swing1Limit", Property<ConeTwistJoint>(&ConeTwistJoint::swing1Limit,
                                                                       &ConeTwistJoint::set_swing1Limit))
                       .Custom("swing2Limit", Property<ConeTwistJoint>(&ConeTwistJoint::swing2Limit,
                                                                       &ConeTwistJoint::set_swing2Limit)))
