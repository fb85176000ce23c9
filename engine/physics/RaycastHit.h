#pragma once

#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One hit of a ray or cast. Plain data, so scripted query fakes can build hits without colliders.
// The pointers, and the tag (a view of the object's own tag, so a hit copies no text), stay valid
// until the end of the frame (destroys are deferred) unless the object's tag is changed.
struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Rigidbody* rigidbody = nullptr;    // the collider's attached rigidbody, if any
    Transform* transform = nullptr;    // the rigidbody's transform when attached, else the collider's
    GameObject* root = nullptr;        // object at the root of the collider's hierarchy
    std::string_view tag;              // the collider object's tag and layer
    int layer = 0;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    // A hit on `collider` with every object field filled in from it.
    static RaycastHit On(Collider& collider, Vector3 point, Vector3 normal, float distance);
};

}  // namespace engine
