/*
 * Flies a shell by pushing it along its forward axis until its first collision or the end of its
 * life. That collision is resolved against the touched collider alone, under the player's shell
 * policy with barrels and thrown objects taken out, and then the shell makes its explosion and
 * destroys itself.
 */
#include "gameplay/PLASMAGUN_SHELL_Script.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Hit_Resolver.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"

GRIMHOLD_COMPONENT(PLASMAGUN_SHELL_Script, "PLASMAGUN_SHELL_Script",
                   t.Field("Move_Speed", &PLASMAGUN_SHELL_Script::Move_Speed)
                       .Field("Shell_Kind_State", &PLASMAGUN_SHELL_Script::Shell_Kind_State))

void PLASMAGUN_SHELL_Script::Awake() {
    Rigidbody_Component = engine::Ref(gameObject().GetComponent<engine::Rigidbody>());
    engine::Destroy(&gameObject(), LAUNCHER_SHELL_Script::Life_Time);
}

void PLASMAGUN_SHELL_Script::Update() {
    // A zero Move_Speed adds no force, leaving the body to whatever velocity it already has.
    if (Done || Move_Speed == 0) return;
    if (engine::Rigidbody* body = Rigidbody_Component.Get())
        body->AddForce(transform().forward() * Move_Speed);
}

// Only the collider touched counts; barrels and thrown objects are not the plasma's.
void PLASMAGUN_SHELL_Script::OnCollisionEnter(const engine::Collision& collision) {
    if (Done || !collision.collider) return;
    // Set before anything is resolved, so a second contact arriving before the object is gone does
    // nothing.
    Done = true;
    const engine::Vector3 contact =
        collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
    // Found at the hit, so a shell built outside a mission asks nobody.
    if (!GamePlay_Script)
        GamePlay_Script = Partner_Link::Component<GAMEPLAY_Script>(
            Mission_Names::GamePlay_Script_OJ, "PLASMAGUN_SHELL_Script", "GAMEPLAY_Script");
    Hit_Policy policy = Hit_Resolver::Player_Shell_Policy(GamePlay_Script);
    policy.Thrown_Objects = false;
    policy.Barrel = BARREL_RULE::IGNORE;
    // The hit is resolved from the shell's own position, while the explosion below sits at the
    // contact point.
    Hit_Resolver::Resolve(policy, Hit_Input::From_Collider(*collision.collider), transform().position(),
                          nullptr);
    Hit_Resolver::Effect_Make(Mission_Names::Launcher_Shell_AI_Explosion, contact);
    engine::Destroy(&gameObject());
}
