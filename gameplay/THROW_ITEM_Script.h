#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "gameplay/ZOMBIE_Script.h"

class GAMEPLAY_Script;
class AI_GAMEPLAY_Script;

// An object a zombie or boss throws at a rig ("10_Effect_Prefab/Emeny_Throw_0".."_2"). It flies
// straight on from its start through its target, hurts the rig it was thrown at, can be shot down
// when it was given HP, and goes after 5 seconds whatever happens.
class THROW_ITEM_Script : public engine::Component {
  public:
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    float Auto_Destroy_Time = 0;
    bool Thow_Check = false;
    bool Destroy_Check = false;
    engine::Vector3 Start_Vec;
    engine::Vector3 Target_Vec;
    float Damage = 0;
    float Now_HP = 0;
    DAMAGE_EFFECT_STATE Damage_Effect_State = DAMAGE_EFFECT_STATE::THROW;
    // Set for a throw at the rival; empty for one at the player.
    engine::Ref<AI_GAMEPLAY_Script> Target_AI;

    // Places and launches it; HP 0 makes it one that cannot be shot down.
    virtual void Thow_Item_Init(engine::Vector3 _Start_Vec, engine::Vector3 _Target_Vec,
                                engine::Quaternion _Rotation, float _Damage, float _Now_HP,
                                DAMAGE_EFFECT_STATE _Damage_Effect_State);
    // Aims it at the rival: only the rival's rig takes it, never the player's "Player" trigger.
    void Target_AI_Init(engine::Ref<AI_GAMEPLAY_Script> rival) { Target_AI = rival; }
    // A shot hit it: a destructible object loses the HP and goes at 0 or below.
    virtual void Minus_HP(float _Damage);

    static constexpr float kLife = 5;        // seconds
    static constexpr float kMove_Speed = 4;  // units per second

  protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    // Gone at the end of the frame; a second trigger in the same step must not hurt again.
    bool Removed = false;
    void Remove();
};
