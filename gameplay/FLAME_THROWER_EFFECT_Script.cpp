/*
 * Registers the component by name and exposes its particle reference to templates.
 */
#include "gameplay/FLAME_THROWER_EFFECT_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(FLAME_THROWER_EFFECT_Script, "FLAME_THROWER_EFFECT_Script",
                   t.Field("Flame_Particle", &FLAME_THROWER_EFFECT_Script::Flame_Particle))
