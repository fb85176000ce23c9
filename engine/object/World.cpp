#include "engine/object/World.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/time/Routine.h"

namespace engine {

World::World() : routines_(std::make_unique<RoutineScheduler>()) {}

World::~World() { DestroyEverything(); }

World& World::Current() { return Runtime::Current().world(); }

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* go = owned.get();
    objects_.emplace(go, std::move(owned));
    auto transform = std::make_unique<Transform>();
    go->transform_ = transform.get();
    roots_.push_back(go->transform_);
    go->AddComponent(std::move(transform));
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

void World::RegisterComponent(Component* c) {
    c->createdFrame_ = time_.frameCount;
    components_.push_back(c->Id());
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    std::vector<ObjectId> pending;
    pending.swap(pendingAwake_);
    for (ObjectId id : pending)
        if (auto* c = static_cast<Component*>(Object::Resolve(id)))
            if (c->owner_->activeInHierarchy_) WakeAndEnable(*c);
}

void World::WakeAndEnable(Component& c) {
    if (c.destroyed_ || c.pendingDestroy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabled_ && !c.enabledHookOn_ && c.owner_->activeInHierarchy_ && !c.destroyed_) {
        c.enabledHookOn_ = true;
        c.OnEnable();
    }
}

void World::ComponentAdded(Component& c) {
    RegisterComponent(&c);
    if (constructionDepth_ > 0) {
        pendingAwake_.push_back(c.Id());
        return;
    }
    if (c.owner_->activeInHierarchy_) WakeAndEnable(c);
}

void World::UpdateActive(GameObject& go) {
    Transform* parent = go.transform_->parent_;
    bool active = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active != go.activeInHierarchy_) {
        go.activeInHierarchy_ = active;
        if (constructionDepth_ == 0 || !active) {
            for (size_t i = 0; i < go.components_.size(); ++i) {
                Component& c = *go.components_[i];
                if (active) {
                    WakeAndEnable(c);
                } else {
                    routines_->StopAll(c);
                    if (c.enabledHookOn_) {
                        c.enabledHookOn_ = false;
                        c.OnDisable();
                    }
                }
            }
        }
    }
    for (Transform* child : std::vector<Transform*>(go.transform_->children_)) UpdateActive(child->gameObject());
}

void World::Step(float dt) {
    inFrame_ = true;
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;

    RunFixedSteps(time_.deltaTime);
    ForEachSystem([&](FrameSystem& s) { s.BeginFrame(time_.deltaTime); });
    RunStarts();
    RunUpdates();
    routines_->Tick();
    ForEachSystem([&](FrameSystem& s) { s.AfterUpdate(time_.deltaTime); });
    ForEachSystem([&](FrameSystem& s) { s.Navigation(time_.deltaTime); });
    ForEachSystem([&](FrameSystem& s) { s.Animation(time_.deltaTime); });
    RunLateUpdates();
    ForEachSystem([&](FrameSystem& s) { s.EndFrame(time_.deltaTime); });
    RunTimedDestroys();
    FlushDestroys();
    if (componentsDirty_) CompactComponents();
    ForEachSystem([&](FrameSystem& s) { s.Present(); });
    inFrame_ = false;
}

template <typename F>
void World::ForEachSystem(F&& f) {
    // A system may add or remove systems while it runs.
    std::vector<FrameSystem*> snapshot = systems_;
    for (FrameSystem* s : snapshot)
        if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) f(*s);
}

bool World::Eligible(const Component& c, bool needStarted) const {
    if (c.pendingDestroy_ || c.destroyed_ || !c.enabled_ || !c.owner_->activeInHierarchy_) return false;
    if (c.createdFrame_ == time_.frameCount && inFrame_) return false;
    return !needStarted || c.started_;
}

void World::RunFixedSteps(float scaledDt) {
    time_.fixedAccumulator += scaledDt;
    const double step = time_.fixedDeltaTime;
    if (step <= 0) return;
    while (time_.fixedAccumulator + 1e-9 >= step) {
        time_.fixedAccumulator -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        size_t count = components_.size();
        for (size_t i = 0; i < count; ++i) {
            auto* c = static_cast<Component*>(Object::Resolve(components_[i]));
            if (c && Eligible(*c, true)) c->FixedUpdate();
        }
        ForEachSystem([&](FrameSystem& s) { s.FixedStep(static_cast<float>(step)); });
        time_.inFixedStep = false;
    }
}

void World::RunStarts() {
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(components_[i]));
        if (c && !c->started_ && Eligible(*c, false)) {
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunUpdates() {
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(components_[i]));
        if (c && Eligible(*c, true)) c->Update();
    }
}

void World::RunLateUpdates() {
    size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(components_[i]));
        if (c && Eligible(*c, true)) c->LateUpdate();
    }
}

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        timedDestroy_.push_back(Timed{object->Id(), time_.time + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->pendingDestroy_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Warning("a transform cannot be destroyed on its own; destroy its object");
            return;
        }
        c->pendingDestroy_ = true;
    }
    pendingDestroy_.push_back(object->Id());
}

