// Physics benchmarks.
//
// Cost of a mission frame's physics with a full crowd: 100 zombie-like bodies (a body capsule, a head
// sphere on its own layer and three ragdoll boxes, all kinematic and walking every frame) on a ground
// with walls, then 1,000 shot rays through the crowd. Goal: one fixed step plus the 1,000 rays in at
// most 2 ms. The timed part is one frame stepped with exactly one fixed step (which syncs the moved
// zombies, steps Bullet and collects contacts) plus the rays.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/LayerMask.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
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

// ---- Our step beside raw Bullet ----------------------------------------------------------------------
//
// The same falling heap of dynamic boxes, spheres and capsules (100, or 1,600 in four layers) dropped on
// a ground box, stepped once through our physics world (sync from the transforms, Bullet's step, pose
// write-back, contact collection and delivery) and once in a bare Bullet world built with Bullet's
// defaults and the same shapes, masses, friction, damping and sleeping thresholds. Each timed iteration
// is the first 96 steps (1.5 s) of a fresh heap: the fall, the landing and the pile settling, so both
// sides do the same work however many iterations run. Reported time is the thread's processor time
// per step. Goal: ours at most 1.15 times Bullet's at both sizes; the ratios are printed after the runs.

constexpr int kHeapSteps = 96;

struct HeapBody {
    int kind;  // 0 box, 1 sphere, 2 capsule
    Vector3 position;
    Vector3 euler;
};

std::vector<HeapBody> Heap(int count) {
    int layers = count >= 400 ? 4 : 1;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) / layers)));
    std::vector<HeapBody> out;
    for (int i = 0; i < count; ++i) {
        int layer = i / (side * side), cell = i % (side * side);
        float x = (cell % side - side / 2) * 1.2f + 0.1f * static_cast<float>(layer % 2);
        float z = (cell / side - side / 2) * 1.2f;
        out.push_back(
            {i % 3, {x, 1.0f + 1.2f * layer, z}, {15.0f * (i % 5), 40.0f * (i % 7), 10.0f * (i % 3)}});
    }
    return out;
}

constexpr float kBoxSize = 0.6f;
constexpr float kSphereRadius = 0.3f;
constexpr float kCapsuleRadius = 0.25f, kCapsuleHeight = 0.9f;

struct OurHeap {
    engine::Runtime rt{Scene::Options()};
    engine::PhysicsWorld& physics = rt.Service<engine::PhysicsWorld>();

    explicit OurHeap(int count) {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().set_position({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->set_size({100, 1, 100});
        for (const HeapBody& b : Heap(count)) {
            GameObject* go = GameObject::Create("Body");
            go->transform().set_position(b.position);
            go->transform().set_eulerAngles(b.euler);
            go->AddComponent<engine::Rigidbody>();
            if (b.kind == 0) {
                go->AddComponent<engine::BoxCollider>()->set_size({kBoxSize, kBoxSize, kBoxSize});
            } else if (b.kind == 1) {
                go->AddComponent<engine::SphereCollider>()->set_radius(kSphereRadius);
            } else {
                auto* c = go->AddComponent<engine::CapsuleCollider>();
                c->set_radius(kCapsuleRadius);
                c->set_height(kCapsuleHeight);
            }
        }
        physics.SyncTransforms();
    }
    void Step() { physics.FixedStep(kDt); }
};

struct RawHeap {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    explicit RawHeap(int count) {
        world.setGravity({0, -9.81f, 0});
        auto box = [](btScalar half) {
            auto s = std::make_unique<btBoxShape>(btVector3(half, half, half));
            s->setMargin(std::min(btScalar(0.04f), half * btScalar(0.2f)));  // as the engine sets it
            return s;
        };
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)));
        shapes.back()->setMargin(0.04f);
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(shapes.back().get());
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}));
        ground->setFriction(0.6f);
        world.addCollisionObject(ground.get());
        objects.push_back(std::move(ground));
        // The engine's default angular drag of 0.05 per second, as Bullet's damping for this step.
        btScalar angular = 1.0f - std::pow(1.0f - 0.05f * kDt, 1.0f / kDt);
        for (const HeapBody& b : Heap(count)) {
            // A shape of its own per body, as each of the engine's colliders has.
            if (b.kind == 0)
                shapes.push_back(box(kBoxSize / 2));
            else if (b.kind == 1)
                shapes.push_back(std::make_unique<btSphereShape>(kSphereRadius));
            else
                shapes.push_back(
                    std::make_unique<btCapsuleShape>(kCapsuleRadius, kCapsuleHeight - 2 * kCapsuleRadius));
            btCollisionShape* shape = shapes.back().get();
            engine::Quaternion q = engine::Quaternion::Euler(b.euler);
            btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), {b.position.x, b.position.y, b.position.z});
            btVector3 inertia;
            shape->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
            info.m_startWorldTransform = pose;
            info.m_friction = 0.6f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setSleepingThresholds(0.1f, 0.1f);
            body->setDamping(0.0f, angular);
            world.addRigidBody(body.get());
            objects.push_back(std::move(body));
        }
    }
    ~RawHeap() {
        for (auto& o : objects) {
            if (auto* rb = btRigidBody::upcast(o.get()))
                world.removeRigidBody(rb);
            else
                world.removeCollisionObject(o.get());
        }
    }
    void Step() { world.stepSimulation(kDt, 0, kDt); }
};

// This thread's processor time, so other work on a shared machine does not land in one side's figure.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

template <typename HeapT>
void TimeHeap(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        HeapT heap(count);
        double start = ThreadSeconds();
        for (int i = 0; i < kHeapSteps; ++i) heap.Step();
        state.SetIterationTime((ThreadSeconds() - start) / kHeapSteps);
    }
}

void BM_HeapStepOurs(benchmark::State& state) {
    TimeHeap<OurHeap>(state);
}
void BM_HeapStepRawBullet(benchmark::State& state) {
    TimeHeap<RawHeap>(state);
}
// Ours and Bullet side by side at each size, all timed alike; main() interleaves their repetitions.
void Heap_Step_Timing(benchmark::internal::Benchmark* b) {
    b->Iterations(2)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(15)
        ->ReportAggregatesOnly(true);
}
BENCHMARK(BM_HeapStepOurs)->Arg(100)->Apply(Heap_Step_Timing);
BENCHMARK(BM_HeapStepRawBullet)->Arg(100)->Apply(Heap_Step_Timing);
BENCHMARK(BM_HeapStepOurs)->Arg(1600)->Apply(Heap_Step_Timing);
BENCHMARK(BM_HeapStepRawBullet)->Arg(1600)->Apply(Heap_Step_Timing);

// Prints the usual table, then our heap step's median over Bullet's at each size.
class RatioReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
    }
    void PrintRatios() const {
        for (const char* size : {"100", "1600"}) {
            auto ours = medians_.find(std::string("BM_HeapStepOurs/") + size);
            auto raw = medians_.find(std::string("BM_HeapStepRawBullet/") + size);
            if (ours == medians_.end() || raw == medians_.end() || raw->second <= 0) continue;
            std::printf(
                "physics step, %s bodies: ours %.1f us, raw Bullet %.1f us, ratio %.3f (goal <= 1.15)\n",
                size, ours->second, raw->second, ours->second / raw->second);
        }
    }

  private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the benchmarks run interleaved in random order unless told otherwise, so a busy
    // moment on the machine does not fall on one side of a ratio only.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
