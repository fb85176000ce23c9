#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "gameplay/ZOMBIE_Script.h"

// The target search the helper shooters share (drone, turret, rival): a ray per
// zombie from the muzzle toward the zombie's position plus an aim offset. A zombie
// is listed when the first thing its ray hits belongs to a living zombie (any
// zombie: one standing in front of it counts as a clear line), nearest to its own
// goal first. Ties keep registry order, so a scripted test sees one answer.
struct Visible_Target {
    engine::Ref<ZOMBIE_Script> Zombie;
    float Distance = 0;
};

class Visible_Target_Search {
  public:
    static std::vector<Visible_Target> Search(const Zombie_Registry& zombies, engine::Vector3 origin,
                                              engine::Vector3 aim_offset);
    // The living zombie the ray from origin along direction hits first, or nullptr.
    static ZOMBIE_Script* Zombie_Along(engine::Vector3 origin, engine::Vector3 direction);
    // A zombie counts as a target while it still has HP.
    static bool Alive(const ZOMBIE_Script* zombie) { return zombie && zombie->Zombie_NOW_HP > 0; }
};
