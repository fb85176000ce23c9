// Player firing: the shooting step with its gates, the shot rays with spread,
// the crosshair colour, hits through the shared resolver, the attack value, the
// flame, beams, tracers and shells, and the operations shells, grenades and
// zombies ask of the driver.

#include <cmath>

#include "core/CHEAT_Script.h"
#include "core/INVENTORY_Script.h"
#include "core/Link_Script.h"
#include "core/SoundManager.h"
#include "engine/device/Device.h"
#include "engine/fx/Camera.h"
#include "engine/fx/LineRenderer.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "gameplay/CONTROL_Panel_Script.h"
#include "gameplay/DAMAGE_NUM_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Helper_Shot.h"
#include "gameplay/LASERSHOT_Script.h"
#include "gameplay/LAUNCHER_SHELL_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "gameplay/Weapon_Beams.h"

namespace {

constexpr char kEffectFolder[] = "10_Effect_Prefab/";
constexpr char kDamageNum[] = "Damage_Num_OJ";
constexpr char kShotLaser[] = "10_Effect_Prefab/Shot_Laser";
constexpr char kLauncherShell[] = "10_Effect_Prefab/Launcher_Shell_OJ";
constexpr char kRocketShell[] = "10_Effect_Prefab/RPG_Rocket_OJ";
constexpr int kShotgunRays = 8;
constexpr int kPierceChance = 10;  // a roll of 0..99 at most this pierces: 11 in 100
constexpr int kFlameSound = 94;
constexpr float kTracerFraction = 0.2f;
constexpr float kShellSpeed = 200;
// Scales Aim_Move_Distance for the crosshair display; a distance of 1.5 is handed to the panel as
// 15.
constexpr float kCrosshairArmScale = 10;

bool Is(std::string_view value, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (value == name) return true;
    return false;
}

// Goes by weapon name, not type. MiniGun_Ready_Check holds back just these four until they are up
// to speed; other weapons skip that gate.
bool Spin_Up_Weapon(const WEAPON_Script& weapon) {
    return Is(weapon.Weapon_Name, {"M134", "M134D", "M13D-T", "PLASMAGUN"});
}

bool New_Survival() {
    return Link_Script::i()->GamePlay_Mode == GAMEPLAY_MODE::NEW_SURVIVAL;
}

// The flag alone is not enough: Cheat_Data_Use_Check must agree too, and it is not asked while the
// flag is off.
bool Cheat(bool flag) {
    return flag && CHEAT_Script::Cheat_Data_Use_Check();
}

}  // namespace

// ---- The shooting step ------------------------------------------------------------------------

void GAMEPLAY_Script::Shot_Operation() {
    // A grenade animation freezes the whole step, so a reload in progress is not advanced from
    // here either.
    if (Grenade_Ani_Check) return;
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    switch (Shooting_State) {
        case SHOOTING_STATE::IDLE:
            // The press only changes the state; the first shot comes from Shot_Fire_Step on the
            // next call.
            if (Shot_Button_Down_Check) Shooting_State = SHOOTING_STATE::SHOOTING;
            // Runs without the button as well, so a weapon that is empty while idle asks for its
            // reload by itself.
            Reload_Init_Check();
            break;
        case SHOOTING_STATE::SHOOTING:
            Shot_Fire_Step(*weapon);
            break;
        case SHOOTING_STATE::RELOAD_INIT:
            // The hand-over to the model lives with the reloads; a started reload
            // ends the fire.
            Shooting_Step();
            // The state is read again because Shooting_Step may have just changed it. Until it
            // reads RELOADING, the beams and barrels are left as they are.
            if (Shooting_State == SHOOTING_STATE::RELOADING) Shot_End_Operation();
            break;
        case SHOOTING_STATE::RELOADING:
            Shooting_Step();
            break;
        case SHOOTING_STATE::SHOT_END:
            break;
    }
}

