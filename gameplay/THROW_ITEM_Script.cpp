/*
 * Moves a thrown object along a fixed line and ends it by a hit, by lost HP or by age. Nothing
 * moves or hurts until Thow_Item_Init has set the line and Thow_Check, while the age counts from
 * the first update. Target_AI decides which of two hit rules a trigger follows, and each ending
 * goes through Remove, whose flag keeps it single.
 */
#include "gameplay/THROW_ITEM_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "gameplay/AI_GAMEPLAY_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"

GRIMHOLD_COMPONENT(THROW_ITEM_Script, "THROW_ITEM_Script")

void THROW_ITEM_Script::Awake() {
    // The thrower hands over its own driver as well; this covers objects placed any other way.
    if (engine::GameObject* driver = engine::GameObject::Find(Mission_Names::GamePlay_Script_OJ))
        GamePlay_Script = engine::Ref(driver->GetComponent<GAMEPLAY_Script>());
}

void THROW_ITEM_Script::Thow_Item_Init(engine::Vector3 _Start_Vec, engine::Vector3 _Target_Vec,
                                       engine::Quaternion _Rotation, float _Damage, float _Now_HP,
                                       DAMAGE_EFFECT_STATE _Damage_Effect_State) {
    Start_Vec = _Start_Vec;
    Target_Vec = _Target_Vec;
    Damage = _Damage;
    Now_HP = _Now_HP;
    Damage_Effect_State = _Damage_Effect_State;
    transform().set_position(Start_Vec);
    transform().set_rotation(_Rotation);
    Thow_Check = true;
    Destroy_Check = _Now_HP != 0;
}

void THROW_ITEM_Script::Update() {
    // Counted before the state test below, so the object also ages while the mission is not in
    // play.
    Auto_Destroy_Time += engine::Time::deltaTime();
    if (Auto_Destroy_Time >= kLife) {
        Remove();
        return;
    }
    const GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (!Thow_Check || !driver || driver->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) return;
    // Straight on along the throw's line: it does not stop at the target.
    const engine::Vector3 direction = (Target_Vec - Start_Vec).normalized();
    // Both end points are fixed, so the direction never changes; a frame of 0.02 s moves it 0.08
    // units.
    transform().set_position(transform().position() + direction * (kMove_Speed * engine::Time::deltaTime()));
}

void THROW_ITEM_Script::OnTriggerEnter(engine::Collider& other) {
    if (!Thow_Check || Removed) return;
    if (Target_AI) {
        AI_GAMEPLAY_Script* rival = Target_AI.Get();
        // Compared at the root, so a collider anywhere in the rival's hierarchy counts, provided
        // the rival's script sits on the root object.
        if (!rival || &other.transform().root() != &rival->transform()) return;
        rival->AI_HP_Minus(Damage, Damage_Effect_State);
        Remove();
        return;
    }
    if (!other.gameObject().CompareTag("Player")) return;
    if (GAMEPLAY_Script* driver = GamePlay_Script.Get()) driver->Player_HP_Minus(Damage, Damage_Effect_State);
    Remove();
}

void THROW_ITEM_Script::Minus_HP(float _Damage) {
    if (!Destroy_Check || Removed) return;
    Now_HP -= _Damage;
    // With 30 HP, a first shot of 20 leaves 10 and a second leaves -10, which removes it.
    if (Now_HP <= 0) Remove();
}

void THROW_ITEM_Script::Remove() {
    if (Removed) return;
    Removed = true;
    engine::Destroy(&gameObject());
}
