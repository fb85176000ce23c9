/*
 * Implements the object's side of its components: it owns them, announces each new one to the
 * world and relays messages and application events to them. The static lookups and the free
 * functions go to the current world, while activation goes to the world the object was created in.
 * Relays walk a snapshot of handles inside a World::HookScope, and each handle is resolved just
 * before its call, so a component destroyed by an earlier handler reads as null.
 */
#include "engine/object/GameObject.h"

#include "engine/object/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order so the transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
    return World::Current().Find(name);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = World::Current().FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return World::Current().FindAllWithTag(tag);
}

void GameObject::set_layer(int layer) {
    // Keeps the low five bits: 32 wraps to 0 and -1 becomes 31.
    layer_ = layer & 31;
    ++layerChangeCount_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->UpdateActive(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and list entry are set before the world hears of the component, so code run from there
    // can already reach the object.
    raw->owner_ = this;
    components_.push_back(std::move(component));
    world_->ComponentAdded(*raw);
    return raw;
}

std::vector<Ref<Component>> GameObject::ComponentHandles() const {
    std::vector<Ref<Component>> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.emplace_back(c.get());
    return out;
}

int GameObject::SendMessage(std::string_view message, const MessageArg& arg) {
    World::HookScope scope(*world_);
    // Counts the components whose OnMessage returned true. Unlike the broadcasts below, this loop
    // does not filter out inactive ones.
    int handled = 0;
    // A handler may add components; only those present now receive it.
    for (const Ref<Component>& ref : ComponentHandles())
        if (Component* c = ref.Get(); c && !c->pendingDestroy_ && c->OnMessage(message, arg)) ++handled;
    return handled;
}

void GameObject::BroadcastApplicationPause(bool paused) {
    World::HookScope scope(*world_);
    for (const Ref<Component>& ref : ComponentHandles())
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void GameObject::BroadcastApplicationFocus(bool focused) {
    World::HookScope scope(*world_);
    for (const Ref<Component>& ref : ComponentHandles())
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Destroy(Object* object, float delay) {
    World::Current().Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    World::Current().MarkPersistent(object);
}

}  // namespace engine