// Fires at most one shot per call. The gates run in order: button, magazine, barrel speed, playing
// clip. A return at one of them leaves the round unspent.
void GAMEPLAY_Script::Shot_Fire_Step(WEAPON_Script& weapon) {
    // Tested before the other gates so that letting go ends the beams and the barrel spin even on
    // an empty magazine or in the middle of a clip.
    if (!Shot_Button_Down_Check) {
        Shooting_State = SHOOTING_STATE::IDLE;
        Shot_End_Operation();
        return;
    }
    // An empty magazine takes the beams away but keeps the SHOOTING state and the barrel state,
    // since the button is still held.
    if (weapon.Magazine_NOW <= 0) {
        PlasmaGun_LaserBeam_Disable();
        FlameThrower_Beam_Disable();
        return;
    }
    if (MiniGun_Ready_Check()) return;
    // Sits before the clip test on purpose: below it, a beam would follow the crosshair only on
    // steps that fire and would lag between shots.
    PlasmaGun_LaserBeam_Move();
    // Any clip playing (the "Fire" clip above all) holds the next shot: the clip sets the rate of fire.
    if (weapon.Animation_isPlaying()) return;

    Link_Script* hub = Link_Script::i();
    hub->Vibration_Start(0.1f);
    // Outside new survival, weapons share one fixed shake, except LASER and FLAME. Those two, and
    // all weapons in new survival, use the time and size set on the weapon.
    if (GAMECAMERA_Script* rig = GameCamera_Script.Get()) {
        if (!New_Survival() && !Is(weapon.Weapon_Type, {"LASER", "FLAME"}))
            rig->Camera_Shake_Time(0.08f, 1);
        else
            rig->Camera_Shake_Time(weapon.Shake_Time, weapon.Shake_Size);
    }
    // Rolled once per shot and handed to Weapon_Fire, so the eight rays of a shotgun share one
    // result instead of rolling separately.
    const THROUGH_SHOT_STATE state = engine::Random::Range(0, 100) <= kPierceChance
                                         ? THROUGH_SHOT_STATE::THROUGH
                                         : THROUGH_SHOT_STATE::NORMAL;
    Weapon_Fire(weapon, state);

    weapon.Weapon_Shot_Ani();
    weapon.Bullet_Minus(1);
    // The cheat gives the round back after Bullet_Minus rather than skipping that call, so the
    // magazine ends where it began.
    if (Cheat(CHEAT_Script::Cheat_Player_No_Reload)) weapon.Magazine_NOW += 1;
    // Each shot widens the spread unless the weapon is fully zoomed in; Aim_Move_Operation brings
    // it back down over time.
    if (weapon.Zoom_State != ZOOM_STATE::ZOOM_IN) Aim_Move_Distance += weapon.Aim_Move_Distance_Plus;
    // Checked after the round is taken, so the shot that empties the magazine asks for the reload
    // in the same step.
    Reload_Init_Check();
}

// Chooses the kind of attack by Weapon_Type first; the name is looked at only in the last branch.
// In the ray branches the hit check must run before the tracer, because it sets
// Shot_Hit_Target_Pos, where the tracer ends.
void GAMEPLAY_Script::Weapon_Fire(WEAPON_Script& weapon, THROUGH_SHOT_STATE state) {
    auto muzzle = [this]() {
        const engine::GameObject* m = Shot_Hit_Start_Transform.Get();
        return m ? m->transform().position() : engine::Vector3{};
    };
    const std::string& type = weapon.Weapon_Type;
    if (Is(type, {"PUMPSHOTGUN", "AUTOSHOTGUN"})) {
        // Each ray gets its own spread, its own hits and its own tracer. The attack value is not
        // divided by the number of rays here.
        for (int ray = 0; ray < kShotgunRays; ++ray) {
            Shot_Hit_Check_Operation(state);
            Shot_Laser_Make(muzzle(), Shot_Hit_Target_Pos);
        }
    } else if (type == "LAUNCHER") {
        // Shells and rockets cast no ray at this point, so the THROUGH or NORMAL roll has no
        // effect on them.
        Launcher_Shell_Make();
    } else if (type == "ROCKET") {
        // Switches off the rocket carried on the weapon as the flying one is made, so that both
        // are not shown at once.
        if (engine::GameObject* loaded = weapon.RPG_Bullet.Get()) loaded->SetActive(false);
        Rocket_Bullet_Make();
    } else if (type == "REVOLVER") {
        // Passes THROUGH whatever was rolled, so a revolver does not depend on kPierceChance.
        Shot_Hit_Check_Operation(THROUGH_SHOT_STATE::THROUGH);
        Shot_Laser_Make(muzzle(), Shot_Hit_Target_Pos);
    } else if (type == "FLAME") {
        FlameThrower_Shot_Hit_Check_Operation();
        FlameThrower_Beam_Make();
    } else if (type == "LASER") {
        Shot_Hit_Check_Operation(state);
        // Called on each shot, but it returns at once while a beam exists, so holding the button
        // does not stack beams.
        PlasmaGun_LaserBeam_Make();
    } else {
        Shot_Hit_Check_Operation(state);
        // Catches a PLASMAGUN whose type is none of those above; it gets the beam in place of a
        // tracer.
        if (weapon.Weapon_Name == "PLASMAGUN")
            PlasmaGun_LaserBeam_Make();
        else
            Shot_Laser_Make(muzzle(), Shot_Hit_Target_Pos);
    }
}

