/*
 * Registers the component with no stored fields; (void)t marks t as used.
 */
#include "core/IPHONE_X_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(IPHONE_X_Script, "IPHONE_X_Script", (void)t)
