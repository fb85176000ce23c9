#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class Component;

// What a suspended routine waits for. Every wait resumes at the earliest in the
// next frame, in the routine phase (after the updates).
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, RealtimeSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;
    std::function<bool()> condition;
    uint64_t suspendedFrame = 0;
};

// A timed routine: a C++20 coroutine owned by a component. Write it as a member
// returning Routine and start it with Component::StartCoroutine.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

    // `co_await OtherRoutine()` runs the other routine to its end first.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil{[c = std::move(condition)] { return !c(); }};
}

// Identifies a started routine, to stop it.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    bool IsSet() const { return id_ != 0; }
    bool operator==(const RoutineHandle&) const = default;

  private:
    uint64_t id_ = 0;
};

// Runs the routines of one world.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component& owner);
    bool IsRunning(const RoutineHandle& handle) const;
    // The routine phase of a frame.
    void Tick();
    size_t Count() const;

  private:
    struct Entry {
        uint64_t id;
        Ref<Component> owner;
        std::vector<Routine::Handle> stack;  // innermost last
        bool stopped = false;
        int running = 0;  // resumes under way (a routine may start or stop others)
    };
    // Resumes the entry while its innermost wait is satisfied; false once finished.
    bool Advance(Entry& entry, bool fresh);
    bool WaitSatisfied(const RoutineWait& wait) const;
    static void DestroyStack(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int tickDepth_ = 0;
};

}  // namespace engine
