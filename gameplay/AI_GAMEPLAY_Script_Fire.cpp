// The rival's firing: the shooting step with its gates, the shots by weapon kind
// through the centre of its own view, hits through the shared resolver with the
// rival's own policy, its damage roll, the flame, beams, tracers and shells.

#include <initializer_list>
#include <string_view>

#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SoundManager.h"
#include "engine/fx/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/LASERSHOT_Script.h"
#include "gameplay/LAUNCHER_SHELL_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "gameplay/Weapon_Beams.h"

namespace {

constexpr char kShotLaser[] = "10_Effect_Prefab/Shot_Laser";
constexpr char kLauncherShell[] = "10_Effect_Prefab/Launcher_Shell_OJ";
constexpr char kRocketShell[] = "10_Effect_Prefab/RPG_Rocket_OJ";

// The rays share the same sight line, and each one is resolved as a hit of its own.
constexpr int kShotgunRays = 8;
// Rolls 0 to 10 pass, which is eleven in a hundred.
constexpr int kPierceChance = 10;  // a roll of 0..99 at most this pierces
constexpr int kSwapBelow = 5;      // a roll of 0..9 below this swaps instead of reloading
constexpr int kReserve = 9999;
// The barrels' wanted speed must reach this before a shot: 499 still waits, 500 fires.
constexpr float kSpinUpSpeed = 500;
constexpr float kShellSpeed = 200;
constexpr float kTracerSpeed = 0.2f;
constexpr int kFlameSound = 94;

// Exact, case-sensitive comparison with each name.
bool Is(std::string_view value, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (value == name) return true;
    return false;
}

}  // namespace

// ---- The firing step ----------------------------------------------------------------------------

void AI_GAMEPLAY_Script::AI_Shooting_Step() {
    // The throw coroutine has already set the state to IDLE, so firing starts over cleanly when
    // the flag drops.
    if (Grenade_Ani_Check) return;
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    switch (Shooting_State) {
        case AI_SHOOTING::IDLE:
            if (Shot_Button_Down_Check) Shooting_State = AI_SHOOTING::SHOOTING;
            // Must follow the trigger test. With an empty magazine it replaces SHOOTING by
            // RELOAD_INIT, or by IDLE after a swap. It runs without the trigger too, so the rival
            // can reload while it is still searching.
            Reload_Init_Check();
            break;
        case AI_SHOOTING::SHOOTING:
            Shot_Fire_Step(*weapon);
            break;
        case AI_SHOOTING::RELOAD_INIT:
            // Lets the current clip finish before the reload is requested, so the last shot's
            // animation is not cut off.
            if (weapon->Animation_isPlaying()) break;
            Shooting_State = AI_SHOOTING::RELOADING;
            weapon->Reload_State = RELOAD_STATE::RELOAD_START;
            weapon->Zoom_State = ZOOM_STATE::ZOOM_OUT;
            // A reload also ends the burst, so the barrels stop and no beam stays lit during it.
            Shot_End_Operation();
            break;
        case AI_SHOOTING::RELOADING:
            // The weapon model reports the end through Reload_State. Setting it back to IDLE takes
            // note of that report, and a trigger still held goes straight on to SHOOTING.
            if (weapon->Reload_State != RELOAD_STATE::RELOAD_END) break;
            weapon->Reload_State = RELOAD_STATE::IDLE;
            Shooting_State = Shot_Button_Down_Check ? AI_SHOOTING::SHOOTING : AI_SHOOTING::IDLE;
            break;
        case AI_SHOOTING::SHOT_END:
            break;
    }
}

