#pragma once

// The mission driver on "GamePlay_Script_OJ": one step of the mission's state
// machine per frame, the zombie registry, the player's weapon models, HP, waves,
// score and the result values the end screens read.
//
// Scene fields (registered type "GAMEPLAY_Script"). Object references in a scene
// are paths from the root object that holds the component, so the objects below
// sit under "GamePlay_Script_OJ":
//   "Turret_OJ"                  [ {"ref": path}, ... ]  survival-defence turrets (each with TURRET_Script)
//   "Survival_Respawn_Point_OJ"  [ {"ref": path}, ... ]  survival-defence spawn points (15)
//   "Drone_Move_Point"           [ {"ref": path}, ... ]  boss-raid drone way points
//   "Barrel_OJ"                  [ {"ref": path}, ... ]  explosive barrels (four)
//   "m_lightObj"                 [ {"ref": path}, ... ]  lights whose shadows follow the option (engine
//   Light) "Limit_Angle_X", "Limit_Angle_Y", "PVP_Zombie_Level"   whole numbers, 0 unless set
// The weapon model lists come from "Weapon_Set" (WEAPON_OJ_LINK_Script fields
// "Weapon_OJ" and "Survival_Weapon_OJ", each model named by its weapon index and
// carrying WEAPON_Script), copied over the driver's own "Weapon_OJ" and
// "Survival_Weapon_OJ" when the driver starts. The scene also needs "Camera_SET"
// (GAMECAMERA_Script), "Control_Panel" under "Canvas" (CONTROL_Panel_Script),
// "Ground_Pos_OJ" and, in a match, "AI_Camera_SET" (AI_GAMEPLAY_Script).
//
// One class, split by concern:
//   GAMEPLAY_Script.cpp        state machine, entry points, leaving path
//   GAMEPLAY_Script_Setup.cpp  per-mode set-up
//   GAMEPLAY_Script_Spawn.cpp  spawning and waves
//   GAMEPLAY_Script_Score.cpp  kills, score, rank, player damage, the paid continue
//   GAMEPLAY_Script_Reward.cpp the reward step at a mission's end

#include <array>
#include <functional>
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

class AI_GAMEPLAY_Script;
class CONTROL_Panel_Script;
class DRONE_Script;
class GAMECAMERA_Script;
class GAME_OPTION_Script;
class PVP_Surrender_Script;
class TURRET_Script;
class WEAPON_Script;
class Link_Script;

enum class SHOOTING_STATE : int { IDLE = 0, SHOOTING = 1, SHOT_END = 2, RELOAD_INIT = 3, RELOADING = 4 };

class GAMEPLAY_Script : public engine::Component {
  public:
    // ---- Scene data ----------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> Weapon_OJ;
    std::vector<engine::Ref<engine::GameObject>> Survival_Weapon_OJ;
    std::vector<engine::Ref<engine::GameObject>> Turret_OJ;
    std::vector<engine::Ref<engine::GameObject>> Survival_Respawn_Point_OJ;
    std::vector<engine::Ref<engine::GameObject>> Drone_Move_Point;
    std::vector<engine::Ref<engine::GameObject>> Barrel_OJ;
    std::vector<engine::Ref<engine::Light>> m_lightObj;

    // ---- Registries and partners ----------------------------------------------
    Zombie_Registry Zombie_Script;
    std::map<int, engine::Ref<WEAPON_Script>> Weapon_Script;
    engine::Ref<GAMECAMERA_Script> GameCamera_Script;
    engine::Ref<CONTROL_Panel_Script> Control_Panel_Script;
    engine::Ref<AI_GAMEPLAY_Script> AI_GamePlay_Script;
    engine::Ref<GAME_OPTION_Script> Game_Option_Script;
    engine::Ref<PVP_Surrender_Script> PVP_Surrender_Panel;
    std::vector<engine::Ref<TURRET_Script>> Turret_Script;
    std::vector<engine::Ref<DRONE_Script>> Drone_Script;

    // ---- State ----------------------------------------------------------------
    GAMEPLAY_STATE GamePlay_State = GAMEPLAY_STATE::IDLE;
    int Screen_Width = 0;
    int Screen_Width_Half = 0;

    bool Touch_State = false;
    int Touch_fingerId = -1;
    bool GameCamera_Rotation_First_Check = false;
    float GameCamera_Before_Point_X = 0;
    float GameCamera_Before_Point_Y = 0;
    float GameCamera_Now_Rotation_X = 0;
    float GameCamera_Now_Rotation_Y = 0;
    float GameCamera_Angle_MAX_X = 0;
    float GameCamera_Angle_MAX_Y = 0;

    int Zombie_ID_Count = 0;
    int Player_Gun_Index = 0;
    float Player_HP = 0;
    float Player_HP_MAX = 0;
    int Grenade_Power = 0;

