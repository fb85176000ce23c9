#pragma once

#include "engine/object/Component.h"
#include "gameplay/ZOMBIE_Script.h"

// The player-versus-player rival on "AI_Camera_SET". The driver hands it to the
// zombies it makes; the rival's own play comes with the rival.
class AI_GAMEPLAY_Script : public engine::Component {
  public:
    // What the zombies aimed at the rival call: their blows and throws, and their deaths.
    virtual void AI_HP_Minus(float Damage, DAMAGE_EFFECT_STATE effect);
    virtual void Zombie_Kill_Count(bool Head_Shot_Check, int Zombie_Sex, ZOMBIE_ATK_TYPE Atk_Type);
};
