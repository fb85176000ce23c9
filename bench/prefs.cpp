// Cost of one preference flush on the SQLite store: 300 changed keys of mixed kinds,
// then Save(). Goal: at most 1 ms per save. The timed part includes the 300 writes,
// since the game always pays them together with the flush.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;

static void BM_SaveThreeHundredChangedKeys(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("grimhold-bench-prefs-" + std::to_string(getpid()));
    fs::remove_all(dir);
    constexpr int kKeys = 300;
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k) keys.push_back("Mission_" + std::to_string(k) + "_Progress");
    {
        auto store = engine::PrefStore::OpenFile(dir);
        int32_t n = 0;
        for (auto _ : state) {
            ++n;
            for (int k = 0; k < kKeys; ++k) {
                switch (k % 3) {
                    case 0:
                        store->SetInt(keys[k], n + k);
                        break;
                    case 1:
                        store->SetFloat(keys[k], static_cast<float>(n) * 0.5f + k);
                        break;
                    default:
                        store->SetString(keys[k], "value " + std::to_string(n + k));
                        break;
                }
            }
            if (!store->Save()) state.SkipWithError("Save failed");
        }
        state.SetItemsProcessed(state.iterations() * kKeys);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveThreeHundredChangedKeys)->Unit(benchmark::kMicrosecond);

// Cost of the checkpoint at a scene move or a pause: the scene's saves (here 20 saves
// of 15 keys), then Checkpoint(), which syncs the disk twice. Only the checkpoint is
// timed. No goal: it runs where the player expects a pause (a scene load, going to
// the background), and the figure depends mostly on the disk.
static void BM_CheckpointAfterASceneOfSaves(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("grimhold-bench-checkpoint-" + std::to_string(getpid()));
    fs::remove_all(dir);
    {
        auto store = engine::PrefStore::OpenFile(dir);
        int32_t n = 0;
        for (auto _ : state) {
            state.PauseTiming();
            for (int save = 0; save < 20; ++save) {
                ++n;
                for (int k = 0; k < 15; ++k) store->SetInt("Key_" + std::to_string(save * 15 + k), n);
                if (!store->Save()) state.SkipWithError("Save failed");
            }
            state.ResumeTiming();
            if (!store->Checkpoint()) state.SkipWithError("Checkpoint failed");
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_CheckpointAfterASceneOfSaves)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