void GAMEPLAY_Script::Shot_End_Operation() {
    // Set for whatever weapon is in hand, though only the spin-up weapons read it here. For them
    // ROTATE_END blocks firing until the state is ROTATING again.
    if (WEAPON_Script* weapon = Weapon_In_Hand())
        weapon->MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATE_END;
    PlasmaGun_LaserBeam_Disable();
    FlameThrower_Beam_Disable();
}

void GAMEPLAY_Script::Reload_Init_Check() {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (weapon && weapon->Magazine_NOW <= 0) Reload_Start();
}

// True means hold fire. The first call in IDLE starts the spin and still returns true; the step to
// ROTATING is not made here, only waited for.
bool GAMEPLAY_Script::MiniGun_Ready_Check() {
    WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon || !Spin_Up_Weapon(*weapon)) return false;
    switch (weapon->MiniGun_Barrels_State) {
        case MINIGUN_BARRELS_STATE::IDLE:
            weapon->MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::ROTATE_START;
            return true;
        case MINIGUN_BARRELS_STATE::ROTATING:
            // The speed needed is lower in new survival: at 450 the weapon fires there but waits
            // in the other modes.
            return weapon->MiniGun_Wanted_Speed < (New_Survival() ? 400 : 500);
        // ROTATE_START and ROTATE_END both land here, so neither spinning up nor running down lets
        // a shot out.
        default:
            return true;
    }
}

// ---- Aim ---------------------------------------------------------------------------------------

void GAMEPLAY_Script::Aim_Step() {
    Aim_Move_Operation();
    Targeting_Operation();
}

