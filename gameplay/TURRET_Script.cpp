/*
 * Runs the turret as a state machine, one step per frame: a search picks the target, the head
 * turns until a zombie is on the muzzle's line, then it fires until the target is gone and
 * searches again. Turret_Init has to come first, since it supplies the driver, the zombie registry
 * and the weapon's figures, and Update does nothing before it. The steps share
 * Target_Zombie_Script, and bullets get their damage from Turret_ATK through the hit policy.
 */
#include "gameplay/TURRET_Script.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Helper_Shot.h"
#include "gameplay/LASERSHOT_Script.h"
#include "gameplay/LAUNCHER_SHELL_AI_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"
#include "gameplay/Survival_Upgrade.h"
#include "gameplay/Visible_Target_Search.h"

GRIMHOLD_COMPONENT(TURRET_Script, "TURRET_Script",
                   t.Field("Turret_Index", &TURRET_Script::Turret_Index)
                       .Field("Animation_Fire_Name", &TURRET_Script::Animation_Fire_Name)
                       .Field("Zombie_Damage_MAX", &TURRET_Script::Zombie_Damage_MAX)
                       .Field("OverlapSphere_Value", &TURRET_Script::OverlapSphere_Value)
                       .Field("Animation_Component", &TURRET_Script::Animation_Component)
                       .Field("Zombie_Look_OJ", &TURRET_Script::Zombie_Look_OJ)
                       .Field("Shot_Point_OJ", &TURRET_Script::Shot_Point_OJ)
                       .Field("Turret_Offset_Vec", &TURRET_Script::Turret_Offset_Vec)
                       .Field("Turret_Head_Move_Speed", &TURRET_Script::Turret_Head_Move_Speed))

namespace {
constexpr float kTracerFraction = 0.4f;
constexpr float kCriticalFactor = 1.3f;
constexpr float kShotSpread = 0.5f;
}  // namespace

void TURRET_Script::Awake() {
    Turret_State = TURRET_STATE::IDLE;
}

void TURRET_Script::Turret_Init(engine::Ref<GAMEPLAY_Script> driver, const Zombie_Registry* zombies) {
    GamePlay_Script = driver;
    // Held as a plain pointer, so the registry has to outlive the turret's use of it.
    Zombie_Script = zombies;
    // Linked here rather than on creation: the scene's turrets are made before the rig, and the
    // drone's template is also built outside a mission.
    GameCamera_Script = Partner_Link::Component<GAMECAMERA_Script>(Mission_Names::Camera_SET, "TURRET_Script",
                                                                   "GAMECAMERA_Script");
    Turret_State = TURRET_STATE::IDLE;
    // Raises the aim one unit above the zombie's position; the search and the shot both use it.
    Target_Zombie_Offset_Vec = {0, 1, 0};
    auto row = ALLDATA::SURVIVAL_WEAPON_DATA.find(Turret_Index);
    if (row != ALLDATA::SURVIVAL_WEAPON_DATA.end()) {
        Turret_Atk = row->second.Atk;
        Turret_Fire_Speed = row->second.Fire_Speed;
        Turret_Critical = row->second.Critical;
        Turret_Atk_Type = row->second.Turret_Atk_Type;
    } else {
        engine::Log::Error("TURRET_Script: no survival weapon row " + std::to_string(Turret_Index));
    }
    const Survival_Upgrade add = Survival_Upgrade::Of(Turret_Index);
    Survival_Add_Atk = add.Add_Atk;
    Survival_Add_Fire_Speed = add.Add_Fire_Speed;
    Survival_Add_Critical = add.Add_Critical;
    // Speed is summed once here, while the attack and critical additions stay apart until
    // Turret_ATK adds them at each roll. Adding them here as well would count them twice.
    Turret_Fire_Speed += Survival_Add_Fire_Speed;
    switch (Animation_Fire_Name) {
        case TURRET_FIRE_ANI_NAME::Turret_01_Fire:
            Fire_Ani_Name = "Turret_01_Fire";
            break;
        case TURRET_FIRE_ANI_NAME::Turret_02_Fire:
            Fire_Ani_Name = "Turret_02_Fire";
            break;
        // Takes Turret_03_Fire and also a scene value outside the enum.
        default:
            Fire_Ani_Name = "Turret_03_Fire";
            break;
    }
    Operation_Check = true;
}

