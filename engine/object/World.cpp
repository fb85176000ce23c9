/*
 * Owns the game objects and drives them one frame at a time. SyncPasses keeps four lists (start,
 * fixed update, update, late update) matched to the components that are live, so a frame walks
 * these lists and not the hierarchy. Activation changes travel down the tree through UpdateActive,
 * which also fires the enable and disable hooks. Destroy queues ids, and FlushDestroys later runs
 * the hooks and frees the memory. Hooks may create or destroy objects, so many loops here work on
 * handles, ids or copies.
 */
#include "engine/object/World.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/time/Routine.h"

namespace engine {

World::World() : routines_(std::make_unique<RoutineScheduler>()) {}

World::~World() {
    // Runs before the members go, so the destroy hooks still find the routines, the lists and the
    // clock in place.
    DestroyEverything();
}

World& World::Current() {
    return Runtime::Current().world();
}

// The map owns the object, and the returned pointer is good until ReleaseTree erases the entry.
// Each object begins as a root with its own transform and is moved under its parent last.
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

void World::BeginConstruction() {
    ++constructionDepth_;
}

// Constructions nest: at depth 2 the first call only brings it to 1, and the outermost call wakes
// what was added meanwhile. Components on inactive objects are passed over and wake when
// UpdateActive turns their object on.
void World::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    std::vector<ObjectId> pending;
    // Taken out before the first hook runs, because an Awake may start a construction of its own
    // and add to pendingAwake_.
    pending.swap(pendingAwake_);
    for (ObjectId id : pending)
        if (auto* c = static_cast<Component*>(Object::Resolve(id)))
            if (c->owner_->activeInHierarchy_) WakeAndEnable(*c);
}

// Runs Awake once in a component's life and OnEnable once per enabled stretch. Each flag is set
// before its hook, so a hook that leads back here does not run twice.
void World::WakeAndEnable(Component& c) {
    if (c.destroyed_ || c.pendingDestroy_) return;
    HookScope scope(*this);
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Tested afresh after Awake, which may have disabled or destroyed the component or switched
    // its object off.
    if (c.enabled_ && !c.enabledHookOn_ && c.owner_->activeInHierarchy_ && !c.destroyed_) {
        c.enabledHookOn_ = true;
        c.OnEnable();
    }
}

void World::ComponentAdded(Component& c) {
    // RunStarts compares this with the current frame to hold Start back.
    c.createdFrame_ = time_.frameCount;
    SyncPasses(c);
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
        HookScope scope(*this);
        // Inside a construction, turning on runs no hooks because EndConstruction wakes the
        // pending components; turning off runs them at once.
        const bool runHooks = constructionDepth_ == 0 || !active;
        // Hooks may add or destroy components: walk the ones present now.
        for (const Ref<Component>& ref : go.ComponentHandles()) {
            Component* c = ref.Get();
            if (!c) continue;
            SyncPasses(*c);
            if (!runHooks) continue;
            if (active) {
                WakeAndEnable(*c);
            } else {
                routines_->StopAll(*c);
                if (c->enabledHookOn_) {
                    c->enabledHookOn_ = false;
                    c->OnDisable();
                }
            }
        }
    }
    for (const Ref<Transform>& child : go.transform_->ChildHandles())
        if (Transform* t = child.Get()) UpdateActive(t->gameObject());
}

// The bit in listed_ mirrors membership in the pass, so a repeated call changes nothing and a
// component is not inserted twice.
void World::SyncPass(Component& c, uint8_t bit, bool wanted, ComponentPass& pass) {
    if (wanted == ((c.listed_ & bit) != 0)) return;
    if (wanted) {
        pass.Insert(c);
        c.listed_ |= bit;
    } else {
        pass.Remove(c);
        c.listed_ &= static_cast<uint8_t>(~bit);
    }
}

// Call this after a change to any flag read here, or the passes keep a component that is no longer
// live or leave out one that is. A pending destroy on the owner is not looked at, so its
// components stay listed until the flush.
void World::SyncPasses(Component& c) {
    const bool live =
        c.owner_ && c.enabled_ && !c.pendingDestroy_ && !c.destroyed_ && c.owner_->activeInHierarchy_;
    SyncPass(c, kStartPass, live && !c.started_, starts_);
    SyncPass(c, kFixedUpdateHook, live && !(c.hookless_ & kFixedUpdateHook), fixedUpdates_);
    SyncPass(c, kUpdateHook, live && !(c.hookless_ & kUpdateHook), updates_);
    SyncPass(c, kLateUpdateHook, live && !(c.hookless_ & kLateUpdateHook), lateUpdates_);
}