engine::Vector3 GAMEPLAY_Script::Aim_Spot_Screen_Pos() const {
    // A screen-space canvas's world space is screen pixels; without a crosshair the
    // shot goes through the middle of the screen.
    if (const CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
        if (const engine::GameObject* spot = hud->Aim_Spot.Get()) return spot->transform().position();
    return {engine::Device::screenWidth() * 0.5f, engine::Device::screenHeight() * 0.5f, 0};
}

// The spread radius in pixels, measured as the height difference between two crosshair objects: a
// marker at y 580 and a spot at y 540 give 40. Without the marker it is 0, which puts shots on the
// spot itself.
float GAMEPLAY_Script::Aim_Radius_Screen() const {
    const CONTROL_Panel_Script* hud = Control_Panel_Script.Get();
    const engine::GameObject* radius = hud ? hud->Aim_Radius.Get() : nullptr;
    if (!radius) return 0;
    return radius->transform().position().y - Aim_Spot_Screen_Pos().y;
}

void GAMEPLAY_Script::Aim_Move_Operation() {
    // Leaves both the stored distance and the crosshair untouched; Screen_Camera_Ray drops the
    // spread under the same cheat.
    if (Cheat(CHEAT_Script::Cheat_Player_No_AimMove)) return;
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    // Aim_Move_Distance_Minus is a rate per second: at 10, a frame of 0.02 seconds takes off 0.2.
    Aim_Move_Distance -= engine::Time::deltaTime() * weapon->Aim_Move_Distance_Minus;
    // The weapon's start value is the floor. It also lifts a smaller distance left by another
    // weapon up to this one's start.
    if (Aim_Move_Distance < weapon->Aim_Move_Distance_Start)
        Aim_Move_Distance = weapon->Aim_Move_Distance_Start;
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
        hud->Aim_Move_Init(Aim_Move_Distance * kCrosshairArmScale);
}

void GAMEPLAY_Script::Targeting_Operation() {
    const GAMECAMERA_Script* rig = GameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    if (!camera) return;
    // Looks through the exact spot without spread, so the colour tells what is under the
    // crosshair, not where the next shot will land.
    const engine::Ray ray = camera->ScreenPointToRay(Aim_Spot_Screen_Pos());
    // A miss is stored too, so Targeting_RaycastHit does not keep an old target even though the
    // colour does.
    Targeting_RaycastHit = engine::Physics::Raycast(ray.origin, ray.direction);
    if (!Targeting_RaycastHit) return;  // nothing under the crosshair: the colour stays
    // The zombie is looked up on the root of what was hit, so a collider further down its
    // hierarchy counts as well.
    const ZOMBIE_Script* zombie =
        Targeting_RaycastHit->root ? Targeting_RaycastHit->root->GetComponent<ZOMBIE_Script>() : nullptr;
    // A body with no health left turns the crosshair white, though it can still be hit by the ray.
    Aim_Color_Red = zombie && zombie->Zombie_NOW_HP > 0;
    if (CONTROL_Panel_Script* hud = Control_Panel_Script.Get())
        hud->Aim_Color_Change(Aim_Color_Red ? AIM_COLOR_STATE::RED : AIM_COLOR_STATE::WHITE);
}

// Picks a random point around the crosshair by angle and distance. With the spot at (960, 540), an
// angle of 90 degrees and a distance of 20, the ray goes through (960, 560).
engine::Ray GAMEPLAY_Script::Screen_Camera_Ray() {
    const GAMECAMERA_Script* rig = GameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    const engine::Vector3 spot = Aim_Spot_Screen_Pos();
    const float r = Aim_Radius_Screen();
    const float angle = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::Deg2Rad;
    // The distance is even along the radius, not over the area, so shots gather at the middle:
    // about half fall within half the radius, which is a quarter of the circle.
    const float distance = engine::Random::Range(0.0f, r);
    const WEAPON_Script* weapon = Weapon_In_Hand();
    // These cases use the spot itself: the death mode, the aim cheat, and the beam and flame
    // weapons, which would otherwise jitter.
    const bool no_spread =
        DeathMode_Time_NOW > 0 || Cheat(CHEAT_Script::Cheat_Player_No_AimMove) ||
        (weapon && (weapon->Weapon_Name == "PLASMAGUN" || Is(weapon->Weapon_Type, {"LASER", "FLAME"})));
    const engine::Vector3 point = no_spread ? spot
                                            : engine::Vector3{spot.x + std::cos(angle) * distance,
                                                              spot.y + std::sin(angle) * distance, 0};
    if (!camera) return engine::Ray({}, engine::Vector3::forward());
    return camera->ScreenPointToRay(point);
}

// The same ray without spread, for steering the beam: random points would make it shake on each
// step.
engine::Ray GAMEPLAY_Script::PlasmaGun_Screen_Camera_Ray() {
    const GAMECAMERA_Script* rig = GameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    if (!camera) return engine::Ray({}, engine::Vector3::forward());
    return camera->ScreenPointToRay(Aim_Spot_Screen_Pos());
}

// ---- Hits ---------------------------------------------------------------------------------------

Hit_Policy GAMEPLAY_Script::Player_Hit_Policy() {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    Hit_Policy policy = Hit_Resolver::Gun_Policy(weapon ? weapon->Weapon_Type : std::string(), Gear_Effect(0),
                                                 BARREL_RULE::PLAYER_SIDE);
    // Gun_Policy is given only the type, so the exception by name has to be made afterwards.
    if (weapon && weapon->Weapon_Name == "PLASMAGUN") policy.Wall_Mark = false;
    // Passed as a callback so that the attack value and its critical roll are worked out when the
    // resolver asks, not once for the whole policy.
    policy.Damage = [this](bool& critical) { return Player_ATK(critical); };
    policy.Damage_Number = [this](int damage, bool critical, engine::Vector3 point) {
        Zombie_Damage_Num_Make(damage, critical, point);
    };
    if (GAMECAMERA_Script* rig = GameCamera_Script.Get())
        policy.Blood_Facing = &rig->gameObject().transform();
    return policy;
}

Hit_Outcome GAMEPLAY_Script::Hit_Check_Operation(const Hit_Input& hit) {
    Hit_Policy policy = Player_Hit_Policy();
    const engine::GameObject* muzzle = Shot_Hit_Start_Transform.Get();
    Hit_Outcome out = Hit_Resolver::Resolve(
        policy, hit, muzzle ? muzzle->transform().position() : engine::Vector3{}, &Zombie_Script);
    // Applied has to be set as well; a barrel hit that had no effect gives neither the shake nor
    // the quest count.
    if (out.Kind == HIT_KIND::BARREL && out.Applied) {
        if (GAMECAMERA_Script* rig = GameCamera_Script.Get()) rig->Camera_Shake_Time(0.5f, 1);
        Link_Script::i()->Quest_Count_Check(QUEST_INDEX::R_110002, 1, false);
    }
    return out;
}

void GAMEPLAY_Script::Shot_Hit_Check_Operation(THROUGH_SHOT_STATE state) {
    // A miss keeps the last hit point; the tracer goes there.
    for (const engine::RaycastHit& hit :
         Hit_Resolver::Shot_Ray_Hits(Screen_Camera_Ray(), state, Shot_RaycastHit)) {
        // With several hits the last one in the list stays, so a piercing shot's tracer runs on
        // past the earlier ones.
        Shot_Hit_Target_Pos = hit.point;
        Hit_Check_Operation(Hit_Input::From_Raycast(hit));
    }
}

void GAMEPLAY_Script::FlameThrower_Shot_Hit_Check_Operation() {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    const engine::GameObject* box = weapon ? weapon->Hit_Check_Box_OJ.Get() : nullptr;
    const GAMECAMERA_Script* rig = GameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    // The flame needs both its hit box and a camera direction; without either the shot does no
    // damage, though the round is still spent.
    if (!box || !camera) return;
    // The policy and the origin are built once for all the hits of this flame shot, unlike
    // Hit_Check_Operation, which builds them per hit.
    Hit_Policy policy = Player_Hit_Policy();
    const engine::GameObject* muzzle = Shot_Hit_Start_Transform.Get();
    const engine::Vector3 origin = muzzle ? muzzle->transform().position() : engine::Vector3{};
    // One sweep is shared by all the hits of this shot and starts fresh with the next, so nothing
    // it holds carries over.
    Hit_Sweep sweep;
    for (const Hit_Input& in : Hit_Resolver::Flame_Box_Hits(*box, camera->forward())) {
        Shot_Hit_Target_Pos = in.Point;
        const Hit_Outcome out = Hit_Resolver::Resolve(policy, in, origin, &Zombie_Script, &sweep);
        if (out.Kind == HIT_KIND::BARREL && out.Applied) {
            if (GAMECAMERA_Script* shaker = GameCamera_Script.Get()) shaker->Camera_Shake_Time(0.5f, 1);
            Link_Script::i()->Quest_Count_Check(QUEST_INDEX::R_110002, 1, false);
        }
    }
}

// ---- Attack value ---------------------------------------------------------------------------------

float GAMEPLAY_Script::Player_ATK(bool& Critical) {
    Critical = false;
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return 0;
    const bool power =
        Cheat(CHEAT_Script::Cheat_Player_Power_UP) && CHEAT_Script::Cheat_Player_Power_Value > 0;
    float atk = 0;
    bool critical = false;
    if (New_Survival()) {
        // New survival adds flat bonuses and leaves out both the weapon level and Gear_Effect(4).
        atk = weapon->ATK + Survival_Add_Atk;
        if (power) atk = CHEAT_Script::Cheat_Player_Power_Value;
        // Both chances are percentages and are simply added: 20 on the weapon and 5 from survival
        // make about 25 in 100.
        critical = engine::Random::Range(0.0f, 100.0f) <= weapon->Critical + Survival_Add_Critical;
    } else {
        // Each level above the first adds a tenth of the base: 50 at level 3 is 50 + 50 * 2 * 0.1
        // = 60. With Gear_Effect(4) at 0.2 that becomes 72.
        atk = weapon->ATK + weapon->ATK * static_cast<float>(weapon->Level - 1) * 0.1f;
        // The cheat replaces the levelled value before the gear factor, so gear still raises it
        // here; in new survival it stands as it is.
        if (power) atk = CHEAT_Script::Cheat_Player_Power_Value;
        atk *= 1 + Gear_Effect(4);
        critical = weapon->Critical >= engine::Random::Range(0.0f, 100.0f);
    }
    // The death mode makes every hit critical.
    if (critical || DeathMode_Time_NOW > 0) {
        Critical = true;
        // Gear_Effect(3) counts in both modes. A value of 72 with an effect of 0.1 gives 72 * 1.4
        // = 100.8.
        return atk * (1.3f + Gear_Effect(3));
    }
    return atk;
}

// Hands on the caller's damage as given: the level, gear and critical factors of Player_ATK are
// not added here.
void GAMEPLAY_Script::Zombie_ALL_Damage(float Damage) {
    Hit_Resolver::Area_Damage(Zombie_Script, ENEMY_TARGET::PLAYER, Damage);
}

// Makes only the visible effect; the damage of a grenade has to be dealt separately.
void GAMEPLAY_Script::Grenade_Explosion_Make(engine::Vector3 Position) {
    Hit_Resolver::Effect_Make(Hit_Resolver::Grenade_Explosion, Position);
}

// The labels move, fade and remove themselves.
void GAMEPLAY_Script::Zombie_Damage_Num_Make(int Damage, bool Critical, engine::Vector3 Position) {
    Helper_Shot::Damage_Num(GameCamera_Script.Get(), Damage, Critical, Position);
}

void GAMEPLAY_Script::New_Survival_Grenade_Damage_Make(int Damage, engine::Vector3 Position) {
    const GAMECAMERA_Script* rig = GameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    // The point is turned into screen pixels once, when the label is made, so the label is not
    // told the world position. Without a camera it gets (0, 0, 0).
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(Position) : engine::Vector3{};
    engine::GameObject* label = Link_Script::i()->Prefab_Load(kEffectFolder, kDamageNum);
    if (!label) return;
    if (auto* number = label->GetComponent<DAMAGE_NUM_Script>())
        number->New_Survaval_Damage_Num_Init(Damage, screen);
}

bool GAMEPLAY_Script::New_Survival_Ragdoll_Check() const {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    // The weapon's own flag is ignored outside new survival.
    return New_Survival() && weapon && weapon->Zombie_Ragdoll_Check;
}

// Kind 0 is the force, 1 the radius, and any other number the upward part. Outside new survival,
// or with no weapon, it is 0.
float GAMEPLAY_Script::New_Survival_Ragdoll_Value(int kind) const {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (!New_Survival() || !weapon) return 0;
    if (kind == 0) return weapon->Explosion_Force;
    if (kind == 1) return weapon->Explosion_Radius;
    return weapon->Explosion_Up;
}

// ---- Effects ---------------------------------------------------------------------------------------

// The tracer shrinks onto its hit point and removes itself.
void GAMEPLAY_Script::Shot_Laser_Make(engine::Vector3 start, engine::Vector3 target) {
    engine::GameObject* tracer = engine::Templates::Instantiate(kShotLaser);
    if (!tracer) return;
    auto* line = tracer->GetComponent<LASERSHOT_Script>();
    if (!line) {
        // Nothing would ever take it away.
        engine::Log::Error("Shot_Laser has no LASERSHOT_Script");
        engine::Destroy(tracer);
        return;
    }
    line->Laser_Shot_Init(start, target, kTracerFraction);
}

namespace {

// A shell leaves the muzzle along its aim; it flies, blasts and removes itself.
void Shell_Make(std::string_view path, SHELL_KIND_STATE kind, const engine::GameObject* muzzle) {
    engine::GameObject* shell = engine::Templates::Instantiate(path);
    if (!shell) return;
    auto* script = shell->GetComponent<LAUNCHER_SHELL_Script>();
    if (!script) {
        engine::Log::Error(std::string(path) + " has no LAUNCHER_SHELL_Script");
        engine::Destroy(shell);
        return;
    }
    // Without a muzzle the shell starts from the place and rotation it was instantiated with.
    const engine::Transform& from = muzzle ? muzzle->transform() : shell->transform();
    script->Launcher_Shell_Init(kind, from.position(), from.rotation(), kShellSpeed);
}

}  // namespace

void GAMEPLAY_Script::Launcher_Shell_Make() {
    Shell_Make(kLauncherShell, SHELL_KIND_STATE::LAUNCHER, Shot_Hit_Start_Transform.Get());
}

void GAMEPLAY_Script::Rocket_Bullet_Make() {
    Shell_Make(kRocketShell, SHELL_KIND_STATE::ROCKET, Shot_Hit_Start_Transform.Get());
}

void GAMEPLAY_Script::FlameThrower_Beam_Make() {
    // A false result ends the method before the sound, so the flame sound does not play for that
    // shot.
    if (!Weapon_Beams::Flame_Make(*this,
                                  Weapon_Beams::Flame{FlameThrower_Beam_OJ, ParticleSystem_Main,
                                                      Start_Life_Time, FlameThrower_Beam_Coroutine},
                                  Shot_Hit_Start_Transform.Get()))
        return;
    SoundManager* sound = SoundManager::i();
    sound->Sound_One_Play(sound->Audio_Source_Effect, kFlameSound);
}

// While the button is held on an empty magazine this runs on each step, so Flame_Disable has to
// cope with repeated calls.
void GAMEPLAY_Script::FlameThrower_Beam_Disable() {
    Weapon_Beams::Flame_Disable(*this, Weapon_Beams::Flame{FlameThrower_Beam_OJ, ParticleSystem_Main,
                                                           Start_Life_Time, FlameThrower_Beam_Coroutine});
}

void GAMEPLAY_Script::PlasmaGun_LaserBeam_Make() {
    // One beam lasts through the whole burst; shots after the first find it and leave it alone.
    if (PlasmaGun_Laser_OJ.Get()) return;
    const WEAPON_Script* weapon = Weapon_In_Hand();
    if (!weapon) return;
    const std::string_view path = Weapon_Beams::Laser_Beam_Path(*weapon);
    engine::GameObject* beam = Weapon_Beams::At_Muzzle(path, Shot_Hit_Start_Transform.Get());
    if (!beam) return;
    PlasmaGun_Laser_OJ = engine::Ref<engine::GameObject>(beam);
    // The two beam parts; their fade-out comes with the beam class.
    std::vector<engine::LineRenderer*> parts = beam->GetComponentsInChildren<engine::LineRenderer>(true);
    // The parts are taken by their order in the prefab, inactive ones included, so reordering its
    // line renderers swaps the two references.
    if (!parts.empty()) PlasmaGun_Laser_Script = engine::Ref<engine::Component>(parts[0]);
    if (parts.size() > 1) PlasmaGun_Laser_Script_2 = engine::Ref<engine::Component>(parts[1]);
}

void GAMEPLAY_Script::PlasmaGun_LaserBeam_Move() {
    if (!PlasmaGun_Laser_OJ.Get()) return;
    engine::GameObject* muzzle = Shot_Hit_Start_Transform.Get();
    if (!muzzle) return;
    const engine::Ray ray = PlasmaGun_Screen_Camera_Ray();
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
        ray.origin, ray.direction, engine::Mathf::Infinity, Link_Script::i()->New_Survival_Pass_Box_Layer);
    // Turns the muzzle, not the beam object. If the ray hits nothing on this layer, the muzzle
    // keeps its last direction.
    if (hit) muzzle->transform().LookAt(hit->point);
}

