#pragma once

#include <string>

#include "modes/Entry_Time_UI_Panel.h"

// Countdown to the next ticket refill of survival defence.
class SURVIVAL_ENTRY_TIME_UI_Script : public Entry_Time_UI_Panel {
  protected:
    std::string Countdown() const override;
};