    int Wave_MAX = 0;
    int Wave_NOW = 0;
    int Wave_Zombie_MAX = 0;
    int Wave_Zombie_Remain_Kill = 0;
    int Wave_Zombie_Remain_Make = 0;
    int Survival_Wave_Value = 0;

    SHOOTING_STATE Shooting_State = SHOOTING_STATE::IDLE;
    bool Shot_Button_Down_Check = false;
    engine::Vector3 Shot_Hit_Target_Pos;
    engine::Ref<engine::GameObject> Shot_Hit_Start_Transform;
    float Aim_Move_Distance = 0;

    int Head_Shot_Combo_Count = 0;
    bool Grenade_Ani_Check = false;
    float Ground_YPos = 0;

    float Game_Score = 0;
    int Game_Rank = 0;
    float Game_Rank_Point = 0;
    float Game_Rank_Section = 0;

    float Result_View_Time = 0;
    int Result_Kill_Count = 0;
    int Result_Head_Shot_Count = 0;
    int Result_Max_Head_Shot_Count = 0;
    int Result_Score = 0;
    int Result_Exp = 0;
    int Result_Reward_Coin = 0;
    int Result_Reward_Gold = 0;
    int Result_Rank = 0;
    int Result_Wave = 0;
    int Result_Before_Wave = 0;

    float Make_Enemy_Time = 0;
    bool Make_Enemy_Start_Check = false;
    int Item_Grenade_Count = 0;
    int Item_Shield_Count = 0;
    bool Item_EXP_UP_Check = false;
    float Bonus_Time = 0;
    int Bonus_Coin = 0;
    float Sky_Respawn_Time = 0;
    bool Boss_Mode_Check = false;
    int Continue_Count = 0;
    float Tutorial_Time = 0;
    bool Result_AD_View_Check = false;
    int Berserk_Mode_Already_Count = 0;
    int m_nMakeZombieTypeIdx = 0;

    float DeathMode_Count_NOW = 0;
    float DeathMode_Count_MAX = 0;
    float DeathMode_Time_NOW = 0;
    float DeathMode_Time_MAX = 0;

    float Survival_Add_Atk = 0;
    float Survival_Add_Fire_Speed = 0;
    float Survival_Add_Critical = 0;
    float PVP_Make_Enemy_Time = 0;
    int Result_PVP_Point = 0;
    engine::Vector3 Player_Start_Pos;
    bool Player_Start_Check = false;
    int Limit_Angle_X = 0;
    int Limit_Angle_Y = 0;
    int PVP_Zombie_Level = 0;
    bool PVP_Steady = false;

    // ---- Entry points (state machine) ---------------------------------------------
    void Exit_Button_Event();
    void PlayBack_Button_Event();
    void MainMenu_Move_Button_Event();
    void PVP_Connection_Lost(bool Retry_Check);
    void Result_UI_View_Delegate(int End_Path);
    void Survival_Get_AI_Weapon_UI_View_Delegate();
    void AD_Interstitial_Receive(AD_RECEIVE_RESULT result);
    void Shot_Button_Event(bool Down_Check) { Shot_Button_Down_Check = Down_Check; }

    // Kills and player damage, as far as the state machine needs them.
    void Player_HP_Minus(float Damage, DAMAGE_EFFECT_STATE effect);
    void Zombie_Kill_Count(bool Head_Shot_Check, int Body_Kind, ZOMBIE_ATK_TYPE Atk_Type);
    // The rival's HP reached 0.
    void AI_Death_Event();

    // ---- Firing: what shells, grenades, barrels and the zombies ask of the driver ----
    // One hit of the weapon in hand; Critical tells whether it rolled critical.
    float Player_ATK(bool& Critical);
    // Every living zombie that goes for the player takes this damage (or command) as a "GRENADE" hit.
    void Zombie_ALL_Damage(float Damage);
    void Grenade_Explosion_Make(engine::Vector3 Position);
    void Zombie_Damage_Num_Make(int Damage, bool Critical, engine::Vector3 Position);
    void New_Survival_Grenade_Damage_Make(int Damage, engine::Vector3 Position);
    // Survival defence: whether the weapon in hand throws zombies as ragdolls, and its blast values.
    bool New_Survival_Ragdoll_Check() const;
    float New_Survival_Ragdoll_Value(int kind) const;

