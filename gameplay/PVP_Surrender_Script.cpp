#include "gameplay/PVP_Surrender_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(PVP_Surrender_Script, "PVP_Surrender_Script")
