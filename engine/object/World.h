#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/object/ComponentPass.h"
#include "engine/object/FrameSystem.h"
#include "engine/object/GameObject.h"
#include "engine/time/TimeState.h"

namespace engine {

class RoutineScheduler;

// Every object of a run and the frame loop that drives them.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of the current runtime.
    static World& Current();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    // One frame of `dt` seconds of unscaled time. A frame never runs inside another.
    void Step(float dt);

    // Deferred destroy: takes effect at the end of the frame (immediately when
    // called between frames at the end of the previous one, i.e. at the next flush).
    void Destroy(Object* object, float delay = 0.0f);
    // Runs the pending destroys now (the frame does this after late updates).
    void FlushDestroys();
    // Destroys every non-persistent object now (a scene change).
    void DestroySceneObjects();
    void MarkPersistent(GameObject* object);

    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // Every active object of that name, in hierarchy order.
    std::vector<GameObject*> FindAll(std::string_view name) const;
    const std::vector<Transform*>& Roots() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Application pause and focus go to every component of every object.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return *routines_; }
    bool InFrame() const { return inFrame_; }
    // No frame, hook or template construction is running: work that destroys
    // objects (a scene change) may run at once without pulling anything from
    // under a caller.
    bool AtSafePoint() const { return !inFrame_ && hookDepth_ == 0 && constructionDepth_ == 0; }
    // How many components the pass of that hook visits.
    size_t PassSize(FrameHook hook) const;

    // Template instantiation: components added between these two calls get
    // their Awake/OnEnable only at the end, once every field and reference is set.
    void BeginConstruction();
    void EndConstruction();

    // Destroys every object now (the runtime going away).
    void DestroyEverything();

    // Engine-internal (components, transforms).
    void ComponentAdded(Component& c);
    void UpdateActive(GameObject& go);
    std::vector<Transform*>& RootList() { return roots_; }
    // Puts a component in or out of the frame passes after its state changed.
    void SyncPasses(Component& c);
    // Destroy was called on the component: lookups no longer answer it.
    static bool DestroyRequested(const Component& c) { return c.pendingDestroy_; }
    // Marks a component hook running outside the frame passes (see AtSafePoint).
    class HookScope {
      public:
        explicit HookScope(World& world) : world_(world) { ++world_.hookDepth_; }
        ~HookScope() { --world_.hookDepth_; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

      private:
        World& world_;
    };

  private:
    struct Timed {
        ObjectId id;
        double dueTime;
    };
    static constexpr uint8_t kStartPass = 1u << 3;  // Component::listed_ bit of the start list

    std::vector<GameObject*> FindAllActive(const std::function<bool(const GameObject&)>& match) const;
    void WakeAndEnable(Component& c);
    void SyncPass(Component& c, uint8_t bit, bool wanted, ComponentPass& pass);
    void RunFixedSteps(float scaledDt);
    void RunStarts();
    void RunUpdates();
    void RunDestroyHooks(GameObject& go);
    void ReleaseTree(GameObject* go);
    void RunLateUpdates();
    void RunTimedDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    template <typename F>
    void ForEachSystem(F&& f);

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    // Per-pass lists: a component is in one while it is live (enabled, on an
    // active object, not destroyed) and, for the hook passes, while its class may
    // override the hook; the start list holds those not started yet.
    ComponentPass starts_;
    ComponentPass fixedUpdates_;
    ComponentPass updates_;
    ComponentPass lateUpdates_;
    std::vector<ObjectId> pendingAwake_;
    int hookDepth_ = 0;
    int constructionDepth_ = 0;
    std::vector<ObjectId> pendingDestroy_;
    std::vector<Timed> timedDestroy_;
    std::vector<FrameSystem*> systems_;
    uint64_t systemsVersion_ = 0;  // moves on whenever systems_ changes
    std::unique_ptr<RoutineScheduler> routines_;
    TimeState time_;
    bool inFrame_ = false;
};

}  // namespace engine
