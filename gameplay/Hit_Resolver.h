#pragma once

// The one hit resolver every shooter uses: the player's rays and flame, the
// shells, the turret, the drone and the rival. A hit is first classified from
// its collider's tag, its object's layer and its root (Classify); the shooter's
// policy, plain data, then decides what the hit does (Resolve). Damage reaches a
// zombie only through its two hit operations.
//
// Random draws follow the engine's convention: whole-number ranges exclude their
// top value (a roll "from 0 to 99" is Range(0, 100)), float ranges include both
// ends (a critical roll "from 0 to 100" is Range(0.f, 100.f)).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "gameplay/ZOMBIE_Script.h"

class THROW_ITEM_Script;
class GAMEPLAY_Script;
namespace engine {
class Transform;
struct RaycastHit;
class Collider;
}  // namespace engine

// How far a shot's ray goes: the first collider only, or every collider along it.
enum class THROUGH_SHOT_STATE : int { NORMAL = 0, THROUGH = 1 };

// What a hit struck.
enum class HIT_KIND : int {
    NOTHING = 0,      // ground, scenery, a dead zombie's body
    WALL = 1,         // tag "WALL"
    BARREL = 2,       // tag "Barrel"
    THROW_ITEM = 3,   // tag "Throw_Item"
    HELMET = 4,       // tag "Helmet"
    SHIELD = 5,       // tag "Shield"
    UNBREAKABLE = 6,  // tag "Unbreakable"
    ZOMBIE_BODY = 7,  // any other tag on a living zombie
    ZOMBIE_HEAD = 8,  // the same on the head-shot layer
};

// A classified hit: the kind and the partners found on the collider's root.
struct Hit_Target {
    HIT_KIND Kind = HIT_KIND::NOTHING;
    // The zombie on the root, living or not (helmet, shield, body and head hits; a
    // dead zombie's body classifies as NOTHING but keeps the zombie here).
    ZOMBIE_Script* Zombie = nullptr;
    // The thrown object on the root (THROW_ITEM).
    THROW_ITEM_Script* Thrown = nullptr;
};

// One hit as a shooter sees it. From a ray or a cast (From_Raycast) or a
// collider gathered by a blast (From_Collider, the point is the collider's
// position).
struct Hit_Input {
    std::string_view Tag;
    int Layer = 0;
    engine::GameObject* Object = nullptr;  // the collider's object
    engine::GameObject* Root = nullptr;    // the root of its hierarchy
    engine::Vector3 Point;
    engine::Vector3 Normal;

    static Hit_Input From_Raycast(const engine::RaycastHit& hit);
    static Hit_Input From_Collider(engine::Collider& collider);
};

// Which zombies a barrel's blast kills (-100 as a "GRENADE" hit).
enum class BARREL_RULE : int {
    IGNORE = 0,       // the barrel is not this shooter's to set off
    PLAYER_SIDE = 1,  // every living zombie going for the player
    AI_SIDE = 2,      // every living zombie going for the rival
};

// Which of a zombie's colliders a sweep counts once.
enum class SWEEP_RULE : int {
    BODY_HITS = 0,  // shells: body and head hits once per zombie, every helmet or shield hit counts
    EVERY_HIT = 1,  // flame: the first collider of a zombie decides, every later one is skipped
};

// How a shooter's hits behave. Values, not code: each shooter builds one (see
// the factories below) and passes the two callbacks its hits need.
struct Hit_Policy {
    // Weapon kind text passed with zombie hits (the weapon type, "LAUNCHER", "TURRET", "DRONE").
    std::string Weapon_Kind;
    // Hits on the head-shot layer count as head shots and multiply the damage by this
    // factor; false for blasts, which never head-shot.
    bool Head_Shots = true;
    float Head_Shot_Factor = 2;
    // The layer number of "Head_Shot_Target" (the factories take it from the hub).
    int Head_Shot_Layer = 0;
    // A blast passes zero as the ragdoll's target point; a shot passes the hit point.
    bool Blast = false;
    // "WALL" takes a bullet mark.
    bool Wall_Mark = false;
    // Thrown objects lose the damage ("Throw_Item").
    bool Thrown_Objects = false;
    BARREL_RULE Barrel = BARREL_RULE::IGNORE;
    // A blood effect at the point of a zombie hit, facing Blood_Facing when set.
    bool Blood = false;
    // The effect made at a helmet hit; shields, thrown objects and unbreakable
    // objects always show the small shell explosion.
    std::string Helmet_Effect;
    // Within a sweep (a flame cast, a blast), which hits count once per zombie.
    SWEEP_RULE Sweep = SWEEP_RULE::BODY_HITS;

    // One damage roll of the shooter; sets the flag when it rolled critical. Every
    // hit that deals damage rolls again.
    std::function<float(bool& Critical)> Damage;
    // Shows a damage number (whole damage, critical flag, world point); may be empty.
    std::function<void(int Damage, bool Critical, engine::Vector3 Point)> Damage_Number;
    // The object the blood effect turns toward (the shooter's camera rig).
    engine::Transform* Blood_Facing = nullptr;
};

