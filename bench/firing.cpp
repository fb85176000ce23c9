// Player firing. BM_ShotAgainst100Zombies: one shot resolved against a crowd of
// 100 zombie bodies (the ray, the hit through the shared resolver, the damage
// and its effects); goal at most 20 us. BM_StoryStageAutoplay: story stage 1
// played by autoplay at full speed; its counter sim_s_per_s is simulated seconds
// per real second, goal at least 200.
#include <benchmark/benchmark.h>

#include <random>

#include "core/Link_Script.h"
#include "engine/fx/Camera.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/World.h"
#include "engine/prefs/MemoryPrefBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resource/Templates.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/Autoplay_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "gameplay/ZOMBIE_Script.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64;

Link_Script* Launch(Runtime& rt) {
    Log::SetStderr(false);
    rt.SetPrefs(std::make_unique<PrefStore>(std::make_shared<MemoryPrefBackend>()));
    Link_Script* hub = Link_Script::i();
    rt.Step(kDt);
    hub->GamePlay_Mode = GAMEPLAY_MODE::STAGE;
    hub->Select_Stage_Index = 1;
    hub->Select_Area_Index = 1;
    hub->Tutorial_Check[2] = 1;
    return hub;
}

// Destroys the effects shots leave: tracers and blood at the root, numbers on the canvas.
void Clear_Effects(Runtime& rt, GameObject* canvas) {
    for (Transform* root : rt.world().Roots()) {
        const std::string& name = root->gameObject().name();
        if (name == "Shot_Laser" || name == "Hit_Blood") Destroy(&root->gameObject());
    }
    for (int n = 0; n < canvas->transform().childCount(); ++n)
        Destroy(&canvas->transform().GetChild(n).gameObject());
}

}  // namespace

static void BM_ShotAgainst100Zombies(benchmark::State& state) {
    Runtime rt;
    Launch(rt);
    GameObject* canvas = GameObject::Create("Canvas");
    // The driver is held out of the frame: only the shot is measured.
    GameObject* holder = GameObject::Create("Driver_Holder");
    holder->SetActive(false);
    auto* driver = holder->AddComponent<GAMEPLAY_Script>();
    driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
    auto* rig = GameObject::Create("Camera_SET")->AddComponent<GAMECAMERA_Script>();
    GameObject* view = GameObject::Create("Play_Camera_OJ", &rig->gameObject().transform());
    view->transform().set_position({0, 1.25f, 0});  // level with the spine
    rig->Play_Camera = Ref<Camera>(view->AddComponent<Camera>());
    driver->GameCamera_Script = Ref<GAMECAMERA_Script>(rig);
    auto* weapon = GameObject::Create("13000")->AddComponent<WEAPON_Script>();
    weapon->Weapon_Type = "RIFLE";
    weapon->ATK = 1;
    weapon->Level = 1;
    driver->Weapon_Script[13000] = Ref<WEAPON_Script>(weapon);
    driver->Player_Gun_Index = 13000;
    GameObject* muzzle = GameObject::Create("Muzzle", &view->transform());
    driver->Shot_Hit_Start_Transform = Ref<GameObject>(muzzle);

    // A crowd ahead: one zombie straight down the crosshair at 12 m, the rest spread behind it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-15, 15), z(14, 40);
    for (int id = 0; id < 100; ++id) {
        GameObject* body = Templates::Instantiate("2_Char_Prefab/120101");
        if (!body) {
            state.SkipWithError("no zombie template");
            return;
        }
        auto* zombie = body->GetComponent<ZOMBIE_Script>();
        zombie->Zombie_ID = id;
        zombie->Zombie_MAX_HP = zombie->Zombie_NOW_HP = 1e6f;
        body->transform().set_position(id == 0 ? Vector3{0, 0, 12} : Vector3{x(rng), 0, z(rng)});
        driver->Zombie_Script[id] = Ref<ZOMBIE_Script>(zombie);
    }
    rt.Step(kDt);
    int shots = 0;
    for (auto _ : state) {
        driver->Shot_Hit_Check_Operation(THROUGH_SHOT_STATE::NORMAL);
        driver->Shot_Laser_Make(muzzle->transform().position(), driver->Shot_Hit_Target_Pos);
        if (++shots % 16 == 0) {
            // The last shots' effects are removed outside the timing, so the scene stays
            // as full as in play (effects live a second or two) rather than piling up.
            state.PauseTiming();
            Clear_Effects(rt, canvas);
            rt.Step(kDt);
            state.ResumeTiming();
        }
    }
    if (driver->Zombie_Script[0]->Zombie_NOW_HP >= 1e6f) state.SkipWithError("the shots hit nothing");
}
BENCHMARK(BM_ShotAgainst100Zombies)->Unit(benchmark::kMicrosecond);

// Story stage 1 in its own scene, played by autoplay; each iteration is one frame.
static void BM_StoryStageAutoplay(benchmark::State& state) {
    Runtime rt;
    Launch(rt);
    if (!SceneManager::Current().LoadScene("1_1")) {
        state.SkipWithError("no scene 1_1");
        return;
    }
    Autoplay_Script::i()->Autoplay_Set(true);
    for (int i = 0; i < 64 && !GameObject::Find("GamePlay_Script_OJ"); ++i) rt.Step(kDt);
    for (auto _ : state) rt.Step(kDt);
    state.counters["sim_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kDt, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StoryStageAutoplay)->Unit(benchmark::kMicrosecond)->MinTime(5.0);

BENCHMARK_MAIN();
