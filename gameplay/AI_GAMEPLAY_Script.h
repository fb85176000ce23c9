#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Shared_Types.h"
#include "engine/fx/Light.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/time/Routine.h"
#include "gameplay/Hit_Resolver.h"
#include "gameplay/ZOMBIE_Script.h"

class CONTROL_Panel_Script;
class GAMECAMERA_Script;
class GAMEPLAY_Script;
class WEAPON_Script;

enum class PVP_AI_STATE : int { IDLE = 0, SEARCH = 1, AIM = 2, SHOOT = 3, WEAPON_CHANGE = 4, DIE = 5 };
enum class AI_SHOOTING : int { IDLE = 0, SHOOTING = 1, SHOT_END = 2, RELOAD_INIT = 3, RELOADING = 4 };

// The player-versus-player rival on "AI_Camera_SET": its own rig (the
// GAMECAMERA_Script on the same object), weapons from "Weapon_Set_AI", HP,
// shields and grenades. It copies the driver's state each frame; the scene
// lists it after the driver, so it sees every state the driver holds for a
// frame. It fights only the zombies sent against it.
//
// Scene field (registered type "AI_GAMEPLAY_Script"):
//   "m_lightObj"  [ {"ref": path}, ... ]  lights whose shadows follow the option
class AI_GAMEPLAY_Script : public engine::Component {
  public:
    // ---- Links ------------------------------------------------------------------
    engine::Ref<GAMECAMERA_Script> AIGameCamera_Script;
    engine::Ref<CONTROL_Panel_Script> Control_Panel_Script;
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    std::vector<engine::Ref<engine::GameObject>> Weapon_OJ;
    std::map<int, engine::Ref<WEAPON_Script>> Weapon_Script;
    // The driver's registry, taken over every frame.
    const Zombie_Registry* Zombie_Script = nullptr;
    std::vector<engine::Ref<engine::Light>> m_lightObj;

    // ---- State -----------------------------------------------------------------------
    GAMEPLAY_STATE GamePlay_State = GAMEPLAY_STATE::IDLE;
    int Screen_Width = 0;
    int Screen_Width_Half = 0;
    int Screen_Height_Half = 0;

    int WeaponSlot_1 = 0;
    int WeaponSlot_2 = 0;
    int AI_Gun_Index = 0;

    float AI_HP = 0;
    float AI_HP_MAX = 0;
    std::string AI_Name;
    int Grenade_Power = 0;
    int Item_Grenade_Count = 0;
    int Item_Shield_Count = 0;

    PVP_AI_STATE AI_State = PVP_AI_STATE::IDLE;
    engine::Ref<ZOMBIE_Script> Target_Zombie_Script;
    float AI_Aim_Move_Time_MAX = 0;
    float AI_Aim_Move_Speed = 2;
    engine::Vector3 Target_Zombie_Offset_Vec{0, 1, 0};
    engine::Vector3 Start_Pos;
    engine::Vector3 Shot_Dir;
    bool Shot_Button_Down_Check = false;

    int Result_Kill_Count = 0;
    int Result_Head_Shot_Count = 0;
    int Head_Shot_Combo_Count = 0;

    AI_SHOOTING Shooting_State = AI_SHOOTING::IDLE;
    bool Grenade_Ani_Check = false;
    engine::Ref<engine::GameObject> Shot_Hit_Start_Transform;
    engine::Vector3 Shot_Hit_Target_Pos;
    std::optional<engine::RaycastHit> Shot_RaycastHit;
    // Grows by each shot's spread and moves nothing: the rival always shoots through its centre.
    float Aim_Move_Distance = 0;
    // The flame in front of the muzzle, its particles and their start lifetime, and its fade.
    engine::Ref<engine::GameObject> FlameThrower_Beam_OJ;
    engine::Ref<engine::ParticleSystem> ParticleSystem_Main;
    engine::ParticleSystem::MinMaxCurve Start_Life_Time;
    engine::RoutineHandle FlameThrower_Beam_Coroutine;
    engine::Ref<engine::GameObject> PlasmaGun_Laser_OJ;

    // First-weapon candidates by the player's grade, and the second weapon's.
    static const std::vector<int>& First_Weapon_Candidates(int User_Grade);
    static const std::vector<int>& Second_Weapon_Candidates();

    // ---- Called by others ------------------------------------------------------------
    // A zombie sent against the rival hits it; the kind is not used.
    virtual void AI_HP_Minus(float Minus_Result, DAMAGE_EFFECT_STATE effect);
    // A zombie sent against the rival died, whoever killed it.
    virtual void Zombie_Kill_Count(bool Head_Shot_Check, int Zombie_Sex, ZOMBIE_ATK_TYPE Atk_Type);

    // ---- The rival's own steps ---------------------------------------------------------
    void AI_Setup();
    // Draws both slot weapons by the player's grade and takes the first in hand.
    void Loadout_Draw(int User_Grade);
    void AI_Decision_Step();
    void Grenade_Button_Event();
    WEAPON_Script* Weapon_In_Hand() const;

    // ---- Firing (AI_GAMEPLAY_Script_Fire.cpp) --------------------------------------------
    // The firing step of a play frame; nothing while a grenade is thrown.
    void AI_Shooting_Step();
    // The other slot's weapon in hand (only in play).
    void Weapon_Change_Button_Event();
    // With the magazine in hand empty: a swap or a reload, half and half.
    void Reload_Init_Check();
    // Refills a spent reserve, then hands the reload to the model.
    void Reload_Start();
    // One damage roll of the weapon in hand; sets the flag on a critical.
    float AI_ATK(bool& Critical) const;
    // How the rival's rays and flame resolve: its own damage, its own zombies and barrels.
    Hit_Policy AI_Hit_Policy() const;
    // Resolves one hit by the rival's policy, with the rival's shake for a barrel.
    Hit_Outcome Hit_Check_Operation(const Hit_Input& hit, Hit_Sweep* sweep = nullptr);
    // The rays through the centre of the rival's view, first hit or every hit by distance.
    void Shot_Hit_Check_Operation(THROUGH_SHOT_STATE state);
    // The flame's box sweep; each zombie burns once per sweep.
    void FlameThrower_Shot_Hit_Check_Operation();
    // Barrels off, beam removed, flame faded: the end of a burst.
    void Shot_End_Operation();
    void Beam_Effect_Remove();

  protected:
    void Start() override;

  private:
    void Update() override;
    void Ready_Init();
    void Weapons_Init();
    void Shot_Fire_Step(WEAPON_Script& weapon);
    void Weapon_Fire(WEAPON_Script& weapon, THROUGH_SHOT_STATE state);
    // True while a spin-up weapon may not fire yet.
    bool MiniGun_Ready_Check(WEAPON_Script& weapon);
    engine::Ray Sight_Ray() const;
    void Shot_Laser_Make(engine::Vector3 start, engine::Vector3 target);
    void Shell_Make(bool rocket);
    void FlameThrower_Beam_Make();
    void FlameThrower_Beam_Disable();
    void PlasmaGun_LaserBeam_Make();
    void PlasmaGun_LaserBeam_Move();
    void PlasmaGun_LaserBeam_Disable();
    void Match_End_Step();
    // A rival-side zombie that is alive, looked up again by its handle.
    ZOMBIE_Script* Living_Target() const;
    void Turn_Toward(ZOMBIE_Script& target);
    engine::Routine Grenade_Throw_IEnumerator();
    // The driver has left the match's play for its end (results or later):
    // hits and kills change nothing any more.
    bool Match_Decided() const;

    bool setup_done_ = false;
};