size_t World::PassSize(FrameHook hook) const {
    switch (hook) {
        case kFixedUpdateHook:
            return fixedUpdates_.size();
        case kUpdateHook:
            return updates_.size();
        case kLateUpdateHook:
            return lateUpdates_.size();
    }
    return 0;
}

void World::Step(float dt) {
    if (inFrame_) {
        Log::Error("a frame was stepped from inside a frame; ignored");
        return;
    }
    inFrame_ = true;
    // Counted up before any hook runs: what is created during this frame carries its number and
    // waits for the next one to start, while what was created between frames starts now.
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, deltaTime is 0.01 while unscaledTime still gains 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;

    // Fixed steps come before Start, so a component that starts in this frame gets its first
    // FixedUpdate in a later one.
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
    ForEachSystem([&](FrameSystem& s) { s.Present(); });
    inFrame_ = false;
}

template <typename F>
void World::ForEachSystem(F&& f) {
    // A system may add or remove systems while it runs: the ones registered at
    // the start are called, unless removed before their turn. The snapshot stays
    // on the stack for the usual handful of systems, as this runs seven times a frame.
    constexpr size_t kInline = 16;
    FrameSystem* inlineCopy[kInline];
    std::vector<FrameSystem*> heapCopy;
    FrameSystem** snapshot = inlineCopy;
    const size_t count = systems_.size();
    if (count > kInline) {
        heapCopy = systems_;
        snapshot = heapCopy.data();
    } else {
        std::copy(systems_.begin(), systems_.end(), inlineCopy);
    }
    // While the version stands still the snapshot is exact and the search can be skipped.
    const uint64_t version = systemsVersion_;
    for (size_t i = 0; i < count; ++i) {
        FrameSystem* s = snapshot[i];
        if (systemsVersion_ != version && std::find(systems_.begin(), systems_.end(), s) == systems_.end())
            continue;
        f(*s);
    }
}

// Spends the saved-up time in whole steps and carries the rest over: with 0.05 in the accumulator
// and a step of 0.02 it runs two steps and keeps 0.01. A step of zero or less is turned away, as
// it would never use the time up.
void World::RunFixedSteps(float scaledDt) {
    time_.fixedAccumulator += scaledDt;
    const double step = time_.fixedDeltaTime;
    if (step <= 0) return;
    // The small allowance lets a sum that rounding left just short of a full step count as one.
    while (time_.fixedAccumulator + 1e-9 >= step) {
        time_.fixedAccumulator -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        fixedUpdates_.Walk([](Component& c) {
            if (c.started_) c.FixedUpdate();
        });
        ForEachSystem([&](FrameSystem& s) { s.FixedStep(static_cast<float>(step)); });
        time_.inFixedStep = false;
    }
}

void World::RunStarts() {
    starts_.Walk([this](Component& c) {
        if (c.createdFrame_ == time_.frameCount) return;  // never in the frame it was created
        // Set before SyncPasses, which takes the component out of the start list on seeing it.
        c.started_ = true;
        SyncPasses(c);
        c.Start();
    });
}

// Only started components are in a pass's list and not yet started are those
// created in this frame (or enabled after the start pass); they wait a frame.
void World::RunUpdates() {
    updates_.Walk([](Component& c) {
        if (c.started_) c.Update();
    });
}

void World::RunLateUpdates() {
    lateUpdates_.Walk([](Component& c) {
        if (c.started_) c.LateUpdate();
    });
}

// Only marks and queues; hooks and freeing wait for FlushDestroys. A second call on something
// already marked does nothing, so the queue holds it once.
void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.0f) {
        // Measured in scaled time, so the countdown stands still at timeScale 0. An id is kept
        // because the object may be gone by then.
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
        SyncPasses(*c);
    }
    pendingDestroy_.push_back(object->Id());
}

void World::RunTimedDestroys() {
    if (timedDestroy_.empty()) return;
    std::vector<Timed> due;
    // Those still waiting keep their order at the front and the due ones theirs at the back: due
    // times 3, 1, 5, 2 at time 2 become 3, 5 and then 1, 2.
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
            // Already freed, for instance as part of a subtree destroyed earlier in the batch.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
}

// Disables every listed component before the first OnDestroy, and runs an object's own hooks
// before its children's. It frees nothing itself, so the hooks can still reach the rest of the
// tree.
void World::RunDestroyHooks(GameObject& go) {
    HookScope scope(*this);
    go.destroyPending_ = true;
    // The hooks may add components or children to the dying object (or destroy
    // some): each round walks handles of what is there now, and the rounds go on
    // until every component and child has had its hooks.
    for (bool again = true; again;) {
        std::vector<Ref<Component>> components = go.ComponentHandles();
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || c->destroyed_) continue;
            routines_->StopAll(*c);
            if (c->enabledHookOn_) {
                c->enabledHookOn_ = false;
                c->OnDisable();
            }
        }
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c || c->destroyed_) continue;
            // Marked before the hook, so a later round does not run it again. A component that
            // never woke gets no OnDestroy.
            c->destroyed_ = true;
            SyncPasses(*c);
            if (c->awoken_) c->OnDestroy();
        }
        for (const Ref<Transform>& child : go.transform_->ChildHandles()) {
            Transform* t = child.Get();
            if (t && !t->destroyed_) RunDestroyHooks(t->gameObject());
        }
        again = std::any_of(go.components_.begin(), go.components_.end(),
                            [](const auto& c) { return !c->destroyed_; }) ||
                std::any_of(go.transform_->children_.begin(), go.transform_->children_.end(),
                            [](const Transform* t) { return !t->destroyed_; });
    }
}

