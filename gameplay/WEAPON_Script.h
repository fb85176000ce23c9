#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/ALLDATA.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/time/Routine.h"

class GAMECAMERA_Script;

enum class ZOOM_STATE : int { NO_ZOOM = 0, ZOOM_IN = 1, ZOOM_OUT = 2 };
enum class RELOAD_STATE : int { IDLE = 0, RELOAD_START = 1, RELOADING = 2, RELOAD_END = 3 };
enum class MINIGUN_BARRELS_STATE : int { IDLE = 0, ROTATE_START = 1, ROTATING = 2, ROTATE_END = 3 };

// One of the player's (or the rival's) first-person weapon models in a mission.
// The driver writes its table values at set-up and asks for reloads, zoom and
// barrel spin through the state fields; the model runs the zoom slide, the
// spin, the magazine and the reload routine of its kind, and its "Fire" clip
// sets the rate of fire (the driver fires only while no clip plays).
class WEAPON_Script : public engine::Component {
  public:
    // Scene values.
    bool Zombie_Ragdoll_Check = false;
    float Explosion_Force = 20;
    float Explosion_Radius = 3;
    float Explosion_Up = 0.5f;
    float PLASMAGUN_ROTATE_Speed = 600;
    float PLASMAGUN_ROTATE_Upgrad_Speed = 100;
    float Shake_Time = 0.08f;
    float Shake_Size = 1;
    engine::Vector3 Normal_Position{};
    engine::Vector3 ZoomIn_Position{};
    // Where shots leave the barrel.
    engine::Ref<engine::GameObject> Shot_Start_Transform;
    // The model's named children ("Revolver_Bullet_1".., "HMG_Bullet_1"..,
    // "PumpShotGun_Hand_Shell", "MiniGun_Barrels", "RPG_Bullet",
    // "Hit_Check_Box_OJ", "Revolver_ShellPos") are found at creation.
    engine::Ref<engine::GameObject> Revolver_Bullet[6];
    // Template path of an ejected case, and where cases appear.
    std::string Revolver_Shell;
    engine::Ref<engine::GameObject> Revolver_ShellPos;
    engine::Ref<engine::GameObject> PumpShotGun_Hand_Shell;
    engine::Ref<engine::GameObject> HMG_Bullet[8];
    engine::Ref<engine::GameObject> HMG_Next_Bullet;
    engine::Ref<engine::GameObject> MiniGun_Barrels;
    MINIGUN_BARRELS_STATE MiniGun_Barrels_State = MINIGUN_BARRELS_STATE::IDLE;
    engine::Vector3 MiniGun_Barrelrotatedirection{0, 0, 1};
    float MiniGun_Barrels_Rotate_Speed = 0;
    float MiniGun_Wanted_Speed = 0;
    engine::Ref<engine::GameObject> RPG_Bullet;
    engine::Ref<engine::GameObject> Hit_Check_Box_OJ;
    engine::Ref<engine::Animation> Animation_Component;

    // Table values written by the driver.
    int Weapon_Index = 0;
    std::string Weapon_Name;
    std::string Weapon_Type;
    std::string Weapon_Reload_Kind;
    float Ani_Speed_Fire = 0;
    float Ani_Speed_Reload = 0;
    float ATK = 0;
    float Critical = 0;
    int Level = 0;
    int Totoal_Bullet = 0;
    int Magazine_MAX = 0;
    int Magazine_NOW = 0;
    float Normal_Play_Camera_FOV = 0;
    float Normal_Weapon_Camera_FOV = 0;
    float ZoomIn_Play_Camera_FOV = 0;
    float ZoomIn_Weapon_Camera_FOV = 0;
    float Aim_Move_Distance_Start = 0;
    float Aim_Move_Distance_Plus = 0;
    float Aim_Move_Distance_Minus = 0;
    int Unlock_Gold_Price = 0;
    int Unlock_Coin_Price = 0;
    int Upgrade_Coin_Price = 0;
    int Unlock_Mission_Index = 0;
    int List_Order = 0;

    int Revolver_Now_Bullet = 6;
    ZOOM_STATE Zoom_State = ZOOM_STATE::NO_ZOOM;
    float ZoomIn_Speed = 5;
    RELOAD_STATE Reload_State = RELOAD_STATE::IDLE;
    bool ReloadIng_Check = false;
    engine::RoutineHandle Reload_Coroutine;
    std::string Now_Play_Ani_Name = "Ready";
    float Before_Animation_Speed = 1;
    engine::Ref<GAMECAMERA_Script> GameCamera_Script;
    // The weapon belongs to the rival.
    bool AI = false;
    // Set while paused, so a second pause keeps the stored speed.
    bool Animation_Paused = false;

    // A weapon object is named by its weapon index; nothing for any other name.
    static std::optional<int> Index_Of(const engine::GameObject& object);
    // The weapon row's values; the magazine starts empty.
    void Weapon_Data_Init(const ALLDATA::WEAPON_DATA_CLASS& row);

    virtual void Weapon_Init();
    virtual void Weapon_View(bool View_Check);
    void Bullet_Minus(int Minus_Value);
    void Weapon_Shot_Ani();
    bool Animation_isPlaying() const;
    bool Animation_isPlaying(std::string_view name) const;
    void Animation_Play(std::string_view name);
    float Animation_Length(std::string_view name) const;
    virtual void Animation_Pause();
    virtual void Animation_Resume();
    void Set_Light(int _nShot);

    void Magazine_Reload_Init();
    void Bullet_Reload_Init(int n);
    void Revolver_Bullet_OJ_Init(int count);

    // The "Fire" clip's light event.
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    void Update() override;
    void Zoom_Operation(float dt);
    void Barrels_Operation(float dt);
    void Reload_Starters();
    void Belt_Display();
    void Reload_Animation_Play(std::string_view name);
    bool Quick_Reload_Applies() const;
    // The reload speed with 0 read as 1 (logged once), so no wait is endless.
    float Reload_Speed() const;
    void Start_Reload(engine::Routine routine);

    engine::Routine Magazine_Reload_Routine();
    engine::Routine Revolver_Reload_Routine();
    engine::Routine PumpShotGun_Reload_Routine();
    engine::Routine Thumper_Reload_Routine();

    void Link_Parts();

    bool parts_linked_ = false;
    mutable bool speed_zero_logged_ = false;
};
