#include "gameplay/TURRET_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(TURRET_Script, "TURRET_Script", t.Field("Turret_Index", &TURRET_Script::Turret_Index))
