#include "gameplay/GAMEPLAY_Script.h"

// Firing and hit resolution. Until the shooting step lands these answer as a
// weapon that does no harm.

float GAMEPLAY_Script::Player_ATK(bool& Critical) {
    Critical = false;
    return 0;
}

void GAMEPLAY_Script::Zombie_ALL_Damage(float) {}

void GAMEPLAY_Script::Grenade_Explosion_Make(engine::Vector3) {}

void GAMEPLAY_Script::Zombie_Damage_Num_Make(int, bool, engine::Vector3) {}

void GAMEPLAY_Script::New_Survival_Grenade_Damage_Make(int, engine::Vector3) {}

bool GAMEPLAY_Script::New_Survival_Ragdoll_Check() const {
    return false;
}

float GAMEPLAY_Script::New_Survival_Ragdoll_Value(int) const {
    return 0;
}
