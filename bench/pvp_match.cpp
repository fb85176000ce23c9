// A frame of a real match: the built game's "PVP_1" scene in play, 50 living
// zombies on each side kept topped up, the rival searching, aiming and firing
// its scene weapon models at its own zombies, the player's view still. Both
// sides are kept from dying so the match runs on. Goal: at most 1 ms per frame.
// Argument 1: the rival plays; 0: the rival is switched off, the same match
// otherwise, so the difference is the rival's own share of the frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ContentLocation.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/TextAssets.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/ZOMBIE_Script.h"

using namespace engine;

namespace {

constexpr int kPerSide = 50;
constexpr float kUnhurt = 1e9f;

struct Living {
    int player = 0;
    int rival = 0;
};

Living Count_Living(const GAMEPLAY_Script& driver) {
    Living n;
    for (const auto& [id, ref] : driver.Zombie_Script) {
        const ZOMBIE_Script* zombie = ref.Get();
        if (!zombie || zombie->Zombie_NOW_HP <= 0) continue;
        (zombie->Enemy_Target == ENEMY_TARGET::AI ? n.rival : n.player) += 1;
    }
    return n;
}

}  // namespace

static void BM_PvpMatchFrameInItsScene(benchmark::State& state) {
    const std::filesystem::path content = GRIMHOLD_GENERATED_DIR;
    Log::SetStderr(false);
    if (!Game_Settings::Load(ContentLocation::Settings(content))) {
        state.SkipWithError("no settings");
        return;
    }
    TextAssetRootsScope resources{{ContentLocation::Resources(content)}};
    LogCapture log;
    Runtime rt;
    SceneManager::Current().SetSceneDirectory(ContentLocation::Scenes(content));
    if (!SceneManager::Current().LoadScene("Boot")) {
        state.SkipWithError("no boot scene");
        return;
    }
    auto step = [&] { rt.Step(HeadlessRunner::kFrameTime); };
    std::vector<ScriptRunner::Command> commands;
    std::string message;
    ScriptRunner::Parse("seed 5\nstart PVP 1\nwait until state GAME_PLAY 60\n", commands, message);
    ScriptRunner runner(rt, log, step);
    if (runner.Run(commands, message) != ScriptRunner::Outcome::Passed) {
        state.SkipWithError(message.c_str());
        return;
    }
    GameObject* driver_object = GameObject::Find("GamePlay_Script_OJ");
    GameObject* rival_object = GameObject::Find("AI_Camera_SET");
    GAMEPLAY_Script* driver = driver_object ? driver_object->GetComponent<GAMEPLAY_Script>() : nullptr;
    AI_GAMEPLAY_Script* rival = rival_object ? rival_object->GetComponent<AI_GAMEPLAY_Script>() : nullptr;
    if (!driver || !rival) {
        state.SkipWithError("no driver or rival in the scene");
        return;
    }
    // Tops both sides up to their count (new zombies alternate sides) and keeps both fighters standing.
    auto keep_match = [&] {
        driver->Player_HP = driver->Player_HP_MAX = kUnhurt;
        rival->AI_HP = rival->AI_HP_MAX = kUnhurt;
        for (int guard = 0; guard < 4 * kPerSide; ++guard) {
            const Living n = Count_Living(*driver);
            if (n.player >= kPerSide && n.rival >= kPerSide) break;
            driver->Make_Zombie();
        }
    };
    const bool rival_plays = state.range(0) != 0;
    for (int i = 0; i < 256; ++i) {
        keep_match();
        step();
    }
    rival->set_enabled(rival_plays);
    int kills_before = rival->Result_Kill_Count;
    for (auto _ : state) {
        state.PauseTiming();
        keep_match();
        state.ResumeTiming();
        step();
    }
    state.counters["rival_kills"] = rival->Result_Kill_Count - kills_before;
    if (driver->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) state.SkipWithError("the match is not in play");
}
BENCHMARK(BM_PvpMatchFrameInItsScene)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
