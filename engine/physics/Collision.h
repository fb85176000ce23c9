#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch, as seen by the receiver: the point lies on the other collider's
// surface and the normal points from the other collider toward the receiver.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
};

// What OnCollisionEnter receives. The pointers describe the other side and stay valid for the
// callback (destroys are deferred to the end of the frame).
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its rigidbody's object when it has one, else its own object
    Rigidbody* rigidbody = nullptr;    // its attached rigidbody, or nullptr for a static collider
    std::vector<ContactPoint> contacts;
    // The other's velocity minus the receiver's, at the start of the step.
    Vector3 relativeVelocity;
};

}  // namespace engine