void GAMEPLAY_Script::PlasmaGun_LaserBeam_Disable() {
    engine::GameObject* beam = PlasmaGun_Laser_OJ.Get();
    if (!beam) return;
    engine::Destroy(beam);
    // Cleared at once because PlasmaGun_LaserBeam_Make tests this reference; left set, it could
    // stop the next burst from getting a beam.
    PlasmaGun_Laser_OJ = {};
    PlasmaGun_Laser_Script = {};
    PlasmaGun_Laser_Script_2 = {};
}

// Removes the beams but leaves the barrel state alone, unlike Shot_End_Operation.
void GAMEPLAY_Script::Beam_Effect_Remove() {
    PlasmaGun_LaserBeam_Disable();
    FlameThrower_Beam_Disable();
}

void GAMEPLAY_Script::Bullet_Mark_Make(engine::Vector3 position, engine::Vector3 normal) {
    const WEAPON_Script* weapon = Weapon_In_Hand();
    // Repeats the rule of Player_Hit_Policy for callers that place a mark directly. It goes by the
    // weapon held now; with none in hand the mark is made.
    if (weapon && (weapon->Weapon_Name == "PLASMAGUN" || Hit_Resolver::Leaves_No_Mark(weapon->Weapon_Type)))
        return;
    Hit_Resolver::Bullet_Mark_Make(position, normal);
}