// Frees children before their parent, over a copy of the child list so that the list may change as
// they go.
void World::ReleaseTree(GameObject* go) {
    for (Transform* child : std::vector<Transform*>(go->transform_->children_))
        ReleaseTree(&child->gameObject());
    objects_.erase(go);
}

void World::DestroyNow(GameObject* go) {
    RunDestroyHooks(*go);
    // Detach from the hierarchy, then free the whole subtree.
    Transform* t = go->transform_;
    auto& siblings = t->SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->parent_ = nullptr;
    ReleaseTree(go);
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->owner_;
    HookScope scope(*this);
    routines_->StopAll(*c);
    if (c->enabledHookOn_) {
        c->enabledHookOn_ = false;
        c->OnDisable();
    }
    if (!c->destroyed_) {
        c->destroyed_ = true;
        SyncPasses(*c);
        if (c->awoken_) c->OnDestroy();
    }
    // Erasing the entry frees the component, so every use of it comes before this.
    auto& list = go->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
               list.end());
}

// Systems hear of the unloading while the objects still exist. A root that a hook has put under
// another object is passed over, since it now shares that object's fate.
void World::DestroySceneObjects() {
    ForEachSystem([](FrameSystem& s) { s.SceneUnloading(); });
    // OnDestroy may reparent or destroy other roots: look each one up again.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(roots_.size());
    for (Transform* root : roots_) roots.emplace_back(&root->gameObject());
    for (const Ref<GameObject>& ref : roots)
        if (GameObject* go = ref.Get(); go && !go->persistent_ && !go->transform_->parent_) DestroyNow(go);
    FlushDestroys();
}

// Takes persistent objects too, unlike a scene change, and drops the queues without flushing them.
void World::DestroyEverything() {
    std::vector<Ref<GameObject>> roots;
    roots.reserve(roots_.size());
    for (Transform* root : roots_) roots.emplace_back(&root->gameObject());
    for (const Ref<GameObject>& ref : roots)
        if (GameObject* go = ref.Get(); go && !go->transform_->parent_) DestroyNow(go);
    pendingDestroy_.clear();
    timedDestroy_.clear();
    starts_.Clear();
    fixedUpdates_.Clear();
    updates_.Clear();
    lateUpdates_.Clear();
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

// Depth-first, parent before children. An inactive or dying object ends the search of its whole
// subtree.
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
    // A slash makes the name a path from a root: "/A/B" drops the leading slash, matches a root
    // named A and looks for B beneath it. Roots sharing the name are tried in turn until one gives
    // an active result.
    if (name.find('/') != std::string_view::npos) {
        std::string_view path = name;
        if (path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (Transform* root : roots_) {
            if (root->gameObject().name() != rootName) continue;
            Transform* t = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy() && !t->gameObject().destroyPending())
                return &t->gameObject();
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
    // upper_bound puts a newcomer after those of equal order, so they run in the order they were
    // added.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system,
                               [](FrameSystem* a, FrameSystem* b) { return a->Order() < b->Order(); });
    systems_.insert(at, system);
    ++systemsVersion_;
}

void World::RemoveSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
    ++systemsVersion_;
}

namespace {

// Every object, roots in sibling order and each tree depth-first, listed before
// any hook runs: a hook may create, reparent or destroy objects.
std::vector<Ref<GameObject>> AllObjectHandles(const std::vector<Transform*>& roots) {
    std::vector<Ref<GameObject>> out;
    for (Transform* root : roots)
        root->gameObject().VisitSelfAndDescendants(true, [&](GameObject& go) {
            out.emplace_back(&go);
            return true;
        });
    return out;
}

}  // namespace

void World::SendApplicationPause(bool paused) {
    for (const Ref<GameObject>& ref : AllObjectHandles(roots_))
        if (GameObject* go = ref.Get()) go->BroadcastApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
    for (const Ref<GameObject>& ref : AllObjectHandles(roots_))
        if (GameObject* go = ref.Get()) go->BroadcastApplicationFocus(focused);
}

}  // namespace engine
