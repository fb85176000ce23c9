#pragma once

#include "engine/object/Component.h"

// Ticket-refill timer of player versus player. The rest of the timer comes with the timer work.
class PVP_ENTRY_TIME_Script : public engine::Component {
  public:
    // The instance; the first call creates the persistent object "PVP_ENTRY_TIME_Script" with it.
    static PVP_ENTRY_TIME_Script* i();

    // The hub calls this once when it starts.
    void PVP_Entry_Time_Script_Start();
};
