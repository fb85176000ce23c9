// A launch to an interactive main menu, headless: the boot scene (which brings
// the hub up and runs its start-up), the eased move past the intro (already
// seen), the menu scene, the title and the menu's initialisation, until the
// menu is idle and takes presses. Over the SQLite store of a player who has
// launched before. Goal: at most 100 ms of wall time per launch.
//
// Only the launch is timed; making and tearing down the runtime is not.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "frontend/FIRST_Script.h"
#include "frontend/MAINMENU_Script.h"

namespace {

constexpr float kFrame = 1.0f / 64;
constexpr int kFrameLimit = 64 * 30;

MAINMENU_Script* Menu() {
    engine::GameObject* go = engine::GameObject::Find("MainMenu_Script_OJ");
    return go ? go->GetComponent<MAINMENU_Script>() : nullptr;
}

// One launch in a fresh runtime over the data directory; the seconds it took
// to reach the idle menu (negative when it never did).
double Launch(const std::filesystem::path& data_dir) {
    Link_Script::ResetForTest();
    INVENTORY_Script::ResetForTest();
    engine::Runtime::Options options;
    options.dataDir = data_dir;
    auto runtime = std::make_unique<engine::Runtime>(options);

    auto start = std::chrono::steady_clock::now();
    engine::SceneManager::Current().LoadScene("Boot");
    bool reached = false;
    for (int i = 0; i < kFrameLimit && !reached; ++i) {
        runtime->Step(kFrame);
        MAINMENU_Script* menu = Menu();
        reached = menu && menu->MainMenu_State == MAINMENU_STATE::MAIN_MENU;
    }
    auto end = std::chrono::steady_clock::now();

    runtime.reset();
    Link_Script::ResetForTest();
    return reached ? std::chrono::duration<double>(end - start).count() : -1;
}

// The player of the benchmark: intro seen, agreement and consent given, tutorials done.
void Seasoned_Player(const std::filesystem::path& dir) {
    Launch(dir);
    Link_Script::ResetForTest();
    INVENTORY_Script::ResetForTest();
    engine::Runtime::Options options;
    options.dataDir = dir;
    auto runtime = std::make_unique<engine::Runtime>(options);
    runtime->Step(kFrame);
    SAVE_Script::SaveData(FIRST_Script::Intro_Flag_Key, 1);
    SAVE_Script::SaveData("Agreement_Check", 1);
    SAVE_Script::SaveData("GDPR_Check", 1);
    for (int n = 0; n < 20; ++n) SAVE_Script::SaveData("Tutorial_Check" + std::to_string(n), 1);
    SAVE_Script::SaveData_Record();
    runtime.reset();
    Link_Script::ResetForTest();
}

void BM_LaunchToMainMenu(benchmark::State& state) {
    engine::Log::SetStderr(false);
    auto dir =
        std::filesystem::temp_directory_path() / ("grimhold_bench_frontend_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Seasoned_Player(dir);
    for (auto _ : state) {
        const double seconds = Launch(dir);
        if (seconds < 0) {
            state.SkipWithError("the launch never reached the idle main menu");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_LaunchToMainMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
