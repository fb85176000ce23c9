/*
 * Lists zombies that a helper shooter has a clear line to, sorted by their distance to their own
 * goal. Search casts one ray per registered zombie through Zombie_Along, which passes the first
 * hit to Living_Zombie_Of; anything without a living zombie at its root blocks the line. No state
 * is kept between calls.
 */
#include "gameplay/Visible_Target_Search.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"

namespace {

ZOMBIE_Script* Living_Zombie_Of(const engine::RaycastHit& hit) {
    if (!hit.root) return nullptr;
    ZOMBIE_Script* zombie = hit.root->GetComponent<ZOMBIE_Script>();
    return Visible_Target_Search::Alive(zombie) ? zombie : nullptr;
}

}  // namespace

ZOMBIE_Script* Visible_Target_Search::Zombie_Along(engine::Vector3 origin, engine::Vector3 direction) {
    auto hit = engine::Physics::Raycast(origin, direction);
    return hit ? Living_Zombie_Of(*hit) : nullptr;
}

std::vector<Visible_Target> Visible_Target_Search::Search(const Zombie_Registry& zombies,
                                                          engine::Vector3 origin,
                                                          engine::Vector3 aim_offset) {
    std::vector<Visible_Target> listed;
    for (const auto& [id, ref] : zombies) {
        ZOMBIE_Script* zombie = ref.Get();
        // A registry entry whose zombie object is gone is skipped before its transform is read.
        if (!zombie) continue;
        const engine::Vector3 aim = zombie->transform().position() + aim_offset;
        if (!Zombie_Along(origin, aim - origin)) continue;
        listed.push_back({ref, zombie->End_OJ_Distance()});
    }
    std::stable_sort(listed.begin(), listed.end(), [](const Visible_Target& a, const Visible_Target& b) {
        return a.Distance < b.Distance;
    });
    return listed;
}