    // ---- Scoring, player damage, the paid continue and rewards ---------------------
    // (GAMEPLAY_Script_Score.cpp, GAMEPLAY_Script_Reward.cpp)
    // A story boss lost Damage of its Zombie_MAX_HP: the rank gauge grows by the share.
    void Boss_Game_Rank_Point_Init(float Damage, float Zombie_MAX_HP);
    // The paid continue asked for on the game-over panel.
    void GameOver_Continue_Operation();
    // The gold the next continue costs in this mode; 0 when continues are free.
    int Continue_Gold_Price() const;
    // Rank points of one story kill: 500 over the stage's zombies, 0.8 of it
    // without a head shot, in single precision, halves to the even number.
    static int Kill_Rank_Point(int wave_max, int zombie_max, bool head_shot);
    // The analytics names the reward step sends.
    static std::string Stage_Clear_Event_Name(int area, int position);
    static std::string New_Survival_Wave_Event_Name(int wave);

    // ---- Player firing (GAMEPLAY_Script_Fire.cpp) ------------------------------------
    // The shooting step of a play frame; the spread and crosshair colour run every play frame.
    void Shot_Operation();
    void Targeting_Operation();
    void Aim_Move_Operation();
    // Starts a reload when the magazine is empty.
    void Reload_Init_Check();
    // True while a spin-up weapon's barrels are not yet ready to fire.
    bool MiniGun_Ready_Check();
    void Shot_Hit_Check_Operation(THROUGH_SHOT_STATE state);
    void FlameThrower_Shot_Hit_Check_Operation();
    // One hit of the player's shot, through the shared resolver with the player's policy.
    Hit_Outcome Hit_Check_Operation(const Hit_Input& hit);
    Hit_Policy Player_Hit_Policy();
    // The shot ray through a random point of the aim circle, and through the crosshair centre.
    engine::Ray Screen_Camera_Ray();
    engine::Ray PlasmaGun_Screen_Camera_Ray();
    void Shot_Laser_Make(engine::Vector3 start, engine::Vector3 target);
    void Launcher_Shell_Make();
    void Rocket_Bullet_Make();
    void FlameThrower_Beam_Make();
    void FlameThrower_Beam_Disable();
    void PlasmaGun_LaserBeam_Make();
    void PlasmaGun_LaserBeam_Move();
    void PlasmaGun_LaserBeam_Disable();
    void Bullet_Mark_Make(engine::Vector3 position, engine::Vector3 normal);

    std::optional<engine::RaycastHit> Targeting_RaycastHit;
    std::optional<engine::RaycastHit> Shot_RaycastHit;
    // The crosshair colour last shown (red over a living zombie).
    bool Aim_Color_Red = false;
    engine::Ref<engine::GameObject> FlameThrower_Beam_OJ;
    engine::Ref<engine::Component> Flame_Effect_Script;
    engine::Ref<engine::ParticleSystem> ParticleSystem_Main;
    engine::ParticleSystem::MinMaxCurve Start_Life_Time;
    engine::RoutineHandle FlameThrower_Beam_Coroutine;
    engine::Ref<engine::GameObject> PlasmaGun_Laser_OJ;
    engine::Ref<engine::Component> PlasmaGun_Laser_Script;
    engine::Ref<engine::Component> PlasmaGun_Laser_Script_2;

    // ---- Leaving path -----------------------------------------------------------
    // The interstitial rule; the advert-loaded check is asked last.
    struct Interstitial_Conditions {
        int RemoveAdCheck = 0;
        bool Result_AD_View_Check = false;
        DEFINE_DEVICE Device = DEFINE_DEVICE::EDITOR;
        int Area_1_Open = 0;
        int Stage_1_20_Record = 0;
    };
    static bool Interstitial_Allowed(const Interstitial_Conditions& c, const std::function<bool()>& loaded);
    bool AD_Interstitial_Check();
    // The scene an end path leads to; updates the hub's selection and stored
    // end path the way the move needs. Empty when the path names no scene.
    static std::string End_Path_Scene(Link_Script& hub);

    // ---- Set-up -------------------------------------------------------------------
    void GameReady_Init();
    void GamePlay_Init();
    void Control_Panel_View(bool View_Check);
    void Turret_OJ_Init();
    void Drone_OJ_Init();
    void Player_Weapon_Init();
    float Gear_Effect(int slot) const;
    void GamePlay_BGM_Play(bool boss);
    void Tutorial_Operation();
    void Tutorial_InGame_End_Init();
    // Wave count and zombies per wave of a story stage, in single precision.
    static int Stage_Wave_MAX(int stage);
    static int Stage_Wave_Zombie_MAX(int stage);

    // ---- Spawning and waves ----------------------------------------------------------
    void Make_Enemy_Operation();
    void Wave_Zombie_Init(int wave);
    void Survival_Wave_Zombie_Init(int wave);
    void New_Survival_Wave_Zombie_Init(int wave);
    ZOMBIE_Script* Make_Zombie();
    ZOMBIE_Script* Make_Boss();
    engine::GameObject* Instantiate_Zombie_OJ(const std::string& name, int key);
    // The ids of the registry now: loops that may kill walk these and look each
    // id up again.
    std::vector<int> Zombie_Ids() const;
    void Zombie_Stop_ALL(bool Stop_Check);
    // The fixed zombie list of the bonus mode, the boss raid and player versus player.
    static constexpr int Fixed_Zombie_List[8] = {129103, 120100, 140300, 129100, 129101, 441203, 420502, 820};
    // Level of raid zombies and bosses by raid stage.
    static int Boss_Raid_Level(int raid_stage);

