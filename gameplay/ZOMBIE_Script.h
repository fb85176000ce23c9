#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

class GAMEPLAY_Script;
class GAMECAMERA_Script;
class CONTROL_Panel_Script;
class AI_GAMEPLAY_Script;
namespace engine {
class Animator;
class Image;
class NavMeshAgent;
class NavMeshObstacle;
class Rigidbody;
class Transform;
}  // namespace engine

#include <map>
#include <vector>

enum class ENEMY_TARGET : int { PLAYER = 0, AI = 1 };

enum class ZOMBIE_ATK_TYPE : int {
    IDLE = 0,
    APPROACH = 1,
    THROW_NO_DESTROY = 2,
    THROW_YES_DESTROY = 3,
    APPROACH_HELMET_ITEM = 4,
    APPROACH_HELMET_SHIELD_ITEM = 5,
    THROW_HELMET_ITEM = 6,
    THROW_HELMET_SHIELD_ITEM = 7,
    DIE_EFFECT = 8,
};

enum class ZOMBIE_MOVE_STATE : int {
    IDLE = 0,
    NORMAL_START = 1,
    UP_START = 2,
    FALLING = 3,
    RISE = 4,
    MOVE_INIT = 5,
    MOVE = 6,
    STOP = 7,
    WAIT_INIT = 8,
    WAIT = 9,
    DIE = 10,
    BOSS_IDLE = 11,
    BOSS_START = 12,
    BOSS_THROW_MOVE_INIT = 13,
    BOSS_THROW_MOVE = 14,
    BOSS_THROW_STOP = 15,
    BOSS_APPROACH_MOVE_INIT = 16,
    BOSS_APPROACH_MOVE = 17,
    BOSS_APPROACH_STOP = 18,
    BOSS_KNOCK_BACK_INIT = 19,
    BOSS_KNOCK_BACK = 20,
    BOSS_ANGER_INIT = 21,
    BOSS_ANGER = 22,
    BOSS_DIE = 23,
};

enum class ATK_STATE : int { IDLE = 0, ATK_START = 1, ATK_TRIGGER = 2 };

enum class ANI_INDEX : int {
    IDLE = 0,
    MOVE = 1,
    ATK = 2,
    DAMAGE = 3,
    RISE = 4,
    ANGER = 5,
    SET_BACK = 6,
    DIE = 7,
    HEAD_DIE = 8,
    BOSS_DIE = 9,
};

enum class ZOMBIE_MOVE_SPEED_STATE : int { SLOW = 0, NORMAL = 1, FAST = 2 };

// Damage kinds sent to the player; the head-up display shows each its own way.
enum class DAMAGE_EFFECT_STATE : int { APPROACH = 0, THROW = 1, FLOW = 2, RED_THROW = 3 };

// A zombie or boss of a mission. The driver makes it from its template, fills in
// its identity and stats, hands it its partners and then starts it with the
// operations below, in their order. Its own behaviour (movement, attacks, hits,
// death) is built with the zombie actor; here it keeps what it was given.
class ZOMBIE_Script : public engine::Component {
  public:
    // Body objects, set in the template.
    std::vector<engine::Ref<engine::GameObject>> Ragdoll_OJ;
    std::vector<engine::Ref<engine::GameObject>> Boss_Effect_OJ;
    engine::Ref<engine::GameObject> Head_Shot_Target_OJ;
    engine::Ref<engine::GameObject> HP_BAR_Pos_OJ;
    engine::Ref<engine::GameObject> Throw_Start_Pos_OJ;
    engine::Ref<engine::GameObject> Helmet_OJ;
    std::vector<engine::Ref<engine::GameObject>> Shield_OJ;
    engine::Ref<engine::GameObject> Berserk_OJ;
    engine::Ref<engine::GameObject> m_dieEffectObj;

    // A ragdoll part by its object's name, collected when the zombie is made.
    struct Ragdoll_Rigidbody_class {
        engine::Ref<engine::GameObject> OJ;
        engine::Ref<engine::Transform> Transform;
        engine::Ref<engine::Rigidbody> Rigid_Body;
    };
    std::map<std::string, Ragdoll_Rigidbody_class> Ragdoll_Rigidbody;

    engine::Ref<engine::Animator> Char_Animator;
    engine::Ref<engine::NavMeshAgent> Navi_Mesh;
    engine::Ref<engine::NavMeshObstacle> NavMesh_Obstacle;

