#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;
class Collider;
class Routine;
class RoutineHandle;

// Argument of a named message: none, an integer, a float or a text.
using MessageArg = std::variant<std::monostate, int, float, std::string>;

// The per-frame hooks, as bits of a mask: each has its own pass in the frame.
enum FrameHook : uint8_t {
    kFixedUpdateHook = 1u << 0,
    kUpdateHook = 1u << 1,
    kLateUpdateHook = 1u << 2,
};

// Behaviour attached to a game object. Hooks run in this order: Awake (when the
// object is first active after the component is added), OnEnable, Start (before
// its first Update, never in the frame it was created), Update, LateUpdate,
// FixedUpdate, OnDisable, OnDestroy.
//
// A component takes part only in the frame passes whose hook its class overrides.
// The base class's Update, LateUpdate and FixedUpdate are private, so no subclass
// can call them: when one of them runs, the world knows the hook is not
// overridden and leaves the component out of that pass from then on.
class Component : public Object {
  public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;

    // Behaviour switch; hooks run only while enabled and the object is active.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool isActiveAndEnabled() const;

    // Named messages ("Button_Up_Event", clip events). Return true when handled.
    virtual bool OnMessage(std::string_view /*message*/, const MessageArg& /*arg*/) { return false; }

    // Timed routines owned by this component: they stop when its object is
    // destroyed or deactivated, or when stopped by handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    template <typename T>
    T* GetComponent() const;

    // Type name under which the component is registered for templates (empty if
    // none). The registry records it, so a type does not repeat its name here.
    virtual std::string_view TypeName() const;
    // Called by the registry once per registered type.
    static void RegisterTypeName(std::type_index type, std::string name);

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}

  private:
    friend class GameObject;
    friend class World;

    // Overrides may be declared at any access level; see the class comment.
    virtual void Update() { LeavePass(kUpdateHook); }
    virtual void LateUpdate() { LeavePass(kLateUpdateHook); }
    virtual void FixedUpdate() { LeavePass(kFixedUpdateHook); }
    void LeavePass(FrameHook hook);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookOn_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;      // OnDestroy ran
    bool pendingDestroy_ = false;
    uint64_t createdFrame_ = 0;
    uint8_t hookless_ = 0;  // FrameHook bits known not to be overridden
    uint8_t listed_ = 0;    // World pass lists holding this component (World::PassBit)

  public:
    // Engine-internal dispatch (physics and the world call these).
    void InvokeCollisionEnter(const Collision& c) { OnCollisionEnter(c); }
    void InvokeTriggerEnter(Collider& c) { OnTriggerEnter(c); }
};

}  // namespace engine

// GetComponent<T> is defined in GameObject.h, which every user of components includes.
