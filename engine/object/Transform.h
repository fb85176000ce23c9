#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of an object, and its place in the hierarchy.
// Children are kept in sibling order; the last sibling is drawn in front.
class Transform : public Component {
  public:
    std::string_view TypeName() const override { return "Transform"; }

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    void set_localPosition(const Vector3& p) {
        localPosition_ = p;
        Changed();
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void set_localRotation(const Quaternion& q) {
        localRotation_ = q;
        Changed();
    }
    const Vector3& localScale() const { return localScale_; }
    void set_localScale(const Vector3& s) {
        localScale_ = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(const Vector3& e) { set_localRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 position() const;
    void set_position(const Vector3& p);
    Quaternion rotation() const;
    void set_rotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(const Vector3& e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& euler, Space space = Space::Self);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(index); }
    // Direct child by name, or a path "a/b/c" below this one; inactive ones count.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Change tracking, for caches of world poses (the physics scene): every change of a local pose or
    // the parent stamps the transform with a count no other change had, so an equal stamp means an
    // untouched transform.
    uint64_t lastChange() const { return lastChange_; }
    // Bumped by every change of any transform's parent: depths below stand while it does not move.
    static uint64_t parentChangeCount() { return parentChangeCount_; }

  private:
    friend class World;
    friend class GameObject;
    std::vector<Transform*>& SiblingList() const;
    // Handles of the children present now, for walks that run hooks.
    std::vector<Ref<Transform>> ChildHandles() const;
    void Changed() { lastChange_ = ++changeCount_; }

    // The engine runs on one thread.
    inline static uint64_t changeCount_ = 0;
    inline static uint64_t parentChangeCount_ = 0;
    uint64_t lastChange_ = ++changeCount_;  // a new transform (perhaps at a freed one's address) is a change

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
