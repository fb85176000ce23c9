#include "gameplay/THROW_ITEM_Script.h"

#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(THROW_ITEM_Script, "THROW_ITEM_Script")

void THROW_ITEM_Script::Minus_HP(float _Damage) {
    if (!Destroy_Check) return;
    Now_HP -= _Damage;
    if (Now_HP <= 0) engine::Destroy(&gameObject());
}
