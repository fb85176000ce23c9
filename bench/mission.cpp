// A mission frame in a story stage with 100 zombies walking on the crowd: the
// driver's step (spawning held at its cap), navigation, the physics step with a
// kinematic capsule per zombie. Goal: at most 1 ms per frame. The zombies' own
// per-frame logic and animators join this benchmark when the zombie actor exists.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPrefBackend.h"
#include "engine/prefs/PrefStore.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_OJ_LINK_Script.h"
#include "gameplay/ZOMBIE_Script.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64;

Vector3 Arena_Point(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-40, 40);
    return {pos(rng), 0, pos(rng)};
}

}  // namespace

static void BM_MissionFrame100Zombies(benchmark::State& state) {
    Log::SetStderr(false);
    Runtime rt;
    rt.SetPrefs(std::make_unique<PrefStore>(std::make_shared<MemoryPrefBackend>()));
    Link_Script* hub = Link_Script::i();
    rt.Step(kDt);
    hub->GamePlay_Mode = GAMEPLAY_MODE::STAGE;
    hub->Select_Stage_Index = 1;
    hub->Tutorial_Check[2] = 1;

    GameObject* ground = GameObject::Create("Ground");
    auto* surface = ground->AddComponent<NavSurface>();
    surface->center = {0, -0.5f, 0};
    surface->size = {100, 1, 100};
    GameObject::Create("Canvas");
    GAMEPLAY_Script* driver = GameObject::Create("GamePlay_Script_OJ")->AddComponent<GAMEPLAY_Script>();
    GameObject::Create("Camera_SET")->AddComponent<GAMECAMERA_Script>();
    GameObject::Create("Control_Panel")->AddComponent<CONTROL_Panel_Script>();
    GameObject::Create("Weapon_Set")->AddComponent<WEAPON_OJ_LINK_Script>();
    GameObject::Create("Ground_Pos_OJ");
    if (!rt.Service<NavWorld>().Build()) state.SkipWithError("no mesh");
    for (int i = 0; i < 3; ++i) rt.Step(kDt);

    std::mt19937 rng(7);
    std::vector<NavMeshAgent*> agents;
    for (int id = 0; id < 100; ++id) {
        GameObject* go = GameObject::Create(std::to_string(id));
        go->transform().set_position(Arena_Point(rng));
        go->AddComponent<CapsuleCollider>();
        go->AddComponent<Rigidbody>()->set_isKinematic(true);
        driver->Zombie_Script[id] = Ref<ZOMBIE_Script>(go->AddComponent<ZOMBIE_Script>());
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(Arena_Point(rng));
    }
    driver->Zombie_ID_Count = 100;
    for (int i = 0; i < 64; ++i) rt.Step(kDt);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 256 == 0) {
            state.PauseTiming();
            for (NavMeshAgent* a : agents) a->SetDestination(Arena_Point(rng));
            state.ResumeTiming();
        }
        rt.Step(kDt);
    }
    if (driver->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY)
        state.SkipWithError("the mission is not in play");
}
BENCHMARK(BM_MissionFrame100Zombies)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
