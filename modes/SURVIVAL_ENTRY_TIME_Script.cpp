#include "modes/SURVIVAL_ENTRY_TIME_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"

void SURVIVAL_ENTRY_TIME_Script::Survival_Entry_Time_Script_Start() {
    platform::StartupJournal::Append("SURVIVAL_ENTRY_TIME_Script.Survival_Entry_Time_Script_Start");
}
