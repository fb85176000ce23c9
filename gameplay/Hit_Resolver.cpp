/*
 * Decides what a shot does to the thing it met. A raycast or collider becomes a Hit_Input,
 * Classify turns its tag, layer and root into a kind, and Resolve applies the effect and damage
 * that the shooter's Hit_Policy allows. The policy builders below supply those rules for guns,
 * shells, turret and drone. A Hit_Sweep passed along with several hits of one shot keeps a zombie
 * from being hurt repeatedly, so the same one has to serve the whole shot.
 */
#include "gameplay/Hit_Resolver.h"

#include <vector>

#include "core/Link_Script.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/resource/Templates.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/THROW_ITEM_Script.h"

namespace {

constexpr std::string_view kWall = "WALL";
constexpr std::string_view kBarrel = "Barrel";
constexpr std::string_view kThrowItem = "Throw_Item";
constexpr std::string_view kHelmet = "Helmet";
constexpr std::string_view kShield = "Shield";
constexpr std::string_view kUnbreakable = "Unbreakable";

// A null pointer counts as not alive, so callers need no test of their own.
bool Alive(const ZOMBIE_Script* zombie) {
    return zombie && zombie->Zombie_NOW_HP > 0;
}

int Hub_Head_Shot_Layer() {
    return Link_Script::i()->Head_Shot_Target_Layer;
}

}  // namespace

Hit_Input Hit_Input::From_Raycast(const engine::RaycastHit& hit) {
    Hit_Input in;
    in.Tag = hit.tag;
    in.Layer = hit.layer;
    in.Object = hit.gameObject;
    in.Root = hit.root;
    in.Point = hit.point;
    in.Normal = hit.normal;
    return in;
}

// A collider has no contact point, so the object's own position stands in for it, and the normal
// keeps its default.
Hit_Input Hit_Input::From_Collider(engine::Collider& collider) {
    Hit_Input in;
    engine::GameObject& object = collider.gameObject();
    in.Tag = object.tag();
    in.Layer = object.layer();
    in.Object = &object;
    in.Root = &object.transform().root().gameObject();
    in.Point = object.transform().position();
    return in;
}

// Sorts by tag first and by layer last. The layer matters only for a living zombie, where it
// separates head from body.
Hit_Target Hit_Resolver::Classify(std::string_view tag, int layer, engine::GameObject* root,
                                  int Head_Shot_Layer) {
    Hit_Target target;
    if (tag == kWall) {
        target.Kind = HIT_KIND::WALL;
        return target;
    }
    if (tag == kBarrel) {
        target.Kind = HIT_KIND::BARREL;
        return target;
    }
    if (tag == kThrowItem) {
        target.Kind = HIT_KIND::THROW_ITEM;
        target.Thrown = root ? root->GetComponent<THROW_ITEM_Script>() : nullptr;
        return target;
    }
    if (tag == kUnbreakable) {
        target.Kind = HIT_KIND::UNBREAKABLE;
        return target;
    }
    // Looked up on the root, since the collider hit may be a part below the zombie. The pointer is
    // returned for a dead zombie too.
    target.Zombie = root ? root->GetComponent<ZOMBIE_Script>() : nullptr;
    // Helmet and shield are recognised even without a living zombie behind them; body and head
    // need one.
    if (tag == kHelmet) {
        target.Kind = HIT_KIND::HELMET;
    } else if (tag == kShield) {
        target.Kind = HIT_KIND::SHIELD;
    } else if (Alive(target.Zombie)) {
        target.Kind = layer == Head_Shot_Layer ? HIT_KIND::ZOMBIE_HEAD : HIT_KIND::ZOMBIE_BODY;
    }
    return target;
}

