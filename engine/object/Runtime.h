#pragma once

#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"

namespace engine {

// Everything one run of the game stands on: the world and its frame loop, the
// clocks, the random source, the preference store, device and input. Creating a
// runtime makes it current; destroying it restores the previous one. Tests make
// their own with a fixed clock and an in-memory store.
class Runtime {
  public:
    struct Options {
        // Empty: preferences in memory, nothing written to disk.
        std::filesystem::path dataDir;
        float fixedDeltaTime = 0.02f;
        uint64_t seed = 12345;
    };

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The innermost live runtime; one is made on first use if none exists.
    static Runtime& Current();
    static bool HasCurrent();

    World& world() { return *world_; }
    PrefStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefStore> prefs) { prefs_ = std::move(prefs); }
    RandomSource& random() { return *random_; }
    void SetRandom(std::unique_ptr<RandomSource> random) { random_ = std::move(random); }
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    DeviceState& device() { return device_; }
    InputSystem& input() { return *input_; }
    const std::filesystem::path& dataDir() const { return options_.dataDir; }

    // An engine service owned by the runtime, made on first use. Services that
    // are frame systems join the frame. They go after every object is destroyed.
    template <typename T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return *static_cast<T*>(it->second.get());
        auto owned = std::shared_ptr<T>(new T());
        T* raw = owned.get();
        services_.emplace(std::type_index(typeid(T)), owned);
        FrameSystem* system = nullptr;
        if constexpr (std::is_base_of_v<FrameSystem, T>) system = raw;
        serviceOrder_.push_back(ServiceEntry{owned, system});
        if (system) world_->AddSystem(system);
        return *raw;
    }
    template <typename T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Steps the world one frame.
    void Step(float dt) { world_->Step(dt); }

  private:
    Options options_;
    std::unique_ptr<World> world_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<InputSystem> input_;
    DeviceState device_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    struct ServiceEntry {
        std::shared_ptr<void> service;
        FrameSystem* system;
    };
    std::vector<ServiceEntry> serviceOrder_;
    Runtime* previous_ = nullptr;
};

}  // namespace engine
