#pragma once

#include "core/PersistentSingleton.h"
#include "engine/object/Component.h"

// Sets the hub's daily free-gold advert counter back to 0 when the day of the
// month of the device's local time changes. Only the day of the month counts:
// the 5th of one month followed by the 5th of the next resets nothing.
//
// Preference keys: "AD_Continue_Time_Init" (bool, true once the clock has been
// started on this install) and "AD_Continue_Day" (int, day of the last reset).
class GAME_SYSTEM_TIME_Script
    : public PersistentSingleton<GAME_SYSTEM_TIME_Script, "GAME_SYSTEM_TIME_Script"> {
  public:
    // Loads the day of the last reset (or, on the first start of an install,
    // resets at once) and starts the per-frame check. The hub calls it once
    // when it starts.
    void Game_System_Time_Init();

    bool Operation_Check = false;  // the per-frame check runs
    int AD_Continue_Day = 0;       // day of the month of the last reset

  protected:
    void Update() override;

  private:
    void AD_Continue_Reset();
};