// Returns early wherever the policy or the target rules the hit out, leaving Applied unset; only a
// living zombie's body or head reaches the code after the switch.
Hit_Outcome Hit_Resolver::Resolve(const Hit_Policy& policy, const Hit_Input& hit, engine::Vector3 Shot_Origin,
                                  const Zombie_Registry* registry, Hit_Sweep* sweep) {
    const Hit_Target target = Classify(hit.Tag, hit.Layer, hit.Root, policy.Head_Shot_Layer);
    Hit_Outcome out;
    out.Kind = target.Kind;
    out.Zombie = target.Zombie;

    // The flame's sweep: the first collider of a zombie decides, whatever it is.
    if (sweep && policy.Sweep == SWEEP_RULE::EVERY_HIT && target.Zombie &&
        !sweep->First(target.Zombie->Zombie_ID))
        return out;

    // The attack is rolled only in the branches that deal damage, and it records the amount and
    // the critical flag in the outcome. A policy without a roll deals 0.
    auto roll = [&]() {
        out.Damage = policy.Damage ? policy.Damage(out.Critical) : 0.f;
        return out.Damage;
    };

    switch (target.Kind) {
        case HIT_KIND::WALL:
            if (!policy.Wall_Mark) return out;
            Bullet_Mark_Make(hit.Point, hit.Normal);
            out.Applied = true;
            return out;
        case HIT_KIND::BARREL:
            if (policy.Barrel == BARREL_RULE::IGNORE || !hit.Object) return out;
            Barrel_Explode(*hit.Object, registry,
                           policy.Barrel == BARREL_RULE::AI_SIDE ? ENEMY_TARGET::AI : ENEMY_TARGET::PLAYER);
            out.Applied = true;
            return out;
        case HIT_KIND::THROW_ITEM:
            if (!policy.Thrown_Objects) return out;
            // The explosion and the applied mark follow even if the root carries no throw item to
            // damage.
            if (target.Thrown) target.Thrown->Minus_HP(roll());
            Effect_Make(Small_Explosion, hit.Point);
            out.Applied = true;
            return out;
        case HIT_KIND::HELMET:
        case HIT_KIND::SHIELD: {
            const bool helmet = target.Kind == HIT_KIND::HELMET;
            // The second argument tells the guards apart: 0 for the helmet, 1 for the shield.
            if (target.Zombie) target.Zombie->Helmet_Hit_Operation(roll(), helmet ? 0 : 1);
            // The policy's own effect is for helmets only; a shield, or a helmet under a policy
            // that names none, gets the small explosion.
            Effect_Make(helmet && !policy.Helmet_Effect.empty() ? std::string_view(policy.Helmet_Effect)
                                                                : std::string_view(Small_Explosion),
                        hit.Point);
            out.Applied = true;
            return out;
        }
        case HIT_KIND::UNBREAKABLE:
            Effect_Make(Small_Explosion, hit.Point);
            out.Applied = true;
            return out;
        case HIT_KIND::ZOMBIE_BODY:
        case HIT_KIND::ZOMBIE_HEAD:
            break;
        case HIT_KIND::NOTHING:
            return out;
    }

    ZOMBIE_Script* zombie = target.Zombie;
    // This rule is tested only now, so a guard hit does not use up the zombie. If one shot meets
    // the helmet and then the body of zombie 7, both count; under EVERY_HIT only the helmet would.
    if (sweep && policy.Sweep == SWEEP_RULE::BODY_HITS && !sweep->First(zombie->Zombie_ID)) return out;
    if (policy.Blood) {
        if (engine::GameObject* blood = Effect_Make(Hit_Blood, hit.Point); blood && policy.Blood_Facing)
            blood->transform().LookAt(policy.Blood_Facing->position());
    }
    float damage = roll();
    out.Head_Shot = policy.Head_Shots && target.Kind == HIT_KIND::ZOMBIE_HEAD;
    // A roll of -40 with a factor of 2.5 becomes -100. The outcome is rewritten below with the
    // raised value.
    if (out.Head_Shot) damage *= policy.Head_Shot_Factor;
    out.Damage = damage;
    // The cast drops the fraction: 12.7 is shown as 12.
    if (policy.Damage_Number) policy.Damage_Number(static_cast<int>(damage), out.Critical, hit.Point);
    // A blast passes a zero vector in place of the hit point.
    zombie->Zombi_Hit_Operation(damage, Shot_Origin, policy.Blast ? engine::Vector3{} : hit.Point,
                                out.Head_Shot, policy.Weapon_Kind);
    out.Applied = true;
    return out;
}

