#include "gameplay/AI_GAMEPLAY_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(AI_GAMEPLAY_Script, "AI_GAMEPLAY_Script")

// The rival's HP and kill count come with the rival.
void AI_GAMEPLAY_Script::AI_HP_Minus(float, DAMAGE_EFFECT_STATE) {}

void AI_GAMEPLAY_Script::Zombie_Kill_Count(bool, int, ZOMBIE_ATK_TYPE) {}
