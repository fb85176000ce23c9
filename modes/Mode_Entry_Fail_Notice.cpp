/*
 * Registers the locked-mode notice as a component without template fields.
 */
#include "modes/Mode_Entry_Fail_Notice.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(Mode_Entry_Fail_Notice, "Mode_Entry_Fail_Notice", (void)t)
