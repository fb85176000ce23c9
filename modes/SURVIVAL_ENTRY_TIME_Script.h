#pragma once

#include "core/PersistentSingleton.h"
#include "engine/object/Component.h"

// Ticket-refill timer of survival defence. The rest of the timer comes with the timer work.
class SURVIVAL_ENTRY_TIME_Script
    : public PersistentSingleton<SURVIVAL_ENTRY_TIME_Script, "SURVIVAL_ENTRY_TIME_Script"> {
  public:
    // The hub calls this once when it starts.
    void Survival_Entry_Time_Script_Start();
};
