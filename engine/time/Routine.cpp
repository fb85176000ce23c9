/*
 * Runs coroutines in steps across frames. Each started routine has an entry holding a stack of
 * coroutine handles, with nested routines above the one awaiting them. An awaiter stores its wait
 * in the promise through Suspend; Tick then calls Advance, which resumes the top of the stack once
 * that wait is satisfied. Stopping marks an entry at once, but the entry stays in the list until
 * an outermost Tick ends.
 */
#include "engine/time/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"

namespace engine {
namespace {

void Suspend(Routine::Handle h, RoutineWait wait) {
    // Stamped so that WaitSatisfied holds the routine until a later frame: suspended in frame 7,
    // it resumes in 8 at the earliest, even after a WaitForSeconds of 0.
    wait.suspendedFrame = World::Current().time().frameCount;
    h.promise().wait = std::move(wait);
}

}  // namespace

// Logging without rethrowing lets the coroutine finish, so a parent awaiting it continues as if
// the child had ended normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Child;
    Suspend(parent, std::move(wait));
    // The child's frame now belongs to the parent's promise until Advance moves it onto the stack.
    parent.promise().child = Release();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, {});
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.until = World::Current().time().time + seconds;
    Suspend(h, std::move(w));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealtimeSeconds;
    w.until = World::Current().time().unscaledTime + seconds;
    Suspend(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.condition = condition;
    Suspend(h, std::move(w));
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) DestroyStack(*e);
}

// Goes from the innermost frame outwards, as nested routines may refer to their parents' locals. A
// child still in a promise was awaited but not yet pushed, as when a routine stops itself and then
// awaits another.
void RoutineScheduler::DestroyStack(Entry& entry) {
    for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it) {
        if (it->promise().child) it->promise().child.destroy();
        it->destroy();
    }
    entry.stack.clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = Ref<Component>(&owner);
    entry->stack.push_back(routine.Release());
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    RoutineHandle handle(raw->id);
    // The routine runs at once up to its first wait, like a call.
    if (!Advance(*raw, true)) {
        DestroyStack(*raw);
        raw->stopped = true;
    }
    return handle;
}

bool RoutineScheduler::WaitSatisfied(const RoutineWait& wait) const {
    const TimeState& t = World::Current().time();
    if (t.frameCount <= wait.suspendedFrame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            return t.time >= wait.until;
        case RoutineWait::Kind::RealtimeSeconds:
            return t.unscaledTime >= wait.until;
        case RoutineWait::Kind::Until:
            return !wait.condition || wait.condition();
        case RoutineWait::Kind::Child:
            return false;
    }
    return true;
}

// Returns true while the routine waits and false once it has finished or been stopped. With
// resumeTop set, the wait check is skipped. A parent awaiting a child that never waits gets
// through in one call: parent resumed, child pushed and resumed, child popped, parent resumed
// again.
bool RoutineScheduler::Advance(Entry& entry, bool fresh) {
    bool resumeTop = fresh;
    while (!entry.stack.empty()) {
        if (entry.stopped) return false;
        Routine::Handle top = entry.stack.back();
        if (!resumeTop) {
            if (!WaitSatisfied(top.promise().wait)) return true;
        }
        resumeTop = false;
        // Nonzero while the routine's code is executing; Stop and StopAll then leave its frames
        // alone, since destroying a coroutine that is not suspended is undefined behaviour.
        ++entry.running;
        top.resume();
        --entry.running;
        if (entry.stopped) return false;  // the routine stopped itself
        if (top.done()) {
            top.destroy();
            entry.stack.pop_back();
            resumeTop = true;  // the awaiting parent continues in the same tick
            continue;
        }
        if (top.promise().child) {
            Routine::Handle child = top.promise().child;
            top.promise().child = {};
            entry.stack.push_back(child);
            resumeTop = true;  // a nested routine starts at once
        }
    }
    return false;
}

void RoutineScheduler::Tick() {
    ++tickDepth_;
    // Routines started during the tick have already run to their first wait.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        Component* owner = e.owner.Get();
        // An inactive owner ends the routine for good; activating it again does not resume it.
        if (!owner || !owner->gameObject().activeInHierarchy() || owner->gameObject().destroyPending()) {
            DestroyStack(e);
            e.stopped = true;
            continue;
        }
        if (!Advance(e, false)) {
            DestroyStack(e);
            e.stopped = true;
        }
    }
    --tickDepth_;
    // Erasing in a nested Tick would shift the entries under the outer one's index.
    if (tickDepth_ == 0)
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->stopped; }),
            entries_.end());
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    for (auto& e : entries_)
        if (e->id == handle.Id() && !e->stopped) {
            e->stopped = true;
            // A routine stopping itself is still running: its frames go once it suspends.
            if (e->running == 0) DestroyStack(*e);
        }
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : entries_)
        if (!e->stopped && e->owner.Id() == owner.Id()) {
            e->stopped = true;
            if (e->running == 0) DestroyStack(*e);
        }
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    for (const auto& e : entries_)
        if (e->id == handle.Id()) return !e->stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    // Stopped entries can remain until a Tick ends, so the list's size could be too high.
    return std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
}

}  // namespace engine
