/*
 * Registers the boss raid's mode-open notice, binding no template fields.
 */
#include "modes/BOSSRAID_MODE_OPEN_UI_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(BOSSRAID_MODE_OPEN_UI_Script, "BOSSRAID_MODE_OPEN_UI_Script", (void)t)
