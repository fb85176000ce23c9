/*
 * Supplies the boss raid's countdown text to the shared popup, asking the boss raid timer afresh
 * on each call, so the popup keeps no time of its own.
 */
#include "modes/BOSSRAID_ENTRY_TIME_UI_Script.h"

#include "engine/resource/ComponentRegistry.h"
#include "modes/BOSSRAID_ENTRY_TIME_Script.h"

GRIMHOLD_COMPONENT(BOSSRAID_ENTRY_TIME_UI_Script, "BOSSRAID_ENTRY_TIME_UI_Script",
                   t.Field("Note_Text",
                           static_cast<engine::Ref<engine::Text> BOSSRAID_ENTRY_TIME_UI_Script::*>(
                               &BOSSRAID_ENTRY_TIME_UI_Script::Note_Text)))

std::string BOSSRAID_ENTRY_TIME_UI_Script::Countdown() const {
    return BOSSRAID_ENTRY_TIME_Script::i()->Remain_Time_Text();
}
