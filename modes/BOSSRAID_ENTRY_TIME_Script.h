#pragma once

#include "core/PersistentSingleton.h"
#include "engine/object/Component.h"

// Ticket-refill timer of the boss raid. The rest of the timer comes with the timer work.
class BOSSRAID_ENTRY_TIME_Script
    : public PersistentSingleton<BOSSRAID_ENTRY_TIME_Script, "BOSSRAID_ENTRY_TIME_Script"> {
  public:
    // The hub calls this once when it starts.
    void BossRaid_Entry_Time_Script_Start();
};