float TURRET_Script::Turret_ATK(bool& Critical) {
    const float attack = Turret_Atk + Survival_Add_Atk;
    // The chance is a percentage: 15 from the row plus 5 from upgrades makes a roll of 20 or less
    // critical, and an attack of 100 then becomes 130.
    Critical = engine::Random::Range(0.0f, 100.0f) <= Turret_Critical + Survival_Add_Critical;
    return Critical ? attack * kCriticalFactor : attack;
}

void TURRET_Script::Zombie_Damage_Num_Make(int Damage, bool Critical, engine::Vector3 Position) {
    Helper_Shot::Damage_Num(GameCamera_Script.Get(), Damage, Critical, Position);
}

ZOMBIE_Script* TURRET_Script::Living_Target() const {
    ZOMBIE_Script* target = Target_Zombie_Script.Get();
    // A missing target and a dead one both come out as null, so callers need a single test.
    return Visible_Target_Search::Alive(target) ? target : nullptr;
}

void TURRET_Script::Update() {
    if (!Operation_Check) return;
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    // Turrets fight on through GAME_RESULT_INIT; in other states they freeze with their state and
    // turn time kept.
    if (!driver || (driver->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY &&
                    driver->GamePlay_State != GAMEPLAY_STATE::GAME_RESULT_INIT))
        return;
    switch (Turret_State) {
        case TURRET_STATE::IDLE:
            Turret_State = TURRET_STATE::SEARCH;
            break;
        case TURRET_STATE::SEARCH:
            Search_Step();
            break;
        case TURRET_STATE::HEAD_MOVE:
            Head_Move_Step();
            break;
        case TURRET_STATE::SHOT:
            Shot_Step();
            break;
    }
}

void TURRET_Script::Search_Step() {
    engine::GameObject* muzzle = Shot_Point_OJ.Get();
    if (!muzzle || !Zombie_Script) return;
    const auto listed = Visible_Target_Search::Search(*Zombie_Script, muzzle->transform().position(),
                                                      Target_Zombie_Offset_Vec);
    // Stays in SEARCH, so the next frame looks again.
    if (listed.empty()) return;
    int pick = engine::Random::Range(0, Pick_Among);
    // A draw past the end of a short list falls back to the first entry: with two zombies listed,
    // a draw of 2 or 3 picks entry 0, which favours it.
    if (pick >= static_cast<int>(listed.size())) pick = 0;
    Target_Zombie_Script = listed[pick].Zombie;
    Turret_Head_Move_Time_MAX = Head_Move_Time;
    Turret_State = TURRET_STATE::HEAD_MOVE;
}

void TURRET_Script::Head_Move_Step() {
    if (!Living_Target()) {
        Turret_State = TURRET_STATE::SEARCH;
        return;
    }
    Turret_Head_Move_Time_MAX -= engine::Time::deltaTime();
    // Two seconds of turning without a line give the target up. There is no return here: the head
    // still turns this frame, and a line found below replaces SEARCH with SHOT.
    if (Turret_Head_Move_Time_MAX <= 0) {
        Turret_Head_Move_Time_MAX = 0;
        Turret_State = TURRET_STATE::SEARCH;
    }
    Head_Turn();
    engine::GameObject* muzzle = Shot_Point_OJ.Get();
    // The test is not given the target, so another zombie on the muzzle's line also opens fire;
    // the shot itself is still aimed at the target.
    if (muzzle &&
        Visible_Target_Search::Zombie_Along(muzzle->transform().position(), muzzle->transform().forward()))
        Turret_State = TURRET_STATE::SHOT;
}

