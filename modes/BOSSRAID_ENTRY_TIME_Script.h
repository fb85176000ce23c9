#pragma once

#include "engine/object/Component.h"

// Ticket-refill timer of the boss raid. The rest of the timer comes with the timer work.
class BOSSRAID_ENTRY_TIME_Script : public engine::Component {
  public:
    // The instance; the first call creates the persistent object "BOSSRAID_ENTRY_TIME_Script" with it.
    static BOSSRAID_ENTRY_TIME_Script* i();

    // The hub calls this once when it starts.
    void BossRaid_Entry_Time_Script_Start();
};
