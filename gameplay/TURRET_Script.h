#pragma once

#include <optional>
#include <string>

#include "core/ALLDATA.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "gameplay/ZOMBIE_Script.h"

class GAMECAMERA_Script;
class GAMEPLAY_Script;

enum class TURRET_FIRE_ANI_NAME : int { Turret_01_Fire = 0, Turret_02_Fire = 1, Turret_03_Fire = 2 };
enum class TURRET_STATE : int { IDLE = 0, SEARCH = 1, HEAD_MOVE = 2, SHOT = 3 };

// A survival-defence turret of the scene: the player's companion weapon fighting
// on its own. It picks one of the visible zombies nearest their goal, turns its head
// onto it and fires bullets with tracers or launcher shells until the target dies.
class TURRET_Script : public engine::Component {
  public:
    // Scene values.
    int Turret_Index = 0;
    TURRET_FIRE_ANI_NAME Animation_Fire_Name = TURRET_FIRE_ANI_NAME::Turret_01_Fire;
    int Zombie_Damage_MAX = 0;
    float OverlapSphere_Value = 0.5f;
    engine::Ref<engine::Animation> Animation_Component;
    engine::Ref<engine::GameObject> Zombie_Look_OJ;
    engine::Ref<engine::GameObject> Shot_Point_OJ;

    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    const Zombie_Registry* Zombie_Script = nullptr;
    engine::Ref<ZOMBIE_Script> Target_Zombie_Script;
    engine::Ref<GAMECAMERA_Script> GameCamera_Script;

    std::string Fire_Ani_Name = "Turret_01_Fire";
    std::string Weapon_Type = "TURRET";
    engine::Vector3 Turret_Offset_Vec{-90, 0, 0};

    TURRET_STATE Turret_State = TURRET_STATE::IDLE;
    std::optional<engine::RaycastHit> Shot_RaycastHit;
    float Turret_Head_Move_Time_MAX = 0;
    engine::Vector3 Target_Zombie_Offset_Vec;

    float Turret_Atk = 0;
    float Turret_Fire_Speed = 0;
    float Turret_Critical = 0;
    TURRET_ATK_TYPE Turret_Atk_Type = TURRET_ATK_TYPE::SHOT;
    float Survival_Add_Atk = 0;
    float Survival_Add_Fire_Speed = 0;
    float Survival_Add_Critical = 0;
    float Turret_Head_Move_Speed = 2;
    bool Operation_Check = false;
    engine::Vector3 Start_Pos;
    engine::Vector3 Shot_Dir;

    virtual void Turret_Init(engine::Ref<GAMEPLAY_Script> driver, const Zombie_Registry* zombies);
    // One hit's attack; Critical tells whether it rolled critical.
    float Turret_ATK(bool& Critical);
    // The number over a hit, at the hit's place on the player's screen.
    void Zombie_Damage_Num_Make(int Damage, bool Critical, engine::Vector3 Position);

    static constexpr float Head_Move_Time = 2;
    static constexpr int Pick_Among = 4;

  protected:
    void Awake() override;

  private:
    void Update() override;
    void Search_Step();
    void Head_Move_Step();
    void Shot_Step();
    void Head_Turn();
    void Shot_Operation();
    void Bullet_Hit(const engine::RaycastHit& hit);
    ZOMBIE_Script* Living_Target() const;
};