void TURRET_Script::Shot_Step() {
    // The one way out of SHOT: neither the turn time nor the muzzle's line is tested again here.
    if (!Living_Target()) {
        Turret_State = TURRET_STATE::SEARCH;
        return;
    }
    // Turning comes first because a launcher shell leaves with the muzzle's rotation.
    Head_Turn();
    Shot_Operation();
}

void TURRET_Script::Head_Turn() {
    engine::GameObject* head = Zombie_Look_OJ.Get();
    ZOMBIE_Script* target = Target_Zombie_Script.Get();
    if (!head || !target) return;
    Helper_Shot::Head_Turn(head->transform(), target->transform().position(), Turret_Offset_Vec,
                           engine::Time::deltaTime() * Turret_Head_Move_Speed);
}

void TURRET_Script::Shot_Operation() {
    engine::Animation* clips = Animation_Component.Get();
    // The fire clip paces the shots: none leaves while it plays, so its speed sets the rate of
    // fire.
    if (clips && clips->IsPlaying(Fire_Ani_Name)) return;
    engine::GameObject* muzzle = Shot_Point_OJ.Get();
    ZOMBIE_Script* target = Target_Zombie_Script.Get();
    if (!muzzle || !target) return;
    Start_Pos = muzzle->transform().position();
    // The spread is a distance, not an angle: 0.5 units sideways is about 5.7 degrees off at 5
    // units but 2.9 at 10.
    const engine::Vector3 spread{engine::Random::Range(-kShotSpread, kShotSpread),
                                 engine::Random::Range(-kShotSpread, kShotSpread),
                                 engine::Random::Range(-kShotSpread, kShotSpread)};
    // The full vector from muzzle to aim point, not a unit vector. Without spread, a muzzle at (0,
    // 1, 0) and a zombie at (0, 0, 10) give (0, 0, 10).
    Shot_Dir = target->transform().position() + Target_Zombie_Offset_Vec + spread - Start_Pos;
    Shot_RaycastHit = engine::Physics::Raycast(Start_Pos, Shot_Dir);
    // A ray that meets nothing starts no clip, so the next frame can try again with a new spread.
    if (!Shot_RaycastHit) return;
    if (Turret_Atk_Type == TURRET_ATK_TYPE::LAUNCHER) {
        // For a launcher the ray only decides whether to fire; the shell gets the muzzle's
        // rotation instead of Shot_Dir, and the turret itself as its owner.
        if (engine::GameObject* shell = engine::Templates::Instantiate(Mission_Names::Launcher_Shell_AI_OJ))
            if (auto* script = shell->GetComponent<LAUNCHER_SHELL_AI_Script>())
                script->Launcher_Shell_Init(this, Start_Pos, muzzle->transform().rotation(),
                                            Zombie_Damage_MAX, OverlapSphere_Value);
    } else {
        // Copied before the hit is resolved, so the tracer ends where the ray struck.
        const engine::Vector3 point = Shot_RaycastHit->point;
        Bullet_Hit(*Shot_RaycastHit);
        if (engine::GameObject* tracer = engine::Templates::Instantiate(Mission_Names::Turret_Shot_Laser))
            if (auto* line = tracer->GetComponent<LASERSHOT_Script>())
                line->Laser_Shot_Init(Start_Pos, point, kTracerFraction);
    }
    if (clips && !clips->IsPlaying()) {
        clips->Play(Fire_Ani_Name);
        clips->SetSpeed(Fire_Ani_Name, Turret_Fire_Speed);
    }
}

void TURRET_Script::Bullet_Hit(const engine::RaycastHit& hit) {
    // Turret_ATK goes in as a callback, so the critical roll is made when the policy's attack is
    // asked for, not here. It captures this turret, so the policy must not outlive it.
    const Hit_Policy policy = Helper_Shot::With_Rig(
        Helper_Shot::Named(Hit_Resolver::Turret_Policy(), Weapon_Type), GameCamera_Script.Get(),
        [this](bool& critical) { return Turret_ATK(critical); });
    Hit_Resolver::Resolve(policy, Hit_Input::From_Raycast(hit), Start_Pos, Zombie_Script);
}
