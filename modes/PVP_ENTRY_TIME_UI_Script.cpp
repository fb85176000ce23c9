/*
 * Gives the countdown popup its text by asking the shared ticket timer for the remaining time on
 * each call, so nothing is cached here.
 */
#include "modes/PVP_ENTRY_TIME_UI_Script.h"

#include "engine/resource/ComponentRegistry.h"
#include "modes/PVP_ENTRY_TIME_Script.h"

GRIMHOLD_COMPONENT(PVP_ENTRY_TIME_UI_Script, "PVP_ENTRY_TIME_UI_Script",
                   t.Field("Note_Text", static_cast<engine::Ref<engine::Text> PVP_ENTRY_TIME_UI_Script::*>(
                                            &PVP_ENTRY_TIME_UI_Script::Note_Text)))

std::string PVP_ENTRY_TIME_UI_Script::Countdown() const {
    return PVP_ENTRY_TIME_Script::i()->Remain_Time_Text();
}
