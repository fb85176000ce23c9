// Cost of a mission frame's physics with a full crowd: 100 zombie-like bodies (a body capsule, a head
// sphere on its own layer and three ragdoll boxes, all kinematic and walking every frame) on a ground
// with walls, then 1,000 shot rays through the crowd. Goal: one fixed step plus the 1,000 rays in at
// most 2 ms. The timed part is one frame stepped with exactly one fixed step (which syncs the moved
// zombies, steps Bullet and collects contacts) plus the rays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/math/LayerMask.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kDt = 1.0f / 64.0f;
constexpr int kHeadLayer = 9;
constexpr int kRagdollLayer = 12;
constexpr int kPassBoxLayer = 14;

// Walks by transform, as a navigation agent moves a zombie; back and forth, so the crowd stays in
// the line of fire however long the benchmark runs.
class Walker : public engine::Component {
protected:
    void Update() override {
        float dt = engine::Time::deltaTime();
        float speed = 0.8f * engine::Mathf::Cos(engine::Time::time());
        transform().set_position(transform().position() + Vector3(0, 0, -speed * dt));
        transform().Rotate({0, 10.0f * dt, 0});
    }
};

GameObject* Part(const char* name, GameObject* parent, Vector3 local, int layer) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    go->transform().set_localPosition(local);
    go->set_layer(layer);
    return go;
}

void BuildZombie(Vector3 at) {
    GameObject* root = GameObject::Create("Zombie");
    root->transform().set_position(at);
    root->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto* body = root->AddComponent<engine::CapsuleCollider>();
    body->set_center({0, 0.9f, 0});
    body->set_radius(0.35f);
    body->set_height(1.8f);
    GameObject* head = Part("Head", root, {0, 1.65f, 0}, kHeadLayer);
    head->AddComponent<engine::SphereCollider>()->set_radius(0.15f);
    const Vector3 bones[] = {{0, 1.2f, 0}, {-0.35f, 1.3f, 0}, {0.35f, 1.3f, 0}};
    const Vector3 sizes[] = {{0.4f, 0.5f, 0.25f}, {0.15f, 0.5f, 0.15f}, {0.15f, 0.5f, 0.15f}};
    for (int i = 0; i < 3; ++i) {
        GameObject* bone = Part("Bone", root, bones[i], kRagdollLayer);
        auto* rb = bone->AddComponent<engine::Rigidbody>();
        rb->set_isKinematic(true);
        rb->set_collisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        bone->AddComponent<engine::BoxCollider>()->set_size(sizes[i]);
    }
    root->AddComponent<Walker>();
}

void BuildArena() {
    GameObject* ground = GameObject::Create("Ground");
    ground->transform().set_position({0, -0.5f, 10});
    ground->AddComponent<engine::BoxCollider>()->set_size({60, 1, 60});
    for (float x : {-15.0f, 15.0f}) {
        GameObject* wall = GameObject::Create("Wall");
        wall->transform().set_position({x, 2, 10});
        wall->AddComponent<engine::BoxCollider>()->set_size({1, 4, 40});
    }
    GameObject* back = GameObject::Create("Back");
    back->transform().set_position({0, 2, 30});
    back->AddComponent<engine::BoxCollider>()->set_size({30, 4, 1});
}

// Shot directions from the muzzle into the crowd, spread like an aim circle over it.
std::vector<Vector3> ShotDirections(Vector3 muzzle, int count) {
    std::vector<Vector3> dirs;
    uint32_t state = 12345;
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i) {
        Vector3 target(next(-10, 10), next(0.2f, 2.0f), next(2, 22));
        dirs.push_back((target - muzzle).normalized());
    }
    return dirs;
}

struct Scene {
    engine::Runtime rt;
    Vector3 muzzle{0, 1.5f, -6};
    std::vector<Vector3> shots;

    static engine::Runtime::Options Options() {
        engine::Runtime::Options o;
        o.fixedDeltaTime = kDt;
        return o;
    }
    Scene() : rt(Options()) {
        BuildArena();
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col) BuildZombie({-9.0f + 2.0f * col, 0, 4.0f + 1.8f * row});
        shots = ShotDirections(muzzle, 1000);
        for (int i = 0; i < 8; ++i) rt.Step(kDt);  // settle: built, started, walking
    }
};

void BM_CrowdFrameStepAndThousandRays(benchmark::State& state) {
    Scene scene;
    const uint32_t mask = ~engine::LayerBit(kPassBoxLayer);
    int64_t hits = 0;
    for (auto _ : state) {
        scene.rt.Step(kDt);
        for (const Vector3& dir : scene.shots)
            if (engine::Physics::Raycast(scene.muzzle, dir, engine::Mathf::Infinity, mask)) ++hits;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdFrameStepAndThousandRays)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same frame with piercing shots (every collider along each ray), for comparison.
void BM_CrowdFrameStepAndThousandPiercingRays(benchmark::State& state) {
    Scene scene;
    const uint32_t mask = ~engine::LayerBit(kPassBoxLayer);
    int64_t hits = 0;
    for (auto _ : state) {
        scene.rt.Step(kDt);
        for (const Vector3& dir : scene.shots)
            hits += static_cast<int64_t>(
                engine::Physics::RaycastAll(scene.muzzle, dir, engine::Mathf::Infinity, mask).size());
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hits/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CrowdFrameStepAndThousandPiercingRays)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// One frame's step alone, to see the split between stepping and rays.
void BM_CrowdFrameStepOnly(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.rt.Step(kDt);
}
BENCHMARK(BM_CrowdFrameStepOnly)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