// Hits every living zombie of one side with the same amount; no distance is measured.
void Hit_Resolver::Area_Damage(const Zombie_Registry& registry, ENEMY_TARGET side, float Damage) {
    std::vector<int> ids;
    ids.reserve(registry.size());
    // The ids are copied first because a hit may remove entries from the registry, which would
    // break a loop running over the map itself. Each id is then looked up again.
    for (const auto& [id, ref] : registry) ids.push_back(id);
    for (int id : ids) {
        auto it = registry.find(id);
        if (it == registry.end()) continue;
        ZOMBIE_Script* zombie = it->second.Get();
        if (!zombie || zombie->Enemy_Target != side || zombie->Zombie_NOW_HP <= 0) continue;
        zombie->Zombi_Hit_Operation(Damage, engine::Vector3{}, engine::Vector3{}, false, "GRENADE");
    }
}

// Hides the barrel, shows the explosion at its place and deals -100 to the chosen side. Without a
// registry only the visible part happens.
void Hit_Resolver::Barrel_Explode(engine::GameObject& barrel, const Zombie_Registry* registry,
                                  ENEMY_TARGET side) {
    barrel.SetActive(false);
    Effect_Make(Grenade_Explosion, barrel.transform().position());
    if (registry) Area_Damage(*registry, side, -100);
}

// Gives null when the template yields no object, so callers test the result before using it.
engine::GameObject* Hit_Resolver::Effect_Make(std::string_view path, engine::Vector3 position) {
    engine::GameObject* effect = engine::Templates::Instantiate(path);
    if (!effect) return nullptr;
    effect->transform().set_position(position);
    effect->transform().set_rotation(engine::Quaternion::identity());
    return effect;
}

engine::GameObject* Hit_Resolver::Bullet_Mark_Make(engine::Vector3 position, engine::Vector3 normal) {
    engine::GameObject* mark = Effect_Make(Bullet_Mark, position);
    // Turns the mark's up axis onto the surface normal, so it lies flat on a wall of any slope.
    if (mark)
        mark->transform().set_rotation(engine::Quaternion::FromToRotation(engine::Vector3::up(), normal));
    return mark;
}

bool Hit_Resolver::Leaves_No_Mark(std::string_view Weapon_Type) {
    return Weapon_Type == "PLASMAGUN" || Weapon_Type == "LASER" || Weapon_Type == "FLAME";
}

Hit_Policy Hit_Resolver::Gun_Policy(std::string Weapon_Type, float Head_Shot_Gear, BARREL_RULE barrel) {
    Hit_Policy p;
    // The type has to be read here and in the next line, before it is moved into Weapon_Kind;
    // afterwards its content can no longer be relied on.
    p.Wall_Mark = !Leaves_No_Mark(Weapon_Type);
    p.Sweep = Weapon_Type == "FLAME" ? SWEEP_RULE::EVERY_HIT : SWEEP_RULE::BODY_HITS;
    p.Weapon_Kind = std::move(Weapon_Type);
    // Gear adds to a base of 2: a bonus of 0.5 makes a head shot count 2.5 times.
    p.Head_Shot_Factor = 2 + Head_Shot_Gear;
    p.Head_Shot_Layer = Hub_Head_Shot_Layer();
    p.Thrown_Objects = true;
    p.Barrel = barrel;
    p.Blood = true;
    p.Helmet_Effect = Guard_Explosion_Small;
    return p;
}

