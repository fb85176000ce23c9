#pragma once

#include <string>

#include "core/DateTime.h"
#include "core/PersistentSingleton.h"
#include "core/TimeSpan.h"
#include "engine/object/Component.h"
#include "modes/Ticket_Refill_Timer.h"

// Ticket-refill timer of survival defence: refills the tickets at the local midnight
// after the last refill and keeps the time left for the countdowns. It checks
// every frame in every scene, missions included. An editor build
// refills every 120 seconds, so the lobby can be tried without waiting a day.
class SURVIVAL_ENTRY_TIME_Script
    : public PersistentSingleton<SURVIVAL_ENTRY_TIME_Script, "SURVIVAL_ENTRY_TIME_Script"> {
  public:
    // Load, then one check. The hub calls this once when it starts.
    void Survival_Entry_Time_Script_Start();
    void Survival_Entry_Time_Load() { timer_.Load(); }
    void Survival_Entry_Time_Operation() { timer_.Operation(); }
    void Survival_Entry_Time_Reset() { timer_.Reset(); }
    // "HH:mm:ss" of the time left.
    std::string Remain_Time_Text() const { return timer_.Remain_Time_Text(); }

  private:
    Ticket_Refill_Timer timer_;

  public:
    std::string& Survival_Entry_Date_Key = timer_.Date_Key;
    DateTime& Survival_Entry_Start_Date = timer_.Start_Date;
    DateTime& Survival_Entry_Target_Date = timer_.Target_Date;
    TimeSpan& Survival_Entry_Range = timer_.Range;
    DateTime& Survival_Entry_Remain_Date_View = timer_.Remain_Date_View;

    SURVIVAL_ENTRY_TIME_Script();

  protected:
    void Update() override { timer_.Operation(); }
    // Regaining focus reloads only; the next frame's check uses the new correction.
    void OnApplicationFocus(bool focused) override {
        if (focused) timer_.Load();
    }
};
