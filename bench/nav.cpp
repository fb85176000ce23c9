// Navigation costs on a 100 m x 100 m arena with 50 carving obstacles.
// BM_CrowdUpdate: one Navigation phase with 100 agents walking; goal at most 1 ms.
// BM_BuildArena: building the mesh of the arena; goal at most 50 ms.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64;

// Fixed layout: the same arena every run.
void MakeArena(std::mt19937& rng) {
    GameObject* ground = GameObject::Create("Ground");
    auto* surface = ground->AddComponent<NavSurface>();
    surface->center = {0, -0.5f, 0};
    surface->size = {100, 1, 100};
    std::uniform_real_distribution<float> pos(-45, 45), size(1, 4), yaw(0, 360);
    for (int i = 0; i < 50; ++i) {
        GameObject* go = GameObject::Create("Obstacle");
        go->transform().set_position({pos(rng), 1, pos(rng)});
        go->transform().set_eulerAngles({0, yaw(rng), 0});
        auto* o = go->AddComponent<NavMeshObstacle>();
        o->size = {size(rng), 2, size(rng)};
        o->carving = true;
    }
}

Vector3 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-48, 48);
    return {pos(rng), 0, pos(rng)};
}

}  // namespace

static void BM_CrowdUpdate(benchmark::State& state) {
    Log::SetStderr(false);
    Runtime rt;
    std::mt19937 rng(7);
    MakeArena(rng);
    NavWorld& nav = rt.Service<NavWorld>();
    if (!nav.Build()) state.SkipWithError("no mesh");
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Agent");
        go->transform().set_position(RandomPoint(rng));
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(RandomPoint(rng));
    }
    for (int i = 0; i < 64; ++i) rt.Step(kDt);
    int frame = 0;
    for (auto _ : state) {
        // New goals now and then, so the crowd keeps walking rather than standing at its goals.
        if (++frame % 256 == 0) {
            state.PauseTiming();
            for (NavMeshAgent* a : agents) a->SetDestination(RandomPoint(rng));
            state.ResumeTiming();
        }
        nav.Navigation(kDt);
    }
}
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);

static void BM_BuildArena(benchmark::State& state) {
    Log::SetStderr(false);
    Runtime rt;
    std::mt19937 rng(7);
    MakeArena(rng);
    NavWorld& nav = rt.Service<NavWorld>();
    for (auto _ : state)
        if (!nav.Build()) state.SkipWithError("no mesh");
}
BENCHMARK(BM_BuildArena)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
