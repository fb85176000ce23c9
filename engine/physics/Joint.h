#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class PhysicsWorld;

// Base of the joints that hold two rigidbodies together (a ragdoll's bones). A joint sits on an object
// with a Rigidbody and joins it to `connectedBody`, or to a fixed point in the world when that is empty.
//
// The joint frame is placed at `anchor` (a point in the object's local space) with its first axis along
// `axis`; the subclasses say how the other two axes are chosen. Where the connected body meets that
// frame is taken once, from the poses at the first fixed step (or query) after the joint is enabled:
// that relative pose is the joint's rest pose from then on, so a joint kept across a kinematic/dynamic
// switch pulls its bodies back toward how they stood when joined, not toward wherever an animation has
// left them. Changing the connected body, anchor or axes takes the rest pose again.
//
// A joint acts while at least one of its bodies is dynamic; between two kinematic bodies it waits,
// and it comes back by itself when a body is switched to dynamic (or rebuilt for any other reason).
// The colliders of two joined bodies never collide with each other, nor set off each other's triggers.
class Joint : public Component {
  public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void set_connectedBody(Rigidbody* body);
    // No connected body was ever given (a joint whose connected body has gone holds nothing).
    bool joinsWorld() const { return !hasConnectedBody_; }
    Vector3 anchor() const { return anchor_; }
    void set_anchor(Vector3 anchor);
    // First axis of the joint frame, in the object's local space.
    Vector3 axis() const { return axis_; }
    void set_axis(Vector3 axis);

    enum class Kind { ConeTwist, Configurable };
    virtual Kind kind() const = 0;
    // Second axis of the joint frame (local space); the third completes a right-handed frame.
    virtual Vector3 frameSecondAxis() const = 0;

  protected:
    void OnEnable() final;
    void OnDisable() final;
    // Subclasses call these when a field changes: a limit keeps the rest pose, a frame change retakes it.
    void LimitsChanged();
    void FrameChanged();

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    Ref<Rigidbody> connectedBody_;
    bool hasConnectedBody_ = false;
    Vector3 anchor_;
    Vector3 axis_{1, 0, 0};
};

}  // namespace engine
