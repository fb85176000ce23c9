/*
 * Ties a timer to the hub's boss raid ticket count and the ticket cap, then at start loads it
 * before setting it to work.
 */
#include "modes/BOSSRAID_ENTRY_TIME_Script.h"

#include "core/ALLDATA.h"
#include "core/Link_Script.h"
#include "platform/core/StartupJournal.h"

BOSSRAID_ENTRY_TIME_Script::BOSSRAID_ENTRY_TIME_Script()
    : timer_("BossRaid_Entry_Date", ALLDATA::BOSS_RAID_TICKET_MAX, &Link_Script::BossRaid_Ticket_Now_Count,
             false) {}

void BOSSRAID_ENTRY_TIME_Script::BossRaid_Entry_Time_Script_Start() {
    platform::StartupJournal::Append("BOSSRAID_ENTRY_TIME_Script.BossRaid_Entry_Time_Script_Start");
    timer_.Load();
    timer_.Operation();
}
