/*
 * Registers the weapon rig component with the engine, exposing its two model lists as named
 * fields.
 */
#include "gameplay/WEAPON_OJ_LINK_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(WEAPON_OJ_LINK_Script, "WEAPON_OJ_LINK_Script",
                   t.Field("Weapon_OJ", &WEAPON_OJ_LINK_Script::Weapon_OJ)
                       .Field("Survival_Weapon_OJ", &WEAPON_OJ_LINK_Script::Survival_Weapon_OJ))
