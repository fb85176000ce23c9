// A mission frame in a story stage with 100 zombies walking on the crowd: the
// driver's step (spawning held at its cap), navigation, the physics step with a
// kinematic capsule per zombie. Goal: at most 1 ms per frame. The zombies' own
// per-frame logic and animators join this benchmark when the zombie actor exists.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/Link_Script.h"
#include "engine/fx/Camera.h"
#include "engine/fx/Light.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/MemoryPrefBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resource/Templates.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/DRONE_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/LAUNCHER_SHELL_Script.h"
#include "gameplay/TURRET_Script.h"
#include "gameplay/WEAPON_OJ_LINK_Script.h"
#include "gameplay/ZOMBIE_Script.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 64;

Vector3 Arena_Point(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-40, 40);
    return {pos(rng), 0, pos(rng)};
}

// The hub launched into story stage 1 past its tutorial, a 100 m walkable ground
// and the "Canvas" the health bars go under.
void Story_Arena(Runtime& rt) {
    Log::SetStderr(false);
    rt.SetPrefs(std::make_unique<PrefStore>(std::make_shared<MemoryPrefBackend>()));
    Link_Script* hub = Link_Script::i();
    rt.Step(kDt);
    hub->GamePlay_Mode = GAMEPLAY_MODE::STAGE;
    hub->Select_Stage_Index = 1;
    hub->Tutorial_Check[2] = 1;
    auto* surface = GameObject::Create("Ground")->AddComponent<NavSurface>();
    surface->center = {0, -0.5f, 0};
    surface->size = {100, 1, 100};
    GameObject::Create("Canvas");
}

}  // namespace

namespace {

// The player's rig as a scene has it: aim and view apart, both cameras and the shot light.
void Full_Rig(GAMECAMERA_Script& rig) {
    Transform& root = rig.gameObject().transform();
    GameObject* aim = GameObject::Create("Play_Camera_Rotation_OJ", &root);
    GameObject* view = GameObject::Create("Play_Camera_OJ", &root);
    GameObject* weapon_view = GameObject::Create("Weapon_Camera", &view->transform());
    rig.Play_Camera_Rotation_OJ = Ref<GameObject>(aim);
    rig.Play_Camera_OJ = Ref<GameObject>(view);
    rig.Play_Camera = Ref<Camera>(view->AddComponent<Camera>());
    rig.Weapon_Camera = Ref<Camera>(weapon_view->AddComponent<Camera>());
    rig.m_charLight = Ref<Light>(GameObject::Create("Char_Light", &view->transform())->AddComponent<Light>());
}

// A finger held on the left half, moving a little every frame, so the look
// control turns the aim and the rig follows it each frame.
void Look_Drag(Runtime& rt, int frame) {
    Touch touch;
    touch.fingerId = 0;
    touch.phase = frame == 0 ? TouchPhase::Began : TouchPhase::Moved;
    touch.position = {40.0f + static_cast<float>(frame % 64), 200.0f + static_cast<float>(frame % 32)};
    rt.input().QueueTouch(touch);
}

// A story frame with 100 zombies; with `looking`, also the full rig and a look drag.
void Mission_Frame_100_Zombies(benchmark::State& state, bool looking) {
    Runtime rt;
    Story_Arena(rt);
    GAMEPLAY_Script* driver = GameObject::Create("GamePlay_Script_OJ")->AddComponent<GAMEPLAY_Script>();
    auto* rig = GameObject::Create("Camera_SET")->AddComponent<GAMECAMERA_Script>();
    if (looking) Full_Rig(*rig);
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
        if (looking) Look_Drag(rt, frame - 1);
        rt.Step(kDt);
    }
    if (driver->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY)
        state.SkipWithError("the mission is not in play");
    if (looking && !driver->Touch_State) state.SkipWithError("the look drag did not take");
}

}  // namespace

static void BM_MissionFrame100Zombies(benchmark::State& state) {
    Mission_Frame_100_Zombies(state, false);
}
BENCHMARK(BM_MissionFrame100Zombies)->Unit(benchmark::kMicrosecond);

// The same frame with the look control dragging and the full rig following:
// goal at most 5 % above the frame without them.
static void BM_MissionFrame100ZombiesLooking(benchmark::State& state) {
    Mission_Frame_100_Zombies(state, true);
}
BENCHMARK(BM_MissionFrame100ZombiesLooking)->Unit(benchmark::kMicrosecond);

namespace {

// A story mission in play on a 100 m ground, with goals spread over it.
struct Body_Mission {
    Runtime rt;
    GAMEPLAY_Script* driver = nullptr;
    GAMECAMERA_Script* rig = nullptr;

