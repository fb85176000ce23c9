#include "gameplay/LAUNCHER_SHELL_Script.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Effect.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"
#include "gameplay/THROW_ITEM_Script.h"
#include "gameplay/Visible_Target_Search.h"

GRIMHOLD_COMPONENT(LAUNCHER_SHELL_Script, "LAUNCHER_SHELL_Script",
                   t.Field("Move_Speed", &LAUNCHER_SHELL_Script::Move_Speed)
                       .Field("Shell_Kind_State", &LAUNCHER_SHELL_Script::Shell_Kind_State))

void LAUNCHER_SHELL_Script::Awake() {
    GamePlay_Script = Partner_Link::Component<GAMEPLAY_Script>(Mission_Names::GamePlay_Script_OJ,
                                                               "LAUNCHER_SHELL_Script", "GAMEPLAY_Script");
    Rigidbody_Component = engine::Ref(gameObject().GetComponent<engine::Rigidbody>());
    engine::Destroy(&gameObject(), Life_Time);
}

void LAUNCHER_SHELL_Script::Launcher_Shell_Init(SHELL_KIND_STATE kind, engine::Vector3 position,
                                                engine::Quaternion rotation, float speed) {
    Shell_Kind_State = kind;
    transform().SetPositionAndRotation(position, rotation);
    Move_Speed = speed;
}

// The force of a frame acts in the next fixed step, so the shell gains speed along its nose.
void LAUNCHER_SHELL_Script::Update() {
    if (Done || Move_Speed == 0) return;
    if (engine::Rigidbody* body = Rigidbody_Component.Get()) body->AddForce(transform().forward() * Move_Speed);
}

void LAUNCHER_SHELL_Script::OnCollisionEnter(const engine::Collision& collision) {
    if (Done) return;
    Blast(collision.contacts.empty() ? transform().position() : collision.contacts[0].point);
}

void LAUNCHER_SHELL_Script::OnTriggerEnter(engine::Collider& other) {
    if (Done || other.gameObject().tag() != Mission_Names::Throw_Item_Tag) return;
    Done = true;
    Throw_Item_Hit(other);
    engine::Destroy(&gameObject());
}

float LAUNCHER_SHELL_Script::Player_ATK(bool& critical) const {
    critical = false;
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    return driver ? driver->Player_ATK(critical) : 0;
}

void LAUNCHER_SHELL_Script::Throw_Item_Hit(engine::Collider& collider) {
    THROW_ITEM_Script* item = collider.gameObject().transform().root().gameObject().GetComponent<THROW_ITEM_Script>();
    bool critical = false;
    const float damage = Player_ATK(critical);
    if (item) item->Minus_HP(damage);
    Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion, collider.transform().position());
}

void LAUNCHER_SHELL_Script::Blast(engine::Vector3 contact) {
    Done = true;
    const engine::Vector3 centre = transform().position();
    Hit_Colliders = engine::Physics::OverlapSphere(centre, Blast_Radius(Shell_Kind_State));
    // Each collider is looked at in the overlap's stable order: a barrel early in the
    // list kills the zombies after it before the shell reaches them.
    for (engine::Collider* collider : Hit_Colliders)
        if (collider) Blast_Hit(*collider);
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (Shell_Kind_State == SHELL_KIND_STATE::ROCKET) {
        if (driver) driver->Grenade_Explosion_Make(contact);
    } else {
        Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion_new, centre);
    }
    Hit_Colliders.clear();
    engine::Destroy(&gameObject());
}

void LAUNCHER_SHELL_Script::Blast_Hit(engine::Collider& collider) {
    engine::GameObject& object = collider.gameObject();
    const std::string& tag = object.tag();
    const engine::Vector3 at = collider.transform().position();
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    if (tag == Mission_Names::Barrel_Tag) {
        object.SetActive(false);
        if (driver) {
            driver->Grenade_Explosion_Make(at);
            driver->Zombie_ALL_Damage(-100);
        }
        return;
    }
    if (tag == Mission_Names::Throw_Item_Tag) {
        Throw_Item_Hit(collider);
        return;
    }
    if (tag == Mission_Names::Helmet_Tag || tag == Mission_Names::Shield_Tag) {
        ZOMBIE_Script* zombie = object.transform().root().gameObject().GetComponent<ZOMBIE_Script>();
        bool critical = false;
        const float damage = Player_ATK(critical);
        if (zombie) zombie->Helmet_Hit_Operation(damage, tag == Mission_Names::Helmet_Tag ? 0 : 1);
        Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion, at);
        return;
    }
    if (tag == Mission_Names::Unbreakable_Tag) {
        Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion, at);
        return;
    }
    ZOMBIE_Script* zombie = object.transform().root().gameObject().GetComponent<ZOMBIE_Script>();
    if (!Visible_Target_Search::Alive(zombie) || zombie->Enemy_Target != Shooter_Side) return;
    if (!One_Check.emplace(zombie->Zombie_Name, ONE_CHECK_CLASS{zombie->Zombie_Name}).second) return;
    bool critical = false;
    const float damage = Player_ATK(critical);
    if (driver) driver->Zombie_Damage_Num_Make(static_cast<int>(damage), critical, at);
    zombie->Zombi_Hit_Operation(damage, transform().position(), engine::Vector3{}, false, "LAUNCHER");
}
