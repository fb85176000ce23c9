#include "gameplay/THROW_ITEM_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(THROW_ITEM_Script, "THROW_ITEM_Script")

void THROW_ITEM_Script::Minus_HP(float _Damage) {
    if (!Destroy_Check) return;
    Now_HP -= _Damage;
    if (Now_HP <= 0) engine::Destroy(&gameObject());
}

void THROW_ITEM_Script::Thow_Item_Init(engine::Vector3 _Start_Vec, engine::Vector3 _Target_Vec,
                                       engine::Quaternion _Rotation, float _Damage, float _Now_HP,
                                       DAMAGE_EFFECT_STATE _Damage_Effect_State) {
    Start_Vec = _Start_Vec;
    Target_Vec = _Target_Vec;
    Damage = _Damage;
    Now_HP = _Now_HP;
    Damage_Effect_State = _Damage_Effect_State;
    transform().set_position(_Start_Vec);
    transform().set_rotation(_Rotation);
    Thow_Check = true;
    Destroy_Check = _Now_HP != 0;
}