    Body_Mission() {
        Story_Arena(rt);
        // The driver's own step is measured above; here it only holds the play state.
        GameObject* holder = GameObject::Create("Driver_Holder");
        holder->SetActive(false);
        driver = holder->AddComponent<GAMEPLAY_Script>();
        driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
        driver->Player_HP = driver->Player_HP_MAX = 1e9f;
        // The rig the zombies face and throw at, whose camera the health bars are seen from.
        GameObject* rig_object = GameObject::Create("Camera_SET");
        rig_object->transform().set_position({0, 1.5f, 0});
        rig = rig_object->AddComponent<GAMECAMERA_Script>();
        GameObject* eye = GameObject::Create("Play_Camera_OJ", &rig_object->transform());
        rig->Play_Camera_OJ = Ref<GameObject>(eye);
        rig->Play_Camera = Ref<Camera>(eye->AddComponent<Camera>());
        rt.Service<NavWorld>().Build();
        rt.Step(kDt);
    }

    ZOMBIE_Script* Spawn(int id) {
        GameObject* body = Templates::Instantiate("2_Char_Prefab/120101");
        if (!body) return nullptr;
        body->set_name(std::to_string(id));
        auto* zombie = body->GetComponent<ZOMBIE_Script>();
        zombie->Zombie_ID = id;
        zombie->Zombie_Atk_Type = ZOMBIE_ATK_TYPE::APPROACH;
        zombie->Zombie_Atk_Distance = 100;
        zombie->Zombie_MAX_HP = 70;
        zombie->Zombie_NOW_HP = 60;  // wounded: the bar's view check runs
        zombie->Zombie_Move_Speed = 1.5f;
        zombie->Atk_Delay = 2;
        zombie->Animator_Idel_Index = zombie->Animator_Move_Index = zombie->Animator_Atk_Index = 1;
        zombie->GamePlay_Script = Ref<GAMEPLAY_Script>(driver);
        zombie->GameCamera_Script = Ref<GAMECAMERA_Script>(rig);
        zombie->Zombie_Init();
        zombie->Animator_Speed_Init(1);
        return zombie;
    }
};

// A zombie body walking from a random arena point to a goal of its own (handed out
// through `goal` when asked); nullptr when the template is missing.
ZOMBIE_Script* Spawn_Walker(Body_Mission& mission, int id, std::mt19937& rng, GameObject** goal = nullptr) {
    ZOMBIE_Script* zombie = mission.Spawn(id);
    if (!zombie) return nullptr;
    GameObject* target = GameObject::Create("Bench_Goal_" + std::to_string(id));
    target->transform().set_position(Arena_Point(rng));
    zombie->transform().set_position(Arena_Point(rng));
    zombie->End_Navi_Pos = target->name();
    zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::NORMAL_START;
    if (goal) *goal = target;
    return zombie;
}

}  // namespace

// 100 zombie bodies running their own logic: state machine, animator and its behaviours,
// health bars, crowd and physics.
static void BM_MissionFrame100ZombieBodies(benchmark::State& state) {
    Body_Mission mission;
    std::mt19937 rng(7);
    std::vector<ZOMBIE_Script*> zombies;
    for (int id = 0; id < 100; ++id) {
        ZOMBIE_Script* zombie = Spawn_Walker(mission, id, rng);
        if (!zombie) {
            state.SkipWithError("no zombie template");
            return;
        }
        zombies.push_back(zombie);
    }
    for (int i = 0; i < 64; ++i) mission.rt.Step(kDt);
    for (auto _ : state) mission.rt.Step(kDt);
}
BENCHMARK(BM_MissionFrame100ZombieBodies)->Unit(benchmark::kMicrosecond);

// A match frame: 50 zombie bodies on each side and the rival searching, aiming
// and turning among its 50 (its firing is not counted yet). Goal: at most 1 ms.
static void BM_PvpFrame50And50ZombiesWithRival(benchmark::State& state) {
    Body_Mission mission;
    GameObject* rival_object = GameObject::Create("AI_Camera_SET");
    rival_object->transform().set_position({0, 1.6f, -30});
    Full_Rig(*rival_object->AddComponent<GAMECAMERA_Script>());
    auto* rival = rival_object->AddComponent<AI_GAMEPLAY_Script>();
    mission.rt.Step(kDt);
    // The driver here is a holder that is not found by name.
    rival->GamePlay_Script = Ref<GAMEPLAY_Script>(mission.driver);
    std::mt19937 rng(7);
    for (int id = 0; id < 100; ++id) {
        ZOMBIE_Script* zombie = mission.Spawn(id);
        if (!zombie) {
            state.SkipWithError("no zombie template");
            return;
        }
        zombie->Enemy_Target = id % 2 ? ENEMY_TARGET::AI : ENEMY_TARGET::PLAYER;
        mission.driver->Zombie_Script[id] = Ref<ZOMBIE_Script>(zombie);
        GameObject* goal = GameObject::Create("Bench_Goal_" + std::to_string(id));
        goal->transform().set_position(Arena_Point(rng));
        zombie->transform().set_position(Arena_Point(rng));
        zombie->End_Navi_Pos = goal->name();
        zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::NORMAL_START;
    }
    for (int i = 0; i < 64; ++i) mission.rt.Step(kDt);
    for (auto _ : state) mission.rt.Step(kDt);
    if (rival->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) state.SkipWithError("the rival is not in play");
}
BENCHMARK(BM_PvpFrame50And50ZombiesWithRival)->Unit(benchmark::kMicrosecond);

