#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "engine/physics/RaycastHit.h"

class GAMECAMERA_Script;

// What the drone's beam and the turret's bullets do where their ray lands, and the
// pieces both shooters share: the head that turns onto the aim point and the damage
// number shown on the player's screen.
class Helper_Shot {
  public:
    struct Policy {
        std::string Weapon_Kind;      // passed with zombie hits: "DRONE", "TURRET"
        bool Hits_Throw_Items = false;
        // One hit's attack; sets whether it rolled critical.
        std::function<float(bool&)> Attack;
    };

    // By the hit collider's tag: walls stop the shot, thrown objects (when the policy
    // takes them), helmets, shields and unbreakables take their effect, anything else
    // hurts the living zombie it belongs to, twice on the head-shot layer.
    static void Resolve(const engine::RaycastHit& hit, engine::Vector3 muzzle, GAMECAMERA_Script* rig,
                        const Policy& policy);
    // The head's rotation moves toward facing the point, turned further by the Euler offset.
    static void Head_Turn(engine::Transform& head, engine::Vector3 point, engine::Vector3 offset, float t);
    // A damage number over a world point, placed at that point on the player's screen.
    static void Damage_Num(GAMECAMERA_Script* rig, int damage, bool critical, engine::Vector3 world);
};
