#include "modes/BOSSRAID_ENTRY_TIME_Script.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"

void BOSSRAID_ENTRY_TIME_Script::BossRaid_Entry_Time_Script_Start() {
    platform::StartupJournal::Append("BOSSRAID_ENTRY_TIME_Script.BossRaid_Entry_Time_Script_Start");
}
