#include "gameplay/AI_GAMEPLAY_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(AI_GAMEPLAY_Script, "AI_GAMEPLAY_Script")
