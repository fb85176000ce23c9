/*
 * Registers a joint with the physics world from OnEnable until OnDisable or destruction. Setters
 * store the value before they notify the world, and just store it while the joint is unregistered.
 */
#include "engine/physics/Joint.h"

#include "engine/object/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Joint::~Joint() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::set_connectedBody(Rigidbody* body) {
    // The flag is compared as well: once a connected body is gone, Get() gives null but the flag
    // stays true, so setting null then still turns this into a joint to the world.
    if (connectedBody_.Get() == body && hasConnectedBody_ == (body != nullptr)) return;
    connectedBody_ = Ref<Rigidbody>(body);
    hasConnectedBody_ = body != nullptr;
    FrameChanged();
}

void Joint::set_anchor(Vector3 anchor) {
    anchor_ = anchor;
    FrameChanged();
}

void Joint::set_axis(Vector3 axis) {
    axis_ = axis;
    FrameChanged();
}

void Joint::OnEnable() {
    world_ = &Runtime::Current().Service<PhysicsWorld>();
    world_->AddJoint(*this);
}

void Joint::OnDisable() {
    if (!world_) return;
    world_->RemoveJoint(*this);
    world_ = nullptr;
}

void Joint::LimitsChanged() {
    if (world_) world_->JointChanged(*this, false);
}

void Joint::FrameChanged() {
    if (world_) world_->JointChanged(*this, true);
}

}  // namespace engine
