#include "gameplay/Helper_Shot.h"

#include "core/Link_Script.h"
#include "engine/fx/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "gameplay/DAMAGE_NUM_Script.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/Mission_Effect.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/THROW_ITEM_Script.h"
#include "gameplay/Visible_Target_Search.h"

namespace {
constexpr float kHeadShotFactor = 2;

engine::Vector3 Rig_Position(GAMECAMERA_Script* rig, engine::Vector3 fallback) {
    return rig ? rig->transform().position() : fallback;
}
}  // namespace

void Helper_Shot::Resolve(const engine::RaycastHit& hit, engine::Vector3 muzzle, GAMECAMERA_Script* rig,
                          const Policy& policy) {
    const std::string_view tag = hit.tag;
    if (tag == Mission_Names::Wall_Tag) return;
    bool critical = false;
    engine::GameObject* root = hit.root;
    if (policy.Hits_Throw_Items && tag == Mission_Names::Throw_Item_Tag) {
        const float damage = policy.Attack(critical);
        if (THROW_ITEM_Script* item = root ? root->GetComponent<THROW_ITEM_Script>() : nullptr)
            item->Minus_HP(damage);
        Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion, hit.point);
        return;
    }
    ZOMBIE_Script* zombie = root ? root->GetComponent<ZOMBIE_Script>() : nullptr;
    if (tag == Mission_Names::Helmet_Tag || tag == Mission_Names::Shield_Tag) {
        const bool helmet = tag == Mission_Names::Helmet_Tag;
        const float damage = policy.Attack(critical);
        if (zombie) zombie->Helmet_Hit_Operation(damage, helmet ? 0 : 1);
        Mission_Effect::Make(helmet ? Mission_Names::Guard_Explosion_Small : Mission_Names::Launcher_Shell_Explosion,
                             hit.point);
        return;
    }
    if (tag == Mission_Names::Unbreakable_Tag) {
        Mission_Effect::Make(Mission_Names::Launcher_Shell_Explosion, hit.point);
        return;
    }
    if (!Visible_Target_Search::Alive(zombie)) return;
    Mission_Effect::Make_Facing(Mission_Names::Hit_Blood, hit.point, Rig_Position(rig, muzzle));
    float damage = policy.Attack(critical);
    const bool head_shot = hit.layer == Link_Script::i()->Head_Shot_Target_Layer;
    if (head_shot) damage *= kHeadShotFactor;
    Damage_Num(rig, static_cast<int>(damage), critical, hit.point);
    zombie->Zombi_Hit_Operation(damage, muzzle, hit.point, head_shot, policy.Weapon_Kind);
}

void Helper_Shot::Head_Turn(engine::Transform& head, engine::Vector3 point, engine::Vector3 offset, float t) {
    const engine::Quaternion aim =
        engine::Quaternion::LookRotation(point - head.position()) * engine::Quaternion::Euler(offset);
    head.set_rotation(engine::Quaternion::Slerp(head.rotation(), aim, t));
}

void Helper_Shot::Damage_Num(GAMECAMERA_Script* rig, int damage, bool critical, engine::Vector3 world) {
    engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : engine::Vector3{};
    engine::GameObject* label = Link_Script::i()->Prefab_Load(Mission_Names::Effect_Prefab, Mission_Names::Damage_Num_OJ);
    if (!label) return;
    if (auto* number = label->GetComponent<DAMAGE_NUM_Script>()) number->Damage_Num_Init(screen, damage, critical);
}
