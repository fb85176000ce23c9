#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"

namespace engine {

class Transform;
class World;

// A named object in the world: active flag, tag, layer (0-31), a transform
// (always its first component) and further components.
class GameObject : public Object {
  public:
    // New object at the root of the current world (or under parent).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // First active object of that name (a path "A/B" walks down from a root).
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);
    // Bumped by every set_layer anywhere: a cache of layers stands while it does not move.
    static uint64_t layerChangeCount() { return layerChangeCount_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Survives scene changes (root objects only, like the engine it stands for).
    bool persistent() const { return persistent_; }
    // Destroy() was called and takes effect at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AddComponent(std::move(owned));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->pendingDestroy_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSelfAndDescendants(includeInactive, [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSelfAndDescendants(includeInactive, [&](GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a named message to every component that handles it; returns how many did.
    int SendMessage(std::string_view message, const MessageArg& arg = {});
    // Application pause and focus reach every component of the object.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

    // Depth-first over this object and its descendants in sibling order; the
    // visitor returns false to stop. Inactive subtrees are skipped unless asked.
    template <typename F>
    bool VisitSelfAndDescendants(bool includeInactive, F&& visit) const;

  private:
    // The component as a T, or nullptr. A final T is told by its exact type, far cheaper than a
    // dynamic_cast, which matters to the lookups the interface walk makes for every shown object.
    template <typename T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    friend class World;
    friend class Transform;
    friend class Component;
    GameObject(World& world, std::string name);
    // Handles of the components present now, for walks that run hooks (a hook
    // may add or destroy components).
    std::vector<Ref<Component>> ComponentHandles() const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    inline static uint64_t layerChangeCount_ = 0;  // the engine runs on one thread
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object or component at the end of the frame, or after `delay`
// seconds of scaled time.
void Destroy(Object* object, float delay = 0.0f);
template <typename T>
void Destroy(const Ref<T>& ref, float delay = 0.0f) {
    Destroy(static_cast<Object*>(ref.Get()), delay);
}
// Marks a root object to survive scene changes.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine

#include "engine/object/Transform.h"

namespace engine {

template <typename F>
bool GameObject::VisitSelfAndDescendants(bool includeInactive, F&& visit) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visit(const_cast<GameObject&>(*this))) return false;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (!transform_->GetChild(i).gameObject().VisitSelfAndDescendants(includeInactive, visit))
            return false;
    return true;
}

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