// Common base of the player's and the turret's shells. It sets no damage roll, so one has to be
// added before the policy can hurt anything.
Hit_Policy Hit_Resolver::Shell_Policy() {
    Hit_Policy p;
    p.Weapon_Kind = "LAUNCHER";
    // A shell on the head layer therefore counts like a body hit, with no factor.
    p.Head_Shots = false;
    p.Head_Shot_Layer = Hub_Head_Shot_Layer();
    p.Blast = true;
    p.Thrown_Objects = true;
    p.Barrel = BARREL_RULE::PLAYER_SIDE;
    p.Helmet_Effect = Small_Explosion;
    p.Sweep = SWEEP_RULE::BODY_HITS;
    return p;
}

Hit_Policy Hit_Resolver::Player_Shell_Policy(engine::Ref<GAMEPLAY_Script> driver) {
    Hit_Policy p = Shell_Policy();
    // Holds the reference by value and resolves it at each hit, so a shell may outlast the driver:
    // it then deals 0 and is not critical.
    p.Damage = [driver](bool& critical) {
        critical = false;
        GAMEPLAY_Script* d = driver.Get();
        return d ? d->Player_ATK(critical) : 0.0f;
    };
    p.Damage_Number = [driver](int damage, bool critical, engine::Vector3 point) {
        if (GAMEPLAY_Script* d = driver.Get()) d->Zombie_Damage_Num_Make(damage, critical, point);
    };
    return p;
}

// Takes thrown objects and barrels out of the shell rules; the damage roll is still left to the
// caller.
Hit_Policy Hit_Resolver::Turret_Shell_Policy() {
    Hit_Policy p = Shell_Policy();
    p.Thrown_Objects = false;
    p.Barrel = BARREL_RULE::IGNORE;
    return p;
}

Hit_Policy Hit_Resolver::Turret_Policy() {
    Hit_Policy p;
    p.Weapon_Kind = "TURRET";
    p.Head_Shot_Factor = 2;
    p.Head_Shot_Layer = Hub_Head_Shot_Layer();
    p.Blood = true;
    p.Helmet_Effect = Guard_Explosion_Small;
    return p;
}

// Starts from the turret's rules, so a change there reaches the drone as well; it differs in its
// weapon kind and in hitting thrown objects.
Hit_Policy Hit_Resolver::Drone_Policy() {
    Hit_Policy p = Turret_Policy();
    p.Weapon_Kind = "DRONE";
    p.Thrown_Objects = true;
    return p;
}

std::vector<engine::RaycastHit> Hit_Resolver::Shot_Ray_Hits(const engine::Ray& ray, THROUGH_SHOT_STATE state,
                                                            std::optional<engine::RaycastHit>& first) {
    const uint32_t mask = Link_Script::i()->New_Survival_Pass_Box_Layer;
    // A piercing shot returns all its hits and leaves `first` untouched, so only the other branch
    // gives that value a meaning.
    if (state == THROUGH_SHOT_STATE::THROUGH)
        return engine::Physics::RaycastAll(ray.origin, ray.direction, engine::Mathf::Infinity, mask);
    first = engine::Physics::Raycast(ray.origin, ray.direction, engine::Mathf::Infinity, mask);
    if (!first) return {};
    // The single hit is returned as a list too, so both kinds of shot can be handled by the same
    // loop.
    return {*first};
}

std::vector<Hit_Input> Hit_Resolver::Flame_Box_Hits(const engine::GameObject& box, engine::Vector3 forward) {
    const engine::Transform& t = box.transform();
    std::vector<Hit_Input> hits;
    // The cast takes half sizes: a box scaled 2 by 2 by 6 is passed as 1, 1, 3.
    for (const engine::RaycastHit& hit :
         engine::Physics::BoxCastAll(t.position(), t.localScale() * 0.5f, forward, t.rotation(), 1)) {
        Hit_Input in = Hit_Input::From_Raycast(hit);
        // Replaces the contact point with the object's position, as From_Collider does; a hit
        // without an object keeps its own point.
        if (hit.gameObject) in.Point = hit.gameObject->transform().position();
        hits.push_back(in);
    }
    return hits;
}
