#pragma once

#include "core/PersistentSingleton.h"
#include "engine/object/Component.h"

// Ticket-refill timer of player versus player. The rest of the timer comes with the timer work.
class PVP_ENTRY_TIME_Script : public PersistentSingleton<PVP_ENTRY_TIME_Script, "PVP_ENTRY_TIME_Script"> {
  public:
    // The hub calls this once when it starts.
    void PVP_Entry_Time_Script_Start();
};