// What one resolved hit did.
struct Hit_Outcome {
    HIT_KIND Kind = HIT_KIND::NOTHING;
    ZOMBIE_Script* Zombie = nullptr;
    // Damage handed to a zombie, helmet, shield or thrown object (after the head-shot factor).
    float Damage = 0;
    bool Critical = false;
    bool Head_Shot = false;
    // False when the hit did nothing: a dead zombie, a zombie already hit in this
    // sweep, something this policy ignores.
    bool Applied = false;
};

// The zombies already damaged by one sweep (a flame cast, a shell's blast), by id.
class Hit_Sweep {
  public:
    // True the first time an id is offered, false after.
    bool First(int Zombie_ID) { return ids_.insert(Zombie_ID).second; }
    bool Contains(int Zombie_ID) const { return ids_.count(Zombie_ID) != 0; }
    void Clear() { ids_.clear(); }

  private:
    std::unordered_set<int> ids_;
};

class Hit_Resolver {
  public:
    // The effects the resolver places (folder "10_Effect_Prefab/").
    static constexpr char Hit_Blood[] = "10_Effect_Prefab/Hit_Blood";
    static constexpr char Small_Explosion[] = "10_Effect_Prefab/Launcher_Shell_Explosion";
    static constexpr char Guard_Explosion_Small[] = "10_Effect_Prefab/Guard_Explosion Small";
    static constexpr char Grenade_Explosion[] = "10_Effect_Prefab/Grenade_Explosion";
    static constexpr char Bullet_Mark[] = "10_Effect_Prefab/Bullet_Mark";

    // The kind of a hit; Head_Shot_Layer is the layer number of "Head_Shot_Target".
    static Hit_Target Classify(std::string_view tag, int layer, engine::GameObject* root,
                               int Head_Shot_Layer);

    // Resolves one hit by the policy. Shot_Origin is the muzzle (or the shell) the
    // ragdoll is pushed from. A barrel's blast walks `registry` (may be null: then
    // only the barrel's own effects happen). With a sweep, a zombie already in it
    // is skipped by the policy's sweep rule.
    static Hit_Outcome Resolve(const Hit_Policy& policy, const Hit_Input& hit, engine::Vector3 Shot_Origin,
                               const Zombie_Registry* registry, Hit_Sweep* sweep = nullptr);

    // Every registered zombie of that side with HP above 0 takes Damage (or a
    // command) as a "GRENADE" hit with zero points. Walks a snapshot of ids and
    // looks each up again, so kills that change the registry are safe.
    static void Area_Damage(const Zombie_Registry& registry, ENEMY_TARGET side, float Damage);

    // ---- Where a gun's shot lands (the player's and the rival's) ------------------------------
    // What a shot's ray reaches past the "New_Survival_Pass_Box" layer: every collider along it
    // when it pierces, else the first, which is also kept in `first` (emptied by a miss; a
    // piercing shot leaves it as it was).
    static std::vector<engine::RaycastHit> Shot_Ray_Hits(const engine::Ray& ray, THROUGH_SHOT_STATE state,
                                                         std::optional<engine::RaycastHit>& first);
    // The flame's box sweep from the weapon's hit box along the view: each hit placed at its
    // object (a collider already inside the box has no contact point of its own).
    static std::vector<Hit_Input> Flame_Box_Hits(const engine::GameObject& box, engine::Vector3 forward);

    // A barrel goes off: hidden, a grenade explosion at its position, the side's
    // zombies killed outright.
    static void Barrel_Explode(engine::GameObject& barrel, const Zombie_Registry* registry,
                               ENEMY_TARGET side);

    // An effect template placed at a point without rotation; nullptr (logged by
    // the loader) when it cannot be made.
    static engine::GameObject* Effect_Make(std::string_view path, engine::Vector3 position);
    // A bullet mark at the point, its up axis along the normal.
    static engine::GameObject* Bullet_Mark_Make(engine::Vector3 position, engine::Vector3 normal);

    // ---- Policies of the shooters ------------------------------------------------------------
    // The player's (and the rival's) rays and flame: head shots × (2 + head-shot gear), marks on
    // walls unless the weapon is a beam or a flame, thrown objects, barrels of the given side,
    // blood, the guard explosion on helmets.
    // The flame's sweep counts every collider of a zombie once.
    static Hit_Policy Gun_Policy(std::string Weapon_Type, float Head_Shot_Gear, BARREL_RULE barrel);
    // The player's and rival's shells: "LAUNCHER", no head shots, zero target point, thrown
    // objects and player-side barrels, no blood, the small explosion on helmets.
    static Hit_Policy Shell_Policy();
    // A shell policy whose damage is the player's weapon in hand at the impact (Player_ATK) and
    // whose numbers the driver shows; a driver gone by then deals nothing.
    static Hit_Policy Player_Shell_Policy(engine::Ref<GAMEPLAY_Script> driver);
    // The turret's own shells: like a shell, but barrels and thrown objects are left alone.
    static Hit_Policy Turret_Shell_Policy();
    // The turret's bullets: "TURRET", head shots × 2, blood, no thrown objects, no barrels.
    static Hit_Policy Turret_Policy();
    // The drone: "DRONE", head shots × 2, blood, thrown objects, no barrels.
    static Hit_Policy Drone_Policy();
    // Weapon types that leave no bullet marks.
    static bool Leaves_No_Mark(std::string_view Weapon_Type);
};
