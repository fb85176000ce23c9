#include "gameplay/LAUNCHER_SHELL_AI_Script.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/Mission_Effect.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/TURRET_Script.h"
#include "gameplay/Visible_Target_Search.h"

GRIMHOLD_COMPONENT(LAUNCHER_SHELL_AI_Script, "LAUNCHER_SHELL_AI_Script",
                   t.Field("Move_Speed", &LAUNCHER_SHELL_AI_Script::Move_Speed))

void LAUNCHER_SHELL_AI_Script::Awake() {
    Rigidbody_Component = engine::Ref(gameObject().GetComponent<engine::Rigidbody>());
    engine::Destroy(&gameObject(), LAUNCHER_SHELL_Script::Life_Time);
}

void LAUNCHER_SHELL_AI_Script::Launcher_Shell_Init(TURRET_Script* turret, engine::Vector3 position,
                                                   engine::Quaternion rotation, int _Zombie_Damage_MAX,
                                                   float _OverlapSphere_Value) {
    Turret_Script = engine::Ref(turret);
    transform().SetPositionAndRotation(position, rotation);
    Zombie_Damage_MAX = _Zombie_Damage_MAX;
    OverlapSphere_Value = _OverlapSphere_Value;
    Opearation_Check = true;
}

void LAUNCHER_SHELL_AI_Script::Update() {
    if (Done || !Opearation_Check) return;
    if (engine::Rigidbody* body = Rigidbody_Component.Get()) body->AddForce(transform().forward() * Move_Speed);
}

void LAUNCHER_SHELL_AI_Script::OnCollisionEnter(const engine::Collision& collision) {
    if (Done) return;
    Done = true;
    const engine::Vector3 contact = collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
    Hit_Colliders = engine::Physics::OverlapSphere(transform().position(), OverlapSphere_Value);
    for (engine::Collider* collider : Hit_Colliders) {
        if (Zombie_Damage_MAX <= 0) break;
        if (collider) Blast_Hit(*collider);
    }
    Hit_Colliders.clear();
    Mission_Effect::Make(Mission_Names::Launcher_Shell_AI_Explosion, contact);
    engine::Destroy(&gameObject());
}

void LAUNCHER_SHELL_AI_Script::Blast_Hit(engine::Collider& collider) {
    engine::GameObject& object = collider.gameObject();
    const std::string& tag = object.tag();
    const engine::Vector3 at = collider.transform().position();
    TURRET_Script* turret = Turret_Script.Get();
    if (tag == Mission_Names::Barrel_Tag || tag == Mission_Names::Throw_Item_Tag) return;
    if (tag == Mission_Names::Unbreakable_Tag) {
        Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion, at);
        return;
    }
    ZOMBIE_Script* zombie = object.transform().root().gameObject().GetComponent<ZOMBIE_Script>();
    bool critical = false;
    if (tag == Mission_Names::Helmet_Tag || tag == Mission_Names::Shield_Tag) {
        const float damage = turret ? turret->Turret_ATK(critical) : 0;
        if (zombie) zombie->Helmet_Hit_Operation(damage, tag == Mission_Names::Helmet_Tag ? 0 : 1);
        Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion, at);
        Zombie_Damage_MAX -= 1;
        return;
    }
    if (!Visible_Target_Search::Alive(zombie)) return;
    if (!One_Check.emplace(zombie->Zombie_Name, ONE_CHECK_CLASS{zombie->Zombie_Name}).second) return;
    const float damage = turret ? turret->Turret_ATK(critical) : 0;
    if (turret) turret->Zombie_Damage_Num_Make(static_cast<int>(damage), critical, at);
    zombie->Zombi_Hit_Operation(damage, transform().position(), engine::Vector3{}, false, "LAUNCHER");
    Zombie_Damage_MAX -= 1;
}
