#pragma once

#include "engine/object/Component.h"

// Ticket-refill timer of survival defence. The rest of the timer comes with the timer work.
class SURVIVAL_ENTRY_TIME_Script : public engine::Component {
  public:
    // The instance; the first call creates the persistent object "SURVIVAL_ENTRY_TIME_Script" with it.
    static SURVIVAL_ENTRY_TIME_Script* i();

    // The hub calls this once when it starts.
    void Survival_Entry_Time_Script_Start();
};
