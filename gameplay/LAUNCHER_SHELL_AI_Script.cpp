/*
 * Pushes a shell forward until its first collision, then spends a limited number of hits on the
 * colliders around it. Launcher_Shell_Init supplies the turret, radius and hit budget and releases
 * the shell; OnCollisionEnter sends each collider through Hit_Resolver with damage rolled by the
 * turret. Done ends both the thrust and any further blasts.
 */
#include "gameplay/LAUNCHER_SHELL_AI_Script.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/Hit_Resolver.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/TURRET_Script.h"

GRIMHOLD_COMPONENT(LAUNCHER_SHELL_AI_Script, "LAUNCHER_SHELL_AI_Script",
                   t.Field("Move_Speed", &LAUNCHER_SHELL_AI_Script::Move_Speed))

void LAUNCHER_SHELL_AI_Script::Awake() {
    Rigidbody_Component = engine::Ref(gameObject().GetComponent<engine::Rigidbody>());
    // A shell that strikes nothing still removes itself after this time.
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
    if (engine::Rigidbody* body = Rigidbody_Component.Get())
        body->AddForce(transform().forward() * Move_Speed);
}

void LAUNCHER_SHELL_AI_Script::OnCollisionEnter(const engine::Collision& collision) {
    // More collisions can arrive before the object is really gone; only the first may explode.
    if (Done) return;
    Done = true;
    const engine::Vector3 contact =
        collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
    const engine::Vector3 centre = transform().position();
    Hit_Policy policy = Hit_Resolver::Turret_Shell_Policy();
    // The callbacks hold a handle rather than a pointer, so a turret destroyed while the shell was
    // in flight gives zero damage and no numbers.
    engine::Ref<TURRET_Script> turret = Turret_Script;
    policy.Damage = [turret](bool& critical) {
        critical = false;
        TURRET_Script* t = turret.Get();
        return t ? t->Turret_ATK(critical) : 0.0f;
    };
    policy.Damage_Number = [turret](int damage, bool critical, engine::Vector3 point) {
        if (TURRET_Script* t = turret.Get()) t->Zombie_Damage_Num_Make(damage, critical, point);
    };
    // Lives for this one blast, so a zombie with several body colliders in range is hurt and
    // charged to the budget once.
    Hit_Sweep sweep;
    Hit_Colliders = engine::Physics::OverlapSphere(centre, OverlapSphere_Value);
    for (engine::Collider* collider : Hit_Colliders) {
        // With a budget of 3, a helmet hit and a body hit on the same zombie use 2 and leave 1 for
        // the next collider. The overlap's order therefore decides who is hit when the budget is
        // short.
        if (Zombie_Damage_MAX <= 0) break;
        if (!collider) continue;
        const Hit_Outcome out =
            Hit_Resolver::Resolve(policy, Hit_Input::From_Collider(*collider), centre, nullptr, &sweep);
        // Hits that did nothing, such as a zombie already in the sweep, cost no budget.
        if (!out.Applied) continue;
        switch (out.Kind) {
            case HIT_KIND::HELMET:
            case HIT_KIND::SHIELD:
                Zombie_Damage_MAX -= 1;
                break;
            case HIT_KIND::ZOMBIE_BODY:
            case HIT_KIND::ZOMBIE_HEAD:
                One_Check.emplace(out.Zombie->Zombie_Name, ONE_CHECK_CLASS{out.Zombie->Zombie_Name});
                Zombie_Damage_MAX -= 1;
                break;
            default:
                break;
        }
    }
    // These are raw pointers, valid for this blast only, so none are kept.
    Hit_Colliders.clear();
    // The effect appears where the shell touched, while the blast was measured from the shell's
    // own position.
    Hit_Resolver::Effect_Make(Mission_Names::Launcher_Shell_AI_Explosion, contact);
    engine::Destroy(&gameObject());
}
