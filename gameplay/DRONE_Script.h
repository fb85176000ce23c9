/*
 * Declares the drone's data and the steps that share it. Drone_Init fills the mission links and
 * attack values, after which Update advances three independent states: movement, targeting and
 * attack. Each state has its own timers, and the current target and aim point pass from targeting
 * to firing.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "gameplay/ZOMBIE_Script.h"

class GAMECAMERA_Script;
class GAMEPLAY_Script;

enum class DRONE_MOVE_STATE : int { IDLE = 0, WAIT = 1, MOVE = 2 };
enum class DRONE_TARGET_STATE : int { IDLE = 0, SEARCH = 1, HEAD_MOVE = 2 };
enum class DRONE_ATK_STATE : int { IDLE = 0, WAIT = 1, SHOT = 2 };

// The boss-raid drone ("5_Boss_Raid_Prefab/Drone_1000"): hovers between the raid
// scene's points, picks one of the two visible zombies nearest their goal, turns its
// gun head onto it and fires its beam in bursts, a new target each burst.
class DRONE_Script : public engine::Component {
  public:
    int Drone_Index = 0;
    // Seconds of pause between bursts, followed by the seconds a burst lasts.
    float ATK_Wait_Time_MAX = 1;
    float ATK_Time_MAX = 2;
    float Drone_Head_Move_Speed = 1.5f;
    // Seconds spent hovering at a point before the next flight.
    float Drone_Time_MAX = 3;
    float Drone_Atk_Sound_Time_MAX = 0.2f;
    engine::Ref<engine::Animation> Animation_Component;
    engine::Ref<engine::GameObject> Zombie_Look_OJ;
    engine::Ref<engine::GameObject> Shot_Point_OJ;

    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    // Borrowed, not owned: the registry must outlive the drone. While it is null no target is
    // found.
    const Zombie_Registry* Zombie_Script = nullptr;
    engine::Ref<ZOMBIE_Script> Target_Zombie_Script;
    engine::Ref<GAMECAMERA_Script> GameCamera_Script;

    std::string Fire_Ani_Name = "Drone_Fire";
    std::string Weapon_Type = "DRONE";
    engine::Vector3 Drone_Offset_Vec;

    bool Operation_Check = false;
    DRONE_MOVE_STATE Drone_Move_State = DRONE_MOVE_STATE::IDLE;
    DRONE_TARGET_STATE Drone_Target_State = DRONE_TARGET_STATE::IDLE;
    DRONE_ATK_STATE Drone_Atk_State = DRONE_ATK_STATE::IDLE;

    float Drone_Atk = 0;
    float Drone_Fire_Speed = 0;
    // Chance in percent, from 0 to 100.
    float Drone_Critical = 0;
    std::vector<engine::Ref<engine::GameObject>> Drone_Move_Point;
    float Drone_Move_Time = 0;
    // The point last chosen, either the goal of the flight or the place of the hover.
    int Drone_Move_Point_Index = 0;

    engine::Vector3 Zombie_Target_Offset_Vec;
    engine::Vector3 Boss_Target_Offset_Vec;
    engine::Vector3 Target_Dir;  // the aim point, not a direction
    // Counts down to the next aim point, unlike the attack timers below, which count up.
    float Tartget_Pos_Time = 0;
    float Drone_Atk_Wait_Time = 0;
    float Drone_Atk_Time = 0;
    float Drone_Atk_Sound_Time = 0;
    // Result of the latest ray; empty after a miss.
    std::optional<engine::RaycastHit> Shot_RaycastHit;
    // Held from the first shot of a burst until the next pause, when Beam_Remove clears both
    // references.
    engine::Ref<engine::GameObject> PlasmaGun_Laser_OJ;
    engine::Ref<engine::ParticleSystem> PlasmaGun_Laser_Script;

    // Call before the drone is expected to act; the points are taken by value and kept.
    virtual void Drone_Init(engine::Ref<GAMEPLAY_Script> driver, const Zombie_Registry* zombies,
                            std::vector<engine::Ref<engine::GameObject>> points);
    // One hit's attack; Critical tells whether it rolled critical.
    float Drone_ATK(bool& Critical) const;

    // World units from the goal at which a flight counts as finished.
    static constexpr float Arrive_Within = 0.2f;
    static constexpr float Aim_Redraw_Time = 0.5f;
    static constexpr int Point_Draws = 10;
    static constexpr int Fire_Sound = 95;

  protected:
    void Awake() override;

  private:
    void Update() override;
    void Move_Step();
    void Target_Step();
    void Atk_Step();
    void Search();
    void Aim_Point_Draw(const ZOMBIE_Script& target);
    void Shot_Operation();
    void Beam_Remove();
    void Atk_Timers_Reset();
};