// One zombie's spawn: template instantiate and set-up (the body is removed outside the timing).
static void BM_ZombieSpawn(benchmark::State& state) {
    Body_Mission mission;
    int id = 0;
    for (auto _ : state) {
        ZOMBIE_Script* zombie = mission.Spawn(id++);
        state.PauseTiming();
        if (zombie) Destroy(&zombie->gameObject());
        mission.rt.Step(kDt);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZombieSpawn)->Unit(benchmark::kMicrosecond);

// ---- Helper shooters and shells -------------------------------------------------------------
// The body frame above with 20 launcher shells in flight, the raid drone and four defence
// turrets all searching among the 100 zombies every frame (a ray per zombie each). Goal: at
// most 0.3 ms per frame on top of BM_MissionFrame100ZombieBodies.
// Arguments: shells in flight; helpers 0 (off), 1 (as they play: a search when they lack a target,
// else aim and fire) or 2 (all five searching every frame, the worst case).
static void BM_MissionFrame100ZombieBodiesWithHelpers(benchmark::State& state) {
    const size_t shell_count = static_cast<size_t>(state.range(0));
    const int helpers = static_cast<int>(state.range(1));
    Body_Mission mission;
    std::mt19937 rng(7);
    for (int id = 0; id < 100; ++id) {
        GameObject* goal = nullptr;
        ZOMBIE_Script* zombie = Spawn_Walker(mission, id, rng, &goal);
        if (!zombie) {
            state.SkipWithError("no zombie template");
            return;
        }
        zombie->End_Position_OJ = Ref<GameObject>(goal);
        zombie->Zombie_MAX_HP = zombie->Zombie_NOW_HP = 1e9f;  // the helpers' hits never kill
        mission.driver->Zombie_Script[id] = Ref<ZOMBIE_Script>(zombie);
    }
    const Ref<GAMEPLAY_Script> driver(mission.driver);
    GameObject* drone_object = Templates::Instantiate("5_Boss_Raid_Prefab/Drone_1000");
    DRONE_Script* drone = drone_object ? drone_object->GetComponent<DRONE_Script>() : nullptr;
    if (!drone) {
        state.SkipWithError("no drone template");
        return;
    }
    drone->Drone_Init(driver, &mission.driver->Zombie_Script, {});
    drone_object->transform().set_position({0, 4, -5});
    std::vector<TURRET_Script*> turrets;
    for (int i = 0; i < 4; ++i) {
        GameObject* root = GameObject::Create("Bench_Turret_" + std::to_string(i));
        root->transform().set_position({-6.0f + 4 * i, 0, -5});
        GameObject* head = GameObject::Create("Turret_Head", &root->transform());
        head->transform().set_localPosition({0, 1, 0});
        GameObject* muzzle = GameObject::Create("Turret_Muzzle", &head->transform());
        muzzle->transform().set_localPosition({0, -0.6f, 0});  // as in the scenes: the barrel along -Y
        muzzle->transform().set_localRotation(Quaternion::Euler(90, 0, 0));
        auto* turret = root->AddComponent<TURRET_Script>();
        turret->Turret_Index = 2000;
        turret->Zombie_Look_OJ = Ref<GameObject>(head);
        turret->Shot_Point_OJ = Ref<GameObject>(muzzle);
        turret->Turret_Init(driver, &mission.driver->Zombie_Script);
        turrets.push_back(turret);
    }
    // Shells fly high over the arena, so they stay in flight until their time is up.
    std::vector<Ref<LAUNCHER_SHELL_Script>> shells;
    auto keep_shells = [&] {
        std::erase_if(shells, [](const Ref<LAUNCHER_SHELL_Script>& s) { return !s; });
        while (shells.size() < shell_count) {
            GameObject* made = Templates::Instantiate("10_Effect_Prefab/Launcher_Shell_OJ");
            if (!made) return;
            auto* shell = made->GetComponent<LAUNCHER_SHELL_Script>();
            const float x = -40.0f + 4 * static_cast<float>(shells.size());
            shell->Launcher_Shell_Init(SHELL_KIND_STATE::LAUNCHER, {x, 60, -40}, Quaternion::identity(), 200);
            shells.emplace_back(shell);
        }
    };
    auto keep_searching = [&] {
        if (helpers == 0) {
            drone->Operation_Check = false;
            for (TURRET_Script* turret : turrets) turret->Operation_Check = false;
            return;
        }
        if (helpers == 1) return;
        drone->Drone_Target_State = DRONE_TARGET_STATE::SEARCH;
        for (TURRET_Script* turret : turrets) turret->Turret_State = TURRET_STATE::SEARCH;
    };
    for (int i = 0; i < 64; ++i) {
        keep_shells();
        keep_searching();
        mission.rt.Step(kDt);
    }
    for (auto _ : state) {
        state.PauseTiming();
        keep_shells();
        keep_searching();
        state.ResumeTiming();
        mission.rt.Step(kDt);
    }
}
BENCHMARK(BM_MissionFrame100ZombieBodiesWithHelpers)
    ->Args({0, 0})
    ->Args({20, 0})
    ->Args({20, 1})
    ->Args({20, 2})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