// Fires at most one shot per call. The gates run in order: trigger, rounds, barrel spin, then a
// playing clip; the first that fails ends the step.
void AI_GAMEPLAY_Script::Shot_Fire_Step(WEAPON_Script& weapon) {
    if (!Shot_Button_Down_Check) {
        Shooting_State = AI_SHOOTING::IDLE;
        Shot_End_Operation();
        return;
    }
    if (weapon.Magazine_NOW <= 0) {
        Beam_Effect_Remove();
        return;
    }
    if (MiniGun_Ready_Check(weapon)) return;
    // Placed ahead of the clip test so that a live beam follows the view on frames that fire
    // nothing as well.
    PlasmaGun_LaserBeam_Move();
    // Any clip playing (the "Fire" clip above all) holds the next shot: the clip sets the rate of fire.
    if (weapon.Animation_isPlaying() || weapon.Animation_isPlaying("Fire")) return;

    if (GAMECAMERA_Script* rig = AIGameCamera_Script.Get()) {
        // These two kinds shake the camera by the weapon's own values; the rest share one short
        // shake.
        if (Is(weapon.Weapon_Type, {"LASER", "FLAME"}))
            rig->Camera_Shake_Time(weapon.Shake_Time, weapon.Shake_Size);
        else
            rig->Camera_Shake_Time(0.08f, 1);
    }
    // Rolled once per shot. The launcher, rocket and flame branches do not use the result, and the
    // revolver pierces regardless of it.
    const THROUGH_SHOT_STATE state = engine::Random::Range(0, 100) <= kPierceChance
                                         ? THROUGH_SHOT_STATE::THROUGH
                                         : THROUGH_SHOT_STATE::NORMAL;
    Weapon_Fire(weapon, state);

    weapon.Weapon_Shot_Ani();
    weapon.Bullet_Minus(1);
    if (weapon.Zoom_State != ZOOM_STATE::ZOOM_IN) Aim_Move_Distance += weapon.Aim_Move_Distance_Plus;
    // Comes after the round is taken, so a shot that empties the magazine leads to a swap or
    // reload in the same frame. A swap changes the weapon in hand, so nothing after this may
    // assume that the parameter is still it.
    Reload_Init_Check();
}

// Weapon_Type picks the branch, and the last branch looks at Weapon_Name to give a PLASMAGUN of
// another type a beam in place of a tracer.
void AI_GAMEPLAY_Script::Weapon_Fire(WEAPON_Script& weapon, THROUGH_SHOT_STATE state) {
    auto muzzle = [this]() {
        // Without a muzzle the tracer starts at the world origin.
        const engine::GameObject* m = Shot_Hit_Start_Transform.Get();
        return m ? m->transform().position() : engine::Vector3{};
    };
    const std::string& type = weapon.Weapon_Type;
    if (Is(type, {"PUMPSHOTGUN", "AUTOSHOTGUN"})) {
        // One pierce roll for the whole spread.
        for (int ray = 0; ray < kShotgunRays; ++ray) {
            // The hit check must run before the tracer is made, because it sets the point the
            // tracer flies to.
            Shot_Hit_Check_Operation(state);
            Shot_Laser_Make(muzzle(), Shot_Hit_Target_Pos);
        }
    } else if (type == "LAUNCHER") {
        Shell_Make(false);
    } else if (type == "ROCKET") {
        // Hides the round on the weapon, since the flying shell takes its place.
        if (engine::GameObject* loaded = weapon.RPG_Bullet.Get()) loaded->SetActive(false);
        Shell_Make(true);
    } else if (type == "REVOLVER") {
        Shot_Hit_Check_Operation(THROUGH_SHOT_STATE::THROUGH);
        Shot_Laser_Make(muzzle(), Shot_Hit_Target_Pos);
    } else if (type == "FLAME") {
        // Hits come from the box sweep, not from the beam, which is only the visible flame.
        FlameThrower_Shot_Hit_Check_Operation();
        FlameThrower_Beam_Make();
    } else if (type == "LASER") {
        Shot_Hit_Check_Operation(state);
        PlasmaGun_LaserBeam_Make();
    } else {
        Shot_Hit_Check_Operation(state);
        if (weapon.Weapon_Name == "PLASMAGUN")
            PlasmaGun_LaserBeam_Make();
        else
            Shot_Laser_Make(muzzle(), Shot_Hit_Target_Pos);
    }
}

// True means wait. Weapons not named here never wait. The first call in IDLE starts the spin and
// blocks the shot, and later calls block until the barrels are in ROTATING and fast enough. After
// a burst the state is ROTATE_END, which also blocks, so the barrels must come back to IDLE before
// a new spin can start.
bool AI_GAMEPLAY_Script::MiniGun_Ready_Check(WEAPON_Script& weapon) {
    if (!Is(weapon.Weapon_Name, {"M134", "M134D", "M13D-T", "PLASMAGUN"})) return false;
    switch (weapon.MiniGun_Barrels_State) {
        case MINIGUN_BARRELS_STATE::IDLE:
            weapon.MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATE_START;
            return true;
        case MINIGUN_BARRELS_STATE::ROTATING:
            return weapon.MiniGun_Wanted_Speed < kSpinUpSpeed;
        default:
            return true;
    }
}