void World::RunTimedDestroys() {
    if (timedDestroy_.empty()) return;
    std::vector<Timed> due;
    auto split = std::stable_partition(timedDestroy_.begin(), timedDestroy_.end(),
                                       [&](const Timed& t) { return t.dueTime > time_.time; });
    due.assign(split, timedDestroy_.end());
    timedDestroy_.erase(split, timedDestroy_.end());
    for (const Timed& t : due) Destroy(Object::Resolve(t.id));
}

void World::FlushDestroys() {
    // OnDestroy may destroy further objects; those go in the same flush.
    while (!pendingDestroy_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(pendingDestroy_);
        for (ObjectId id : batch) {
            Object* o = Object::Resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
}

void World::RunDestroyHooks(GameObject& go) {
    for (auto& c : go.components_) {
        routines_->StopAll(*c);
        if (c->enabledHookOn_) {
            c->enabledHookOn_ = false;
            c->OnDisable();
        }
    }
    for (auto& c : go.components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    }
    for (Transform* child : std::vector<Transform*>(go.transform_->children_)) RunDestroyHooks(child->gameObject());
}

void World::ReleaseTree(GameObject* go) {
    for (Transform* child : std::vector<Transform*>(go->transform_->children_)) ReleaseTree(&child->gameObject());
    objects_.erase(go);
}

void World::DestroyNow(GameObject* go) {
    go->destroyPending_ = true;
    RunDestroyHooks(*go);
    // Detach from the hierarchy, then free the whole subtree.
    Transform* t = go->transform_;
    auto& siblings = t->SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->parent_ = nullptr;
    ReleaseTree(go);
    componentsDirty_ = true;
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->owner_;
    routines_->StopAll(*c);
    if (c->enabledHookOn_) {
        c->enabledHookOn_ = false;
        c->OnDisable();
    }
    if (!c->destroyed_) {
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
    }
    auto& list = go->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
    componentsDirty_ = true;
}

void World::CompactComponents() {
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](ObjectId id) { return Object::Resolve(id) == nullptr; }),
                      components_.end());
    componentsDirty_ = false;
}

void World::DestroySceneObjects() {
    ForEachSystem([](FrameSystem& s) { s.SceneUnloading(); });
    for (Transform* root : std::vector<Transform*>(roots_)) {
        GameObject& go = root->gameObject();
        if (!go.persistent_) DestroyNow(&go);
    }
    FlushDestroys();
    CompactComponents();
}

void World::DestroyEverything() {
    for (Transform* root : std::vector<Transform*>(roots_)) DestroyNow(&root->gameObject());
    pendingDestroy_.clear();
    timedDestroy_.clear();
    components_.clear();
}

void World::MarkPersistent(GameObject* go) {
    if (!go) return;
    if (go->transform_->parent_) {
        Log::Warning("only root objects can be kept across scene changes: " + go->name());
        return;
    }
    go->persistent_ = true;
}

namespace {

GameObject* FindIn(Transform& t, std::string_view name) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.destroyPending()) return nullptr;
    if (go.name() == name) return &go;
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* found = FindIn(t.GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

GameObject* World::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        std::string_view path = name;
        if (path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (Transform* root : roots_) {
            if (root->gameObject().name() != rootName) continue;
            Transform* t = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy() && !t->gameObject().destroyPending()) return &t->gameObject();
        }
        return nullptr;
    }
    for (Transform* root : roots_)
        if (GameObject* found = FindIn(*root, name)) return found;
    return nullptr;
}

std::vector<GameObject*> World::FindAllActive(const std::function<bool(const GameObject&)>& match) const {
    std::vector<GameObject*> out;
    for (Transform* root : roots_)
        root->gameObject().VisitSelfAndDescendants(false, [&](GameObject& go) {
            if (!go.destroyPending() && match(go)) out.push_back(&go);
            return true;
        });
    return out;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    return FindAllActive([&](const GameObject& go) { return go.CompareTag(tag); });
}

std::vector<GameObject*> World::FindAll(std::string_view name) const {
    return FindAllActive([&](const GameObject& go) { return go.name() == name; });
}

void World::AddSystem(FrameSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system,
                               [](FrameSystem* a, FrameSystem* b) { return a->Order() < b->Order(); });
    systems_.insert(at, system);
}

void World::RemoveSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void World::SendApplicationPause(bool paused) {
    for (Transform* root : std::vector<Transform*>(roots_))
        root->gameObject().VisitSelfAndDescendants(true, [&](GameObject& go) {
            go.BroadcastApplicationPause(paused);
            return true;
        });
}

void World::SendApplicationFocus(bool focused) {
    for (Transform* root : std::vector<Transform*>(roots_))
        root->gameObject().VisitSelfAndDescendants(true, [&](GameObject& go) {
            go.BroadcastApplicationFocus(focused);
            return true;
        });
}

}  // namespace engine