    WEAPON_Script* Weapon_In_Hand() const;

    // ---- Reload and ammunition ------------------------------------------------------
    void Reload_Button_Event();
    void Reload_Start();
    void Bullet_Buy_Button_Event();
    int Player_Magazine_NOW() const;
    int Player_Totoal_Bullet() const;
    void ZoomIn_Button_Event();
    void Weapon_Change_Button_Event();
    void Survival_Change_Button_Event(int index);

    // ---- Grenade and death mode -------------------------------------------------------
    void Grenade_Button_Event();
    // Survival defence: every living zombie, on either side, loses half its HP.
    void Survival_Zombie_Grenade_Damage(engine::Vector3 Position);
    void DeathMode_Button_Event();
    // The death mode's clock; runs in the play step.
    void DeathMode_Time_Operation();

    // ---- Look control --------------------------------------------------------------
    void Screen_Touch_Operation();
    void GameCamera_Rotation_Operation(float Now_Point_X, float Now_Point_Y);
    void Touch_Init();
    // An angle in [0, 360) limited to the cone hi = 45 - limit, lo = 315 + limit;
    // a previous value exactly at a limit holds there while v pushes past it.
    static float Look_Cone_Limit(float v, float previous, int limit);

  protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    void Update() override;
    void State_Step();
    void Editor_Keys();
    void Partner_Links_Init();

    void Game_Play_Step();
    void Game_Pause_Init_Step();
    void Game_Over_Init_Step();
    void Game_Over_Step();
    void Game_Result_Init_Step();
    void Scene_Move_Step();

    void GameOver_UI_View();
    void Result_UI_View();
    void Game_Option_UI_View(bool View_Check);
    void PVP_Surrender_UI_View(bool View_Check);
    void Survival_Get_AI_Weapon_UI_View();
    void Network_Error_View();
    void End_Countdown_Start();
    void Companion_Unlock_Check();
    void Loop_Music_Stop();
    void Light_Shadow_Init();
    void Weapon_Bullet_Save();
    void Look_Drag_Reset();
    // Firing's own steps (GAMEPLAY_Script_Fire.cpp).
    void Shot_Fire_Step(WEAPON_Script& weapon);
    void Shot_End_Operation();
    void Weapon_Fire(WEAPON_Script& weapon, THROUGH_SHOT_STATE state);
    engine::Vector3 Aim_Spot_Screen_Pos() const;
    float Aim_Radius_Screen() const;

    // Walk-in, look, firing and the death-mode clock belong to the look control
    // and firing; the state machine calls them at their places.
    void Player_Forward_Move_Init();
    void Player_Forward_Move_Start();
    engine::Routine Player_Forward_Move_IEnumerator();
    void Look_Control_Step();
    // The reload half of the shooting step: hands a started reload to the model and
    // takes it back at its end.
    void Shooting_Step();
    void Quick_Reload_Charge();
    void Aim_Step();
    void DeathMode_Step() { DeathMode_Time_Operation(); }
    void Beam_Effect_Remove();
    void Result_Reward_Init();

    void Bonus_Time_Step();
    void Weapon_Models_Init();
    void Survival_Upgrade_Init();
    void Barrel_Init();
    ZOMBIE_Script* Zombie_Register(int key, int row_key);
    void Zombie_Start(ZOMBIE_Script& zombie, int respawn);
    std::optional<int> Stage_Zombie_Key();
    std::optional<int> Survival_Zombie_Key();
    std::optional<int> New_Survival_Zombie_Key();
    static int Random_Key(const std::array<int, 10>& keys);

    // Scoring and rewards (GAMEPLAY_Script_Score.cpp, GAMEPLAY_Script_Reward.cpp).
    void Kill_Counters(bool Head_Shot_Check);
    void Kill_Missions(bool Head_Shot_Check, int Body_Kind, ZOMBIE_ATK_TYPE Atk_Type);
    void Kill_Waves(int Body_Kind);
    void DeathMode_Point_Plus(float points);
    void Game_Rank_Point_Set(float points);
    void Game_Rank_View();
    void Shield_Use();
    void Stage_Reward();
    void Survival_Reward();
    void New_Survival_Reward();
    void Boss_Raid_Reward();
    void PVP_Reward();
    void Result_Exp_Plus(float exp);
    // The grenade throw: the gun goes down, the grenade model plays its throw, then the blast.
    engine::Routine Grenade_Throw_IEnumerator();
};