// The barrel state is set on whatever weapon is in hand; for one without spinning barrels it has
// no effect on the ready check. It acts on the current weapon, so it has to run before a swap if
// the old barrels are to stop.
void AI_GAMEPLAY_Script::Shot_End_Operation() {
    if (WEAPON_Script* weapon = Weapon_In_Hand())
        weapon->MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATE_END;
    Beam_Effect_Remove();
}

// May be called on many frames in a row, as the match-end step does. The laser part returns at
// once when no beam exists.
void AI_GAMEPLAY_Script::Beam_Effect_Remove() {
    PlasmaGun_LaserBeam_Disable();
    FlameThrower_Beam_Disable();
}

// ---- Empty magazine, reload and swap ---------------------------------------------------------------

void AI_GAMEPLAY_Script::Reload_Init_Check() {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon || weapon->Magazine_NOW > 0) return;
    // Rolls 0 to 4 of 0 to 9 swap, and 5 to 9 reload.
    if (engine::Random::Range(0, 10) < kSwapBelow)
        Weapon_Change_Button_Event();
    else
        Reload_Start();
}

void AI_GAMEPLAY_Script::Reload_Start() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    // The rival's reserve never runs dry.
    if (weapon->Totoal_Bullet < weapon->Magazine_MAX && weapon->Totoal_Bullet <= 0)
        weapon->Totoal_Bullet = kReserve;
    // Only requests the reload. The shooting step passes it to the model once the current clip has
    // ended. A reserve of 12 against a magazine of 30 is left at 12; only a reserve of 0 or less
    // is refilled.
    Shooting_State = AI_SHOOTING::RELOAD_INIT;
}

void AI_GAMEPLAY_Script::Weapon_Change_Button_Event() {
    if (GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) return;
    // Any index other than slot 1 leads to slot 1, so repeated calls alternate between the two
    // weapons.
    AI_Gun_Index = AI_Gun_Index == WeaponSlot_1 ? WeaponSlot_2 : WeaponSlot_1;
    for (const auto& [index, ref] : Weapon_Script)
        if (WEAPON_Script* model = ref.Get()) model->Weapon_View(index == AI_Gun_Index);
    // Starting from IDLE puts the new weapon through the empty-magazine check, so a swap to
    // another empty weapon rolls again on a later step.
    Shooting_State = AI_SHOOTING::IDLE;
    // Released here, so the new weapon fires only after the decision step presses the trigger
    // again.
    Shot_Button_Down_Check = false;
    // Forgets the old weapon's hit point. Until the new weapon hits something, its tracers head
    // for the world origin.
    Shot_Hit_Target_Pos = {};
    const WEAPON_Script* in_hand = Weapon_In_Hand();
    // The muzzle has to change with the weapon, or tracers and shells would start from the hidden
    // model.
    Shot_Hit_Start_Transform = in_hand ? in_hand->Shot_Start_Transform : engine::Ref<engine::GameObject>{};
}

// ---- Hits ----------------------------------------------------------------------------------------

float AI_GAMEPLAY_Script::AI_ATK(bool& Critical) const {
    Critical = false;
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return 0;
    const GAMEPLAY_Script* driver = GamePlay_Script.Get();
    auto gear = [driver](int slot) { return driver ? driver->Gear_Effect(slot) : 0.0f; };
    // Each level above 1 adds a tenth of the base, and gear then scales the sum: ATK 100 at level
    // 3 gives 120, and an effect of 0.1 makes it 132.
    const float atk =
        (weapon->ATK + weapon->ATK * static_cast<float>(weapon->Level - 1) * 0.1f) * (1 + gear(4));
    // Critical is a percentage: 25 passes for about a quarter of the rolls. The multiplier is 1.3
    // plus gear, so 132 with an effect of 0.2 becomes 198.
    if (weapon->Critical >= engine::Random::Range(0.0f, 100.0f)) {
        Critical = true;
        return atk * (1.3f + gear(3));
    }
    return atk;
}

