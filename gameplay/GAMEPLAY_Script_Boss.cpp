/*
 * In stage mode, damage becomes rank points by its share of maximum health: from zero, half of it
 * gives 250 points and rank 2.
 */
#include <algorithm>

#include "core/Link_Script.h"
#include "gameplay/GAMEPLAY_Script.h"

// What the boss machine reports to the driver.

void GAMEPLAY_Script::Boss_Game_Rank_Point_Init(float Damage, float Zombie_MAX_HP) {
    if (Link_Script::i()->GamePlay_Mode != GAMEPLAY_MODE::STAGE || Zombie_MAX_HP <= 0) return;
    Game_Rank_Point = std::min(500.0f, Game_Rank_Point + Damage / Zombie_MAX_HP * 500.0f);
    Game_Rank = std::min(4, static_cast<int>(Game_Rank_Point / 100.0f));
}
