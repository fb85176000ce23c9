#include "modes/Ticket_Refill_Timer.h"

#include <utility>

#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "core/REAL_TIME_Script.h"

Ticket_Refill_Timer::Ticket_Refill_Timer(std::string key, int ticketMax, int Link_Script::*count,
                                         bool editorShortSpan)
    : Date_Key(std::move(key)), ticketMax_(ticketMax), count_(count), editorShortSpan_(editorShortSpan) {}

void Ticket_Refill_Timer::Load() {
    REAL_TIME_Script* clock = REAL_TIME_Script::i();
    Start_Date = clock->Start_Time_Load(Date_Key);
    Target_Date = clock->Target_Time_Load(Date_Key);
    Range = clock->Start_Range_TimeSpan(Date_Key);
}

void Ticket_Refill_Timer::Operation() {
    // The counts live in the hub; until it exists nothing is refilled (nor marked refilled).
    if (!Link_Script::Existing()) return;
    const DateTime corrected = DateTime::Now() + Range;
    if (Target_Date > corrected)
        Remain_Date_View = DateTime((Target_Date - corrected).Ticks());
    else
        Reset();
}

void Ticket_Refill_Timer::Reset() {
    const DateTime now = DateTime::Now();
    TimeSpan span = now.Date().AddDays(1) - now;
    if (editorShortSpan_ && DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR)
        span = TimeSpan::FromSeconds(120);

    // The tickets are stored before the new refill moment: a process ending in
    // between then refills once more at the next start instead of losing the day.
    Link_Script* hub = Link_Script::i();
    hub->*count_ = ticketMax_;
    hub->Player_Data_Save();

    REAL_TIME_Script* clock = REAL_TIME_Script::i();
    clock->Start_Time_Save(Date_Key, now);
    clock->Target_Time_Save(Date_Key, now + span);
    Load();
}

std::string Ticket_Refill_Timer::Remain_Time_Text(const DateTime& remain) {
    Link_Script* hub = Link_Script::i();
    return hub->String_Format(STRING_FORMAT::INTEGER_ZERO_1, remain.Hour()) + ":" +
           hub->String_Format(STRING_FORMAT::INTEGER_ZERO_1, remain.Minute()) + ":" +
           hub->String_Format(STRING_FORMAT::INTEGER_ZERO_1, remain.Second());
}
