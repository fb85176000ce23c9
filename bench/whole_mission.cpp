// Whole missions, one per mode, played by autoplay at full speed from the launch
// (the loading panel and the scene move) to the mission's end: the result screen,
// or the game-over panel where that waits for the player (an older-survival or
// story death). Each iteration is one mission in a fresh game, over a player who
// has seen the tutorials, in memory.
//
// Counters: sim_s_per_s, simulated seconds per real second (goal at least 200);
// sim_s, the mission's simulated seconds; launch_s, the real seconds from the
// launch to the first frame of play (the scene's load and set-up); peak_MB, the process's peak resident
// memory so far (VmHWM; goal at most 100 MB). The peak only grows within a process, so run one mode a process
// to read each mode's own: --benchmark_filter='BM_WholeMission/PVP$'.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/MissionLaunch.h"
#include "core/ALLDATA.h"
#include "core/Game_Settings.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "frontend/FIRST_Script.h"
#include "gameplay/Autoplay_Script.h"
#include "gameplay/GAMEPLAY_Script.h"

namespace {

constexpr float kFrame = 1.0f / 64;
// Longer than any mission autoplay plays: a mission that runs past it is a fault.
constexpr int kFrameLimit = 64 * 60 * 20;

// Peak resident memory of this process in MB, from /proc/self/status; 0 when unreadable.
double Peak_Resident_MB() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0;
}

const GAMEPLAY_Script* Driver() {
    engine::GameObject* go = engine::GameObject::Find("GamePlay_Script_OJ");
    return go ? go->GetComponent<GAMEPLAY_Script>() : nullptr;
}

bool Mission_Over(const GAMEPLAY_Script* driver) {
    if (!driver) return false;
    const GAMEPLAY_STATE s = driver->GamePlay_State;
    if (s == GAMEPLAY_STATE::GAME_RESULT) return true;
    // Survival defence leaves its game-over panel for the result by itself.
    return s == GAMEPLAY_STATE::GAME_OVER &&
           Link_Script::Existing()->GamePlay_Mode != GAMEPLAY_MODE::NEW_SURVIVAL;
}

void Reset_Process_State() {
    Link_Script::ResetForTest();
    INVENTORY_Script::ResetForTest();
    ALLDATA::ResetForTest();
}

void BM_WholeMission(benchmark::State& state, const char* launch) {
    engine::Log::SetStderr(false);
    if (!Game_Settings::Load(Game_Settings::DefaultPath())) {
        state.SkipWithError("no settings");
        return;
    }
    std::string why;
    const std::optional<MissionLaunch::Request> request = MissionLaunch::Parse(launch, why);
    if (!request) {
        state.SkipWithError(why.c_str());
        return;
    }
    double simulated = 0;
    double launch_seconds = 0;  // real time from the launch to the first frame of play
    for (auto _ : state) {
        state.PauseTiming();
        Reset_Process_State();
        auto runtime = std::make_unique<engine::Runtime>();
        engine::SceneManager::Current().LoadScene("Boot");
        // The boot scene creates the hub, which loads the player over the next frames; the
        // boot's own scene move is let finish, or it would race the mission's.
        for (int i = 0;
             i < 64 * 30 && (!(Link_Script::Existing() && Link_Script::Existing()->Player_Blocks_Loaded()) ||
                             FIRST_Script::Boot_Under_Way());
             ++i)
            runtime->Step(kFrame);
        Link_Script* hub = Link_Script::Existing();
        if (!hub || !hub->Player_Blocks_Loaded()) {
            state.SkipWithError("the hub never loaded the player");
            break;
        }
        hub->Tutorial_Check.fill(1);
        const std::optional<std::string> scene = MissionLaunch::SceneOf(*request, *hub, why);
        if (!scene) {
            state.SkipWithError(why.c_str());
            break;
        }
        Autoplay_Script::i()->Autoplay_Set(true);
        state.ResumeTiming();

        const auto launched = std::chrono::steady_clock::now();
        MissionLaunch::Start(*request, *scene, *hub);
        int frames = 0;
        bool playing = false;
        while (frames < kFrameLimit && !Mission_Over(Driver())) {
            runtime->Step(kFrame);
            ++frames;
            if (!playing && Driver() && Driver()->GamePlay_State == GAMEPLAY_STATE::GAME_PLAY) {
                playing = true;
                launch_seconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
            }
        }

        state.PauseTiming();
        const bool over = Mission_Over(Driver());
        simulated += frames * static_cast<double>(kFrame);
        runtime.reset();
        Reset_Process_State();
        state.ResumeTiming();
        if (!over) {
            state.SkipWithError("the mission never ended");
            break;
        }
    }
    state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["sim_s"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["launch_s"] = benchmark::Counter(launch_seconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = Peak_Resident_MB();
}

}  // namespace

#define WHOLE_MISSION(name, launch)                  \
    BENCHMARK_CAPTURE(BM_WholeMission, name, launch) \
        ->Unit(benchmark::kSecond)                   \
        ->Iterations(1)                              \
        ->Repetitions(3)                             \
        ->ReportAggregatesOnly(true)

WHOLE_MISSION(STAGE, "STAGE 1");
WHOLE_MISSION(SURVIVAL, "SURVIVAL");
WHOLE_MISSION(BONUS, "BONUS");
WHOLE_MISSION(TRIAL, "TRIAL 10000");
WHOLE_MISSION(NEW_SURVIVAL, "NEW_SURVIVAL");
WHOLE_MISSION(BOSS_RAID, "BOSS_RAID 1");
WHOLE_MISSION(PVP, "PVP");

BENCHMARK_MAIN();