// Built anew for each hit, so it reflects the weapon in hand and the gear at that moment.
Hit_Policy AI_GAMEPLAY_Script::AI_Hit_Policy() const {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    const GAMEPLAY_Script* driver = GamePlay_Script.Get();
    Hit_Policy policy = Hit_Resolver::Gun_Policy(weapon ? weapon->Weapon_Type : std::string(),
                                                 driver ? driver->Gear_Effect(0) : 0, BARREL_RULE::AI_SIDE);
    if (weapon && weapon->Weapon_Name == "PLASMAGUN") policy.Wall_Mark = false;
    // Damage is a callback, so the roll is made when the resolver asks for it. It captures this
    // component, so the policy must not outlive it.
    policy.Damage = [this](bool& critical) { return AI_ATK(critical); };
    if (GAMECAMERA_Script* rig = AIGameCamera_Script.Get())
        policy.Blood_Facing = &rig->gameObject().transform();
    return policy;
}

// The sweep is null for single rays. The flame passes one sweep for all its hits, which lets the
// resolver know whom it has already burned.
Hit_Outcome AI_GAMEPLAY_Script::Hit_Check_Operation(const Hit_Input& hit, Hit_Sweep* sweep) {
    const engine::GameObject* muzzle = Shot_Hit_Start_Transform.Get();
    const Hit_Outcome out = Hit_Resolver::Resolve(AI_Hit_Policy(), hit,
                                                  muzzle ? muzzle->transform().position() : engine::Vector3{},
                                                  Zombie_Script, sweep);
    // Only a barrel hit that was applied shakes the view.
    if (out.Kind == HIT_KIND::BARREL && out.Applied)
        if (GAMECAMERA_Script* rig = AIGameCamera_Script.Get()) rig->Camera_Shake_Time(0.5f, 1);
    return out;
}

engine::Ray AI_GAMEPLAY_Script::Sight_Ray() const {
    const GAMECAMERA_Script* rig = AIGameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    if (!camera) return engine::Ray({}, engine::Vector3::forward());
    // Uses the halves stored by Ready_Init: a view of 1280 by 720 aims through pixel (640, 360).
    // Without that step both are 0 and the ray leaves through pixel (0, 0).
    return camera->ScreenPointToRay(
        {static_cast<float>(Screen_Width_Half), static_cast<float>(Screen_Height_Half), 0});
}

void AI_GAMEPLAY_Script::Shot_Hit_Check_Operation(THROUGH_SHOT_STATE state) {
    // A miss keeps the last hit point; the tracer goes there.
    for (const engine::RaycastHit& hit : Hit_Resolver::Shot_Ray_Hits(Sight_Ray(), state, Shot_RaycastHit)) {
        // Overwritten by each hit, so a piercing shot's tracer ends at the last hit handled.
        Shot_Hit_Target_Pos = hit.point;
        Hit_Check_Operation(Hit_Input::From_Raycast(hit));
    }
}

void AI_GAMEPLAY_Script::FlameThrower_Shot_Hit_Check_Operation() {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    const engine::GameObject* box = weapon ? weapon->Hit_Check_Box_OJ.Get() : nullptr;
    const GAMECAMERA_Script* rig = AIGameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    if (!box || !camera) return;
    // Declared outside the loop so that all hits of this shot share it; one per hit would burn a
    // zombie once for every collider in the box. The next shot starts with a new one and can burn
    // the same zombie again.
    Hit_Sweep sweep;
    for (const Hit_Input& in : Hit_Resolver::Flame_Box_Hits(*box, camera->forward())) {
        Shot_Hit_Target_Pos = in.Point;
        Hit_Check_Operation(in, &sweep);
    }
}

// ---- Effects ----------------------------------------------------------------------------------------

void AI_GAMEPLAY_Script::Shot_Laser_Make(engine::Vector3 start, engine::Vector3 target) {
    engine::GameObject* tracer = engine::Templates::Instantiate(kShotLaser);
    if (!tracer) return;
    // Without its script nothing here would drive the tracer, so it is destroyed after a tenth of
    // a second and does not stay in the scene.
    if (LASERSHOT_Script* line = tracer->GetComponent<LASERSHOT_Script>())
        line->Laser_Shot_Init(start, target, kTracerSpeed);
    else
        engine::Destroy(tracer, 0.1f);
}

