#include "modes/PVP_ENTRY_TIME_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"

void PVP_ENTRY_TIME_Script::PVP_Entry_Time_Script_Start() {
    platform::StartupJournal::Append("PVP_ENTRY_TIME_Script.PVP_Entry_Time_Script_Start");
}
