#include "gameplay/RESULT_Panel_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(RESULT_Panel_Script, "RESULT_Panel_Script")
