/*
 * Completes a shooter's hit policy with its damage roll, number display and blood direction, and
 * also turns its head and places damage numbers on the screen.
 */
#include "gameplay/Helper_Shot.h"

#include "core/Link_Script.h"
#include "engine/fx/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "gameplay/DAMAGE_NUM_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/Mission_Names.h"

Hit_Policy Helper_Shot::With_Rig(Hit_Policy policy, GAMECAMERA_Script* rig,
                                 std::function<float(bool&)> Damage) {
    policy.Damage = std::move(Damage);
    // The callback keeps a reference, not the raw pointer, and resolves it at each hit.
    engine::Ref<GAMECAMERA_Script> camera(rig);
    policy.Damage_Number = [camera](int damage, bool critical, engine::Vector3 point) {
        Damage_Num(camera.Get(), damage, critical, point);
    };
    // A borrowed pointer into the rig: the policy must not be used after the rig is gone.
    policy.Blood_Facing = rig ? &rig->transform() : nullptr;
    return policy;
}

void Helper_Shot::Head_Turn(engine::Transform& head, engine::Vector3 point, engine::Vector3 offset, float t) {
    const engine::Quaternion aim =
        engine::Quaternion::LookRotation(point - head.position()) * engine::Quaternion::Euler(offset);
    // At t 0 the head stays put, at 1 it faces the aim fully.
    head.set_rotation(engine::Quaternion::Slerp(head.rotation(), aim, t));
}

void Helper_Shot::Damage_Num(GAMECAMERA_Script* rig, int damage, bool critical, engine::Vector3 world) {
    engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    // Without a camera the number goes to the default screen position.
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : engine::Vector3{};
    engine::GameObject* label =
        Link_Script::i()->Prefab_Load(Mission_Names::Effect_Prefab, Mission_Names::Damage_Num_OJ);
    if (!label) return;
    if (auto* number = label->GetComponent<DAMAGE_NUM_Script>())
        number->Damage_Num_Init(screen, damage, critical);
}
