// The head-up display's share of a mission frame, per mode: the display as the
// mission scenes carry it, laid out for the mode and updated in play (ammunition,
// eased score and rank, bonus clock, death-mode gauge), plus the interface
// system's layout of the whole "Canvas". A whole mission must run at least 200
// simulated seconds per real second, i.e. a 1/64 s frame in at most 78 us for
// everything; the display should take a small part of that.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/prefs/MemoryPrefBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMEPLAY_Script.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64;

nlohmann::json Scene_Canvas(const char* scene) {
    for (const auto& root : TextAssets::Roots()) {
        std::ifstream in(root.parent_path() / "Scenes" / (std::string(scene) + ".json"));
        if (!in) continue;
        const nlohmann::json file = nlohmann::json::parse(in);
        for (const auto& object : file["objects"])
            if (object["name"] == "Canvas") return object;
    }
    return nlohmann::json::object();
}

}  // namespace

static void BM_HeadUpDisplayFrame(benchmark::State& state) {
    static const GAMEPLAY_MODE kModes[] = {
        GAMEPLAY_MODE::STAGE,        GAMEPLAY_MODE::SURVIVAL,  GAMEPLAY_MODE::BONUS, GAMEPLAY_MODE::TRIAL,
        GAMEPLAY_MODE::NEW_SURVIVAL, GAMEPLAY_MODE::BOSS_RAID, GAMEPLAY_MODE::PVP};
    static const char* kScenes[] = {"1_1", "Survival", "BONUS", "Trial", "New_Survival", "1_20", "PVP_1"};
    const int m = static_cast<int>(state.range(0));
    Runtime rt;
    Log::SetStderr(false);
    rt.SetPrefs(std::make_unique<PrefStore>(std::make_shared<MemoryPrefBackend>()));
    Link_Script* hub = Link_Script::i();
    rt.Step(kDt);
    hub->GamePlay_Mode = kModes[m];
    hub->Select_Stage_Index = 1;
    hub->Tutorial_Check[2] = 1;
    GAMEPLAY_Script* driver = GameObject::Create("GamePlay_Script_OJ")->AddComponent<GAMEPLAY_Script>();
    driver->set_enabled(false);
    driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
    driver->DeathMode_Count_MAX = 100;
    GameObject* canvas = Templates::Build(Scene_Canvas(kScenes[m]), kScenes[m], nullptr);
    Transform* panel = canvas ? canvas->transform().Find("Control_Panel") : nullptr;
    CONTROL_Panel_Script* hud = panel ? panel->gameObject().GetComponent<CONTROL_Panel_Script>() : nullptr;
    if (!hud) {
        state.SkipWithError("no head-up display in the scene");
        return;
    }
    hud->GamePlay_Script = Ref(driver);
    rt.Step(kDt);
    hud->Panel_Init();
    float score = 0;
    for (auto _ : state) {
        score += 10;
        driver->DeathMode_Count_NOW = static_cast<float>(static_cast<int>(score) % 100);
        hud->Game_Rank_View_Update(score, 1, 0.5f);
        hud->Bonus_Coin_Update(score, 45);
        rt.Step(kDt);
    }
    state.SetLabel(kScenes[m]);
}
BENCHMARK(BM_HeadUpDisplayFrame)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
