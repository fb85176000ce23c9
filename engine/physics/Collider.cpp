/*
 * Ties a collider's registration in the physics world to its enabled state. OnEnable fetches the
 * world and adds the collider; OnDisable or the destructor removes it. A non-null world_ doubles
 * as the registered flag, so ShapeChanged does nothing while it is null.
 */
#include "engine/physics/Collider.h"

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::set_isTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

const std::string& Collider::tag() const {
    return gameObject().tag();
}

int Collider::layer() const {
    return gameObject().layer();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at this object, and a disabled body is skipped rather than ending it.
    for (Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    world_ = &Runtime::Current().Service<PhysicsWorld>();
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!world_) return;
    world_->RemoveCollider(*this);
    world_ = nullptr;
}

void Collider::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

}  // namespace engine
