// Hub creation plus start-up (tables, sprite sheets, services, every player
// block) on a first launch (empty store: every first-run block is written and
// flushed) and on a second launch (the blocks are read back), over the
// in-memory and the SQLite preference stores. Goal: at most 50 ms each.
//
// Only the hub's part is timed (Link_Script::i() and the frame that runs its
// start-up); making and tearing down the runtime around it is not.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/prefs/MemoryPrefBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/EventSystem.h"

namespace {

std::filesystem::path ScratchDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("grimhold_bench_hub_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// One launch: a new process's static state, a new runtime over the store.
// Returns the seconds spent creating and starting the hub.
double Launch(const std::filesystem::path& data_dir,
              const std::shared_ptr<engine::MemoryPrefBackend>& memory) {
    Link_Script::ResetForTest();
    INVENTORY_Script::ResetForTest();
    engine::Runtime::Options options;
    options.dataDir = data_dir;
    auto runtime = std::make_unique<engine::Runtime>(options);
    if (memory) runtime->SetPrefs(std::make_unique<engine::PrefStore>(memory));
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

    auto start = std::chrono::steady_clock::now();
    Link_Script* hub = Link_Script::i();
    runtime->Step(1.0f / 64);
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(hub->User_Coin);

    runtime.reset();
    Link_Script::ResetForTest();
    return std::chrono::duration<double>(end - start).count();
}

void BM_Hub_FirstLaunch_Memory(benchmark::State& state) {
    engine::Log::SetStderr(false);
    for (auto _ : state) state.SetIterationTime(Launch({}, std::make_shared<engine::MemoryPrefBackend>()));
}

void BM_Hub_SecondLaunch_Memory(benchmark::State& state) {
    engine::Log::SetStderr(false);
    auto store = std::make_shared<engine::MemoryPrefBackend>();
    Launch({}, store);
    for (auto _ : state) state.SetIterationTime(Launch({}, store));
}

void BM_Hub_FirstLaunch_Sqlite(benchmark::State& state) {
    engine::Log::SetStderr(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = ScratchDir("first");
        state.ResumeTiming();
        state.SetIterationTime(Launch(dir, nullptr));
    }
    std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                ("grimhold_bench_hub_first_" + std::to_string(::getpid())));
}

void BM_Hub_SecondLaunch_Sqlite(benchmark::State& state) {
    engine::Log::SetStderr(false);
    auto dir = ScratchDir("second");
    Launch(dir, nullptr);
    for (auto _ : state) state.SetIterationTime(Launch(dir, nullptr));
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_Hub_FirstLaunch_Memory)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hub_SecondLaunch_Memory)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hub_FirstLaunch_Sqlite)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hub_SecondLaunch_Sqlite)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