// The shell starts with the muzzle's position and rotation, not along the sight ray. With no
// muzzle it starts at the world origin, unrotated.
void AI_GAMEPLAY_Script::Shell_Make(bool rocket) {
    engine::GameObject* muzzle = Shot_Hit_Start_Transform.Get();
    engine::GameObject* shell = engine::Templates::Instantiate(rocket ? kRocketShell : kLauncherShell);
    if (!shell) return;
    LAUNCHER_SHELL_Script* script = shell->GetComponent<LAUNCHER_SHELL_Script>();
    // A shell without its script cannot be launched, so it is removed at once.
    if (!script) {
        engine::Destroy(shell);
        return;
    }
    script->Launcher_Shell_Init(rocket ? SHELL_KIND_STATE::ROCKET : SHELL_KIND_STATE::LAUNCHER,
                                muzzle ? muzzle->transform().position() : engine::Vector3{},
                                muzzle ? muzzle->transform().rotation() : engine::Quaternion::identity(),
                                kShellSpeed);
    // Its blast reaches only the zombies sent against the rival.
    script->Shooter_Side = ENEMY_TARGET::AI;
}

// Stays silent only when Flame_Make returns false and no flame object exists. A flame already
// burning from an earlier shot therefore still sounds.
void AI_GAMEPLAY_Script::FlameThrower_Beam_Make() {
    // The rival's flame sounds on every shot.
    if (!Weapon_Beams::Flame_Make(*this,
                                  Weapon_Beams::Flame{FlameThrower_Beam_OJ, ParticleSystem_Main,
                                                      Start_Life_Time, FlameThrower_Beam_Coroutine},
                                  Shot_Hit_Start_Transform.Get()) &&
        !FlameThrower_Beam_OJ.Get())
        return;
    SoundManager* sound = SoundManager::i();
    sound->Sound_One_Play(sound->Audio_Source_Effect, kFlameSound);
}

// Must be given the same four members as Flame_Make, because they hold the live flame and its fade
// between calls.
void AI_GAMEPLAY_Script::FlameThrower_Beam_Disable() {
    Weapon_Beams::Flame_Disable(*this, Weapon_Beams::Flame{FlameThrower_Beam_OJ, ParticleSystem_Main,
                                                           Start_Life_Time, FlameThrower_Beam_Coroutine});
}

void AI_GAMEPLAY_Script::PlasmaGun_LaserBeam_Make() {
    // Called on every shot, but a live beam is kept, so there is never more than one.
    if (PlasmaGun_Laser_OJ.Get()) return;
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    const std::string_view path = Weapon_Beams::Laser_Beam_Path(*weapon);
    if (engine::GameObject* beam = Weapon_Beams::At_Muzzle(path, Shot_Hit_Start_Transform.Get()))
        PlasmaGun_Laser_OJ = engine::Ref<engine::GameObject>(beam);
}

// Turns the muzzle, not the beam object, towards the point where the centre of the view lands. The
// muzzle sits apart from the camera, so the two directions differ. When the ray hits nothing, the
// muzzle keeps its last facing.
void AI_GAMEPLAY_Script::PlasmaGun_LaserBeam_Move() {
    if (!PlasmaGun_Laser_OJ.Get()) return;
    engine::GameObject* muzzle = Shot_Hit_Start_Transform.Get();
    if (!muzzle) return;
    const engine::Ray ray = Sight_Ray();
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
        ray.origin, ray.direction, engine::Mathf::Infinity, Link_Script::i()->New_Survival_Pass_Box_Layer);
    if (hit) muzzle->transform().LookAt(hit->point);
}

void AI_GAMEPLAY_Script::PlasmaGun_LaserBeam_Disable() {
    engine::GameObject* beam = PlasmaGun_Laser_OJ.Get();
    if (!beam) return;
    engine::Destroy(beam);
    // Clearing the handle lets the next shot build a new beam and makes a repeated call do
    // nothing.
    PlasmaGun_Laser_OJ = {};
}
