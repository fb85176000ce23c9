/*
 * Keeps a component's enabled flag, its enable and disable hooks and its place in the world's
 * frame passes in step, and hands its routines to the world's scheduler. Changes to the flag or
 * the hook mask are stored first, then the world is asked to sync its passes. Type names live
 * apart, in one table shared by the whole program.
 */
#include "engine/object/Component.h"

#include <typeinfo>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/time/Routine.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

namespace {

std::unordered_map<std::type_index, std::string>& RegisteredTypeNames() {
    // Built on the first call, so registration works whichever source file's initialisers run
    // first.
    static std::unordered_map<std::type_index, std::string> names;  // filled by static initialisers
    return names;
}

}  // namespace

void Component::RegisterTypeName(std::type_index type, std::string name) {
    RegisteredTypeNames()[type] = std::move(name);
}

std::string_view Component::TypeName() const {
    const auto& names = RegisteredTypeNames();
    // typeid on the dereferenced this gives the most derived class, so one base method serves
    // every subclass.
    auto found = names.find(std::type_index(typeid(*this)));
    return found == names.end() ? std::string_view() : std::string_view(found->second);
}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_) return;
    // Comes before the activity test, so the passes are synced even when no hook may run yet.
    owner_->world_->SyncPasses(*this);
    if (!owner_->activeInHierarchy() || destroyed_ || !awoken_) return;
    World::HookScope scope(*owner_->world_);
    if (on && !enabledHookOn_) {
        // Set before the hook: if OnEnable calls set_enabled(false), the nested call sees true and
        // runs OnDisable at once.
        enabledHookOn_ = true;
        OnEnable();
    } else if (!on && enabledHookOn_) {
        enabledHookOn_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !pendingDestroy_ && !destroyed_;
}

void Component::LeavePass(FrameHook hook) {
    hookless_ |= hook;
    if (owner_) owner_->world_->SyncPasses(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::Warning("a routine cannot start on the inactive object " +
                     (owner_ ? owner_->name() : std::string("?")));
        return {};
    }
    // The routine runs at once up to its first wait, like a hook.
    World::HookScope scope(*owner_->world_);
    return owner_->world().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (owner_) owner_->world().routines().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (owner_) owner_->world().routines().StopAll(*this);
}

}  // namespace engine
