#include "gameplay/GAME_OPTION_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(GAME_OPTION_Script, "GAME_OPTION_Script")
