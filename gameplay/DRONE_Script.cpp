#include "gameplay/DRONE_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(DRONE_Script, "DRONE_Script")
