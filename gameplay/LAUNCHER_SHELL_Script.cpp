#include "gameplay/LAUNCHER_SHELL_Script.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Hit_Resolver.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"

GRIMHOLD_COMPONENT(LAUNCHER_SHELL_Script, "LAUNCHER_SHELL_Script",
                   t.Field("Move_Speed", &LAUNCHER_SHELL_Script::Move_Speed)
                       .Field("Shell_Kind_State", &LAUNCHER_SHELL_Script::Shell_Kind_State))

void LAUNCHER_SHELL_Script::Awake() {
    Rigidbody_Component = engine::Ref(gameObject().GetComponent<engine::Rigidbody>());
    engine::Destroy(&gameObject(), Life_Time);
}

void LAUNCHER_SHELL_Script::Launcher_Shell_Init(SHELL_KIND_STATE kind, engine::Vector3 position,
                                                engine::Quaternion rotation, float speed) {
    Shell_Kind_State = kind;
    Driver();
    transform().SetPositionAndRotation(position, rotation);
    Move_Speed = speed;
}

// The force of a frame acts in the next fixed step, so the shell gains speed along its nose.
void LAUNCHER_SHELL_Script::Update() {
    if (Done || Move_Speed == 0) return;
    if (engine::Rigidbody* body = Rigidbody_Component.Get())
        body->AddForce(transform().forward() * Move_Speed);
}

void LAUNCHER_SHELL_Script::OnCollisionEnter(const engine::Collision& collision) {
    if (Done) return;
    Blast(collision.contacts.empty() ? transform().position() : collision.contacts[0].point);
}

void LAUNCHER_SHELL_Script::OnTriggerEnter(engine::Collider& other) {
    if (Done) return;
    const Hit_Input hit = Hit_Input::From_Collider(other);
    if (Hit_Resolver::Classify(hit.Tag, hit.Layer, hit.Root, 0).Kind != HIT_KIND::THROW_ITEM) return;
    Done = true;
    Hit_Resolver::Resolve(Policy(), hit, transform().position(), Registry());
    engine::Destroy(&gameObject());
}

// Found when a mission first needs it (the shooter's init, or the first hit), so a shell
// built outside a mission asks nobody.
GAMEPLAY_Script* LAUNCHER_SHELL_Script::Driver() {
    if (!GamePlay_Script)
        GamePlay_Script = Partner_Link::Component<GAMEPLAY_Script>(
            Mission_Names::GamePlay_Script_OJ, "LAUNCHER_SHELL_Script", "GAMEPLAY_Script");
    return GamePlay_Script.Get();
}

const Zombie_Registry* LAUNCHER_SHELL_Script::Registry() {
    GAMEPLAY_Script* driver = Driver();
    return driver ? &driver->Zombie_Script : nullptr;
}

// The damage is the weapon in hand's at the moment of impact, also for the rival's shells.
Hit_Policy LAUNCHER_SHELL_Script::Policy() {
    Driver();
    Hit_Policy policy = Hit_Resolver::Player_Shell_Policy(GamePlay_Script);
    policy.Barrel = Shooter_Side == ENEMY_TARGET::AI ? BARREL_RULE::AI_SIDE : BARREL_RULE::PLAYER_SIDE;
    return policy;
}

void LAUNCHER_SHELL_Script::Blast(engine::Vector3 contact) {
    Done = true;
    const engine::Vector3 centre = transform().position();
    const Hit_Policy policy = Policy();
    const Zombie_Registry* registry = Registry();
    const int head_layer = policy.Head_Shot_Layer;
    Hit_Sweep sweep;
    Hit_Colliders = engine::Physics::OverlapSphere(centre, Blast_Radius(Shell_Kind_State));
    // In the overlap's stable order: a barrel early in the list kills the zombies after it
    // before the shell reaches them.
    for (engine::Collider* collider : Hit_Colliders) {
        if (!collider) continue;
        const Hit_Input hit = Hit_Input::From_Collider(*collider);
        // Zombies of the other side are not this shell's to hurt, armour included.
        const Hit_Target target = Hit_Resolver::Classify(hit.Tag, hit.Layer, hit.Root, head_layer);
        if (target.Zombie && target.Zombie->Enemy_Target != Shooter_Side) continue;
        const Hit_Outcome out = Hit_Resolver::Resolve(policy, hit, centre, registry, &sweep);
        if (out.Applied && out.Zombie &&
            (out.Kind == HIT_KIND::ZOMBIE_BODY || out.Kind == HIT_KIND::ZOMBIE_HEAD))
            One_Check.emplace(out.Zombie->Zombie_Name, ONE_CHECK_CLASS{out.Zombie->Zombie_Name});
    }
    Hit_Colliders.clear();
    if (Shell_Kind_State == SHELL_KIND_STATE::ROCKET) {
        if (GAMEPLAY_Script* driver = Driver()) driver->Grenade_Explosion_Make(contact);
    } else {
        Hit_Resolver::Effect_Make(Mission_Names::Launcher_Shell_Explosion_new, centre);
    }
    engine::Destroy(&gameObject());
}
