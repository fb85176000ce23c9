#include "engine/object/Runtime.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

Runtime*& CurrentSlot() {
    static Runtime* current = nullptr;
    return current;
}

}  // namespace

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : options_(std::move(options)) {
    previous_ = CurrentSlot();
    CurrentSlot() = this;
    world_ = std::make_unique<World>();
    world_->time().fixedDeltaTime = options_.fixedDeltaTime;
    prefs_ = options_.dataDir.empty() ? PrefStore::InMemory() : PrefStore::OpenFile(options_.dataDir);
    random_ = std::make_unique<SeededRandom>(options_.seed);
    clock_ = std::make_unique<SystemClock>();
    input_ = std::make_unique<InputSystem>();
    world_->AddSystem(input_.get());
}

Runtime::~Runtime() {
    // Objects first: their OnDestroy may still talk to services.
    world_->DestroyEverything();
    // Services go in reverse order of creation; a frame system leaves the frame first.
    services_.clear();
    while (!serviceOrder_.empty()) {
        ServiceEntry last = std::move(serviceOrder_.back());
        serviceOrder_.pop_back();
        if (last.system) world_->RemoveSystem(last.system);
    }
    world_->RemoveSystem(input_.get());
    world_.reset();
    CurrentSlot() = previous_;
}

Runtime& Runtime::Current() {
    if (!CurrentSlot()) {
        // Kept for the process; code that runs before a runtime exists gets one.
        static Runtime* fallback = new Runtime();
        (void)fallback;
    }
    return *CurrentSlot();
}

bool Runtime::HasCurrent() {
    return CurrentSlot() != nullptr;
}

}  // namespace engine