    // Animator hashes, taken from the hub by body kind; 0 where the kind has none.
    int Idel_Hash = 0, Move_Hash = 0, Atk_Hash = 0, Damage_Hash = 0, Rise_Hash = 0;
    int Anger_Hash = 0, SetBack_Hash = 0, Boss_Die_Hash = 0;
    int Die_0_Hash = 0, Die_1_Hash = 0, Die_2_Hash = 0, Die_3_Hash = 0, Die_4_Hash = 0;

    engine::Ref<engine::Transform> HP_BAR_Transform;
    engine::Ref<engine::Image> HP_BAR_Image;
    ATK_STATE Atk_State = ATK_STATE::IDLE;
    bool Rise_Ani_End_Check = false;
    bool Anger_Ani_End_Check = false;
    bool Survival_Atk_Operation_Check = false;
    float Survival_Atk_Operation_Time = 0;
    float Atk_Time = 0;
    float Char_Gravity = 0;
    float Helmet_HP = 0;
    float Shield_HP = 0;
    bool Berserk_Mode_Check = false;
    bool m_bHeadShotDieEffect = false;

    // Identity and stats written by the driver.
    std::string Zombie_Name;
    int Zombie_ID = 0;
    int Zombie_Index = 0;
    int Zombie_OJ_Type = 0;
    int Zombie_Sex = 0;  // body kind; 4 is a boss
    ZOMBIE_ATK_TYPE Zombie_Atk_Type = ZOMBIE_ATK_TYPE::IDLE;
    int Zombie_Atk_Distance = 0;
    int Zombie_Level = 0;
    float Zombie_NOW_HP = 0;
    float Zombie_MAX_HP = 0;
    float Zombie_Power = 0;
    float Zombie_Move_Speed = 0;
    float Atk_Delay = 0;
    int Animator_Idel_Index = 0;
    int Animator_Move_Index = 0;
    int Animator_Atk_Index = 0;
    int Animator_Rise_Move_Index = 0;
    ENEMY_TARGET Enemy_Target = ENEMY_TARGET::PLAYER;

    // Partners, handed over by the driver when it makes the zombie.
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    engine::Ref<GAMECAMERA_Script> GameCamera_Script;
    engine::Ref<CONTROL_Panel_Script> Control_Panel_Script;
    engine::Ref<AI_GAMEPLAY_Script> AI_GamePlay_Script;

    // Where it starts and where it walks to.
    ZOMBIE_MOVE_STATE Zombie_Move_State = ZOMBIE_MOVE_STATE::IDLE;
    std::string End_Navi_Pos;
    engine::Ref<engine::GameObject> End_Position_OJ;

    // What the start-up operations were given.
    int Respawn_Wave = 0;
    float Animator_Speed = 0;
    ZOMBIE_MOVE_SPEED_STATE Move_Speed_State = ZOMBIE_MOVE_SPEED_STATE::NORMAL;
    bool DeatMode_Speed_Down_Check = false;
    float Before_Navi_Mesh_Speed = 0;
    float Before_Animator_Speed = 0;
    bool Zombie_Stop_Check = false;

    // Staggers, death and the ragdoll. For a boss, Wait_Time counts since its approach
    // started (capped at 2) and Destroy_Time since its death.
    float Wait_Time = 0;
    float Destroy_Time = 0;
    bool Ragdoll_Start_Check = false;
    std::string Ragdoll_Weapon_Kind;
    engine::Vector3 Ragdoll_Start_Pos;
    engine::Vector3 Ragdoll_Target_Pos;
    // Nothing sets it; it goes with its zombie when present.
    engine::Ref<engine::Transform> Arrow_UI_OJ;
    // The health bar's size by distance, and whether a line from the camera reaches the head.
    float Scale_Result = 0;
    bool IsInView(engine::Vector3 FrontCheck_PointOnScreen, engine::Vector3 Target_Vec) const;
    // Boss machine: damage since the last switch, throws of the current pair, time in the anger step.
    float Boss_Damage_Sum = 0;
    int Boss_Shot_Count = 0;
    float Anger_Ani_End_Time = 0;

    // Drives the animator: one-shot integers, the rise flag or a direct state play.
    void Ani_Play(ANI_INDEX index);

    // Straight-line distance to the goal; +infinity while the zombie has none (bonus walkers).
    float End_OJ_Distance() const;

