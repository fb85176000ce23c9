/*
 * Registers the notice under its own name, with no template fields.
 */
#include "modes/PVP_MODE_OPEN_UI_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(PVP_MODE_OPEN_UI_Script, "PVP_MODE_OPEN_UI_Script", (void)t)
