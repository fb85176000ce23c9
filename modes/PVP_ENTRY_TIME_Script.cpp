/*
 * Ties a timer to the hub's ticket count and the ticket maximum. Starting it journals the step,
 * then loads the timer before running it.
 */
#include "modes/PVP_ENTRY_TIME_Script.h"

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "platform/core/StartupJournal.h"

PVP_ENTRY_TIME_Script::PVP_ENTRY_TIME_Script()
    : timer_("PVP_Entry_Date", ALLDATA::PVP_TICKET_MAX, &Link_Script::PVP_Ticket_Now_Count, false) {}

void PVP_ENTRY_TIME_Script::PVP_Entry_Time_Script_Start() {
    platform::StartupJournal::Append("PVP_ENTRY_TIME_Script.PVP_Entry_Time_Script_Start");
    timer_.Load();
    timer_.Operation();
}
