#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "gameplay/ZOMBIE_Script.h"

class GAMEPLAY_Script;

// An object a zombie or boss throws at a rig ("10_Effect_Prefab/Emeny_Throw_0".."_2").
// Its flight and its hit on the rig come with the zombies' throws; shooters only
// knock HP off it.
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

    // A shot hit it: a destructible object loses the HP and goes at 0 or below.
    virtual void Minus_HP(float _Damage);
    // Thrown from the start toward the target; HP 0 makes it one that cannot be shot down.
    virtual void Thow_Item_Init(engine::Vector3 _Start_Vec, engine::Vector3 _Target_Vec,
                                engine::Quaternion _Rotation, float _Damage, float _Now_HP,
                                DAMAGE_EFFECT_STATE _Damage_Effect_State);
};
