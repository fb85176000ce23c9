#pragma once

#include <string>

#include "core/DateTime.h"
#include "core/TimeSpan.h"

class Link_Script;

// The daily ticket refill shared by the three side-mode timers: once the local
// midnight after the last refill has passed (by the device clock corrected with
// the boot clock since then), the mode's tickets are set back to the maximum.
// The timers differ only in their key, maximum, hub count and whether an editor
// build refills every 120 seconds; they hold one of these and name its fields.
class Ticket_Refill_Timer {
  public:
    Ticket_Refill_Timer(std::string key, int ticketMax, int Link_Script::*count, bool editorShortSpan);

    // Start, target and correction from the clock service.
    void Load();
    // The per-frame check: the time left, or the refill once the target is reached.
    void Operation();
    // Stores a refill now, reloads, and fills the tickets.
    void Reset();

    // "HH:mm:ss" of the time left (whole days dropped).
    static std::string Remain_Time_Text(const DateTime& remain);
    std::string Remain_Time_Text() const { return Remain_Time_Text(Remain_Date_View); }

    std::string Date_Key;
    DateTime Start_Date;
    DateTime Target_Date;
    TimeSpan Range;
    // The time left, kept as the time of day that lies that far after midnight.
    DateTime Remain_Date_View;

  private:
    int ticketMax_;
    int Link_Script::*count_;
    bool editorShortSpan_;
};
