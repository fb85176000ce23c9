#include "gameplay/ZOMBIE_Script.h"

// The boss machine: throws, charges, knock-backs, anger and summons.

void ZOMBIE_Script::Boss_Hit_Operation(float Damage, engine::Vector3, engine::Vector3, bool,
                                       const std::string&) {
    if (Damage >= 0) Zombie_NOW_HP -= Damage;
}

void ZOMBIE_Script::Boss_Update() {}
