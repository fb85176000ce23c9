/*
 * Registers the panel with no template fields of its own.
 */
#include "frontend/AD_FAIL_Panel_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(AD_FAIL_Panel_Script, "AD_FAIL_Panel_Script", (void)t)
