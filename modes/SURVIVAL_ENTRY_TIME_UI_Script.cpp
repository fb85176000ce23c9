/*
 * Supplies the countdown text by asking the timer singleton on each call, keeping no time itself.
 */
#include "modes/SURVIVAL_ENTRY_TIME_UI_Script.h"

#include "engine/resource/ComponentRegistry.h"
#include "modes/SURVIVAL_ENTRY_TIME_Script.h"

// Note_Text is inherited, so its member pointer has the base class's type; the cast makes it one
// of this class.
GRIMHOLD_COMPONENT(SURVIVAL_ENTRY_TIME_UI_Script, "SURVIVAL_ENTRY_TIME_UI_Script",
                   t.Field("Note_Text",
                           static_cast<engine::Ref<engine::Text> SURVIVAL_ENTRY_TIME_UI_Script::*>(
                               &SURVIVAL_ENTRY_TIME_UI_Script::Note_Text)))

std::string SURVIVAL_ENTRY_TIME_UI_Script::Countdown() const {
    return SURVIVAL_ENTRY_TIME_Script::i()->Remain_Time_Text();
}
