/*
 * Binds the survival ticket timer to its date key, ticket ceiling and the hub's ticket counter,
 * and at start loads it before the first check.
 */
#include "modes/SURVIVAL_ENTRY_TIME_Script.h"

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "platform/core/StartupJournal.h"

SURVIVAL_ENTRY_TIME_Script::SURVIVAL_ENTRY_TIME_Script()
    : timer_("Survival_Entry_Date", ALLDATA::NEW_SURVIVAL_TICKET_MAX,
             &Link_Script::New_Survival_Ticket_Now_Count, true) {}

void SURVIVAL_ENTRY_TIME_Script::Survival_Entry_Time_Script_Start() {
    platform::StartupJournal::Append("SURVIVAL_ENTRY_TIME_Script.Survival_Entry_Time_Script_Start");
    timer_.Load();
    timer_.Operation();
}