    virtual void Link_Init(engine::Ref<GAMEPLAY_Script> driver, engine::Ref<GAMECAMERA_Script> camera,
                           engine::Ref<CONTROL_Panel_Script> control, engine::Ref<AI_GAMEPLAY_Script> rival);
    // Prepares the agent, the animator hashes, the health bar, the boss aura and the armour.
    virtual void Zombie_Init();
    // Places the zombie at its spawn point and picks its goal and first state;
    // the driver passes its wave − 1 for a zombie, -100 for a boss.
    virtual void Respawn_Init(int Wave_NOW);
    // The animator's "Ani_Speed".
    virtual void Animator_Speed_Init(float speed);
    virtual void Navi_Mesh_Speed_Init(ZOMBIE_MOVE_SPEED_STATE state);
    // The death mode slows walking and animation to a fifth, and gives them back after.
    virtual void DeathMode_Speed_ON();
    virtual void DeathMode_Speed_OFF();
    // True holds the zombie where it is (the driver's pause); false lets it move again.
    virtual void Zombie_Stop_Init(bool Stop_Check);

    // Every shooter damages a zombie only through these two. Damage >= 0 is an amount;
    // -100 and -200 are commands. The two points are the shot's origin and its hit point
    // (a blast passes its centre and zero); they push the ragdoll. Weapon_Kind is the
    // shooter's weapon type text, "GRENADE", "LAUNCHER" (every shell), "TURRET" or "DRONE".
    virtual void Zombi_Hit_Operation(float Damage, engine::Vector3 _Ragdoll_Start_Pos,
                                     engine::Vector3 _Ragdoll_Target_Pos, bool Head_Shot_Check,
                                     const std::string& Weapon_Kind);
    // Hit_Type 0 damages the helmet, 1 the shields; the zombie's own HP is untouched.
    virtual void Helmet_Hit_Operation(float Damage, int Hit_Type);

  protected:
    // Collects the ragdoll and the body's components as soon as the object is made.
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // The boss's own answer to a hit (its machine lives in ZOMBIE_Script_Boss.cpp).
    void Boss_Hit_Operation(float Damage, engine::Vector3 _Ragdoll_Start_Pos,
                            engine::Vector3 _Ragdoll_Target_Pos, bool Head_Shot_Check,
                            const std::string& Weapon_Kind);
    void Normal_Update();
    void Stop_Update();
    void Attack_Land();
    bool Melee_Kind() const;
    bool Throw_Kind() const;
    bool Has_Rise() const;
    void Start_Walking();
    // Agent radius × attack distance: how near the goal a zombie stops.
    float Atk_Radius() const;
    void Navi_Move(bool on);
    // The speed operations call these, not each other, so an override sees only the driver's calls.
    void Set_Animator_Speed(float speed);
    void Set_Navi_Speed(ZOMBIE_MOVE_SPEED_STATE state);

    bool Takes_Hits() const;
    // Hits, death and the late pass of a normal zombie.
    void Normal_Hit(float Damage, engine::Vector3 start, engine::Vector3 target, bool Head_Shot_Check,
                    const std::string& Weapon_Kind);
    void Berserk_Start();
    void Berserk_End();
    void Die(engine::Vector3 start, engine::Vector3 target, bool Head_Shot_Check,
             const std::string& Weapon_Kind);
    void Kill_Report(bool Head_Shot_Check);
    void Die_Update();
    void Throw_Item();
    void HP_Bar_Update();
    // Turns to the camera rig about the vertical axis only.
    void Face_Rig();
    void Ragdoll_Start();
    bool In_Play() const;

    // Boss machine
    void Boss_Update();
    // Drops the agent's old path and walks to the named point; false when the scene lacks it.
    bool Boss_Move_To(const char* point);
    // Follows the agent while it is farther than `arrive` from its goal; true once it is nearer.
    bool Boss_Follow(float arrive);
    void Boss_Arrival();
    // Counts toward the next attack and starts it with the given animator attack index.
    void Boss_Attack_Timer(int atk_index);
    void Boss_Throw_Stop_Update();
    void Boss_Approach_Stop_Update();
    void Boss_Throw();
    void Boss_Knock_Back_Update();
    void Boss_Anger_Update();
    void Boss_Die_Update();
    void Boss_Death(bool Head_Shot_Check);
    engine::Routine Make_Zombie_IEnumerator(float delay);
};

// The driver's zombie registry: every zombie of the mission by its running id.
using Zombie_Registry = std::map<int, engine::Ref<ZOMBIE_Script>>;
