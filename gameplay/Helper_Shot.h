#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Transform.h"
#include "gameplay/Hit_Resolver.h"

class GAMECAMERA_Script;

// What the drone and the turret share besides the target search: the hit policy with
// their attack and the damage number on the player's screen, the head that turns onto
// the aim point.
class Helper_Shot {
  public:
    // `policy` is the shooter's own (Drone_Policy, Turret_Policy); Damage is its attack roll.
    static Hit_Policy With_Rig(Hit_Policy policy, GAMECAMERA_Script* rig, std::function<float(bool&)> Damage);
    // The policy with the weapon kind the shooter's scene value names.
    static Hit_Policy Named(Hit_Policy policy, const std::string& kind) {
        policy.Weapon_Kind = kind;
        return policy;
    }
    // The head's rotation moves toward facing the point, turned further by the Euler offset.
    static void Head_Turn(engine::Transform& head, engine::Vector3 point, engine::Vector3 offset, float t);
    // A damage number over a world point, placed at that point on the player's screen.
    static void Damage_Num(GAMECAMERA_Script* rig, int damage, bool critical, engine::Vector3 world);
};
