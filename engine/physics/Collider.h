#pragma once

#include <string>

#include "engine/math/Bounds.h"
#include "engine/object/Component.h"
#include "engine/physics/ColliderGeometry.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the box, sphere and capsule colliders. A collider takes part in physics and queries while it
// is enabled and its object is active. It belongs to the nearest rigidbody up its hierarchy; without
// one it is static. Tag and layer are its object's.
class Collider : public Component {
  public:
    ~Collider() override;

    // A trigger reports OnTriggerEnter instead of colliding; casts still hit it.
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool on);

    const std::string& tag() const;
    int layer() const;
    // Nearest enabled rigidbody on this object or an ancestor, or nullptr.
    Rigidbody* attachedRigidbody() const;
    // World-space bounding box of the shape as the transform stands now.
    Bounds bounds() const { return WorldGeometry().bounds(); }

    // The shape in world space from the current transform (scale applied).
    virtual ColliderGeometry WorldGeometry() const = 0;

  protected:
    void OnEnable() final;
    void OnDisable() final;
    // Subclasses call this when a dimension changes.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    bool isTrigger_ = false;
};

}  // namespace engine
