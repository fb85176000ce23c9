#include "gameplay/PLASMAGUN_SHELL_Script.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Effect.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"
#include "gameplay/Visible_Target_Search.h"

GRIMHOLD_COMPONENT(PLASMAGUN_SHELL_Script, "PLASMAGUN_SHELL_Script",
                   t.Field("Move_Speed", &PLASMAGUN_SHELL_Script::Move_Speed)
                       .Field("Shell_Kind_State", &PLASMAGUN_SHELL_Script::Shell_Kind_State))

void PLASMAGUN_SHELL_Script::Awake() {
    GamePlay_Script = Partner_Link::Component<GAMEPLAY_Script>(Mission_Names::GamePlay_Script_OJ,
                                                               "PLASMAGUN_SHELL_Script", "GAMEPLAY_Script");
    Rigidbody_Component = engine::Ref(gameObject().GetComponent<engine::Rigidbody>());
    engine::Destroy(&gameObject(), LAUNCHER_SHELL_Script::Life_Time);
}

void PLASMAGUN_SHELL_Script::Update() {
    if (Done || Move_Speed == 0) return;
    if (engine::Rigidbody* body = Rigidbody_Component.Get()) body->AddForce(transform().forward() * Move_Speed);
}

void PLASMAGUN_SHELL_Script::OnCollisionEnter(const engine::Collision& collision) {
    if (Done || !collision.collider) return;
    Done = true;
    const engine::Vector3 contact = collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
    engine::GameObject& object = collision.collider->gameObject();
    const std::string& tag = object.tag();
    const engine::Vector3 at = collision.collider->transform().position();
    GAMEPLAY_Script* driver = GamePlay_Script.Get();
    bool critical = false;
    ZOMBIE_Script* zombie = object.transform().root().gameObject().GetComponent<ZOMBIE_Script>();
    if (tag == Mission_Names::Helmet_Tag || tag == Mission_Names::Shield_Tag) {
        const float damage = driver ? driver->Player_ATK(critical) : 0;
        if (zombie) zombie->Helmet_Hit_Operation(damage, tag == Mission_Names::Helmet_Tag ? 0 : 1);
        Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion, at);
    } else if (tag == Mission_Names::Unbreakable_Tag) {
        Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion, at);
    } else if (Visible_Target_Search::Alive(zombie)) {
        const float damage = driver ? driver->Player_ATK(critical) : 0;
        if (driver) driver->Zombie_Damage_Num_Make(static_cast<int>(damage), critical, at);
        zombie->Zombi_Hit_Operation(damage, transform().position(), engine::Vector3{}, false, "LAUNCHER");
    }
    Mission_Effect::Make(Mission_Names::Launcher_Shell_AI_Explosion, contact);
    engine::Destroy(&gameObject());
}
