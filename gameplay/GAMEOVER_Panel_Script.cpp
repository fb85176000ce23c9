#include "gameplay/GAMEOVER_Panel_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(GAMEOVER_Panel_Script, "GAMEOVER_Panel_Script")
