/*
 * Registers the component under its template name and binds no fields.
 */
#include "modes/SURVIVAL_MODE_OPEN_UI_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(SURVIVAL_MODE_OPEN_UI_Script, "SURVIVAL_MODE_OPEN_UI_Script", (void)t)
