// The daily advert counter: the clock the hub starts sets the hub's AD_Count
// back to 0 when the local day of the month changes, at start or while running.

#include <cstdint>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "LinkScriptTestHub.h"
#include "core/DateTime.h"
#include "core/GAME_SYSTEM_TIME_Script.h"
#include "core/Link_Script.h"
#include "core/SAVE_Script.h"
#include "core/TimeSpan.h"

namespace {

using hubtest::Phone;
using hubtest::QuietLog;

constexpr int kOffsetMinutes = -180;  // local time three hours behind UTC

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

void SetLocalNow(Phone& phone, const DateTime& local) {
    phone.clock().SetOffsetMinutes(kOffsetMinutes);
    phone.clock().SetUtcMillis(
        (local.Ticks() - int64_t{kOffsetMinutes} * TimeSpan::TicksPerMinute - DateTime::UnixEpochTicks) /
        TimeSpan::TicksPerMillisecond);
}

// A new process started at `local`, running the hub's start-up.
Link_Script* LaunchAt(Phone& phone, const DateTime& local) {
    phone.Boot();
    SetLocalNow(phone, local);
    return phone.Launch();
}

TEST(DailyAdvertReset, TheCounterGoesBackToZeroWhenTheDayOfTheMonthChanges) {
    QuietLog quiet;
    struct Case {
        const char* name;
        DateTime saved;  // when the counter of 4 was saved
        DateTime start;  // when the game starts again
        DateTime later;  // some frames after that
        bool reset_at_start;
        bool reset_later;
    };
    const Case cases[] = {
        {"same day", Local(2026, 3, 5, 10), Local(2026, 3, 5, 12), Local(2026, 3, 5, 23, 59, 59), false,
         false},
        {"another day at start", Local(2026, 3, 4, 10), Local(2026, 3, 5, 12), Local(2026, 3, 5, 13), true,
         false},
        {"midnight while running", Local(2026, 3, 5, 10), Local(2026, 3, 5, 23, 59, 59),
         Local(2026, 3, 6, 0, 0, 1), false, true},
        {"same day of the next month", Local(2026, 3, 5, 10), Local(2026, 4, 5, 8), Local(2026, 4, 5, 9),
         false, false},
        {"last day to the first", Local(2026, 3, 31, 10), Local(2026, 3, 31, 23), Local(2026, 4, 1, 0, 30),
         false, true},
        // 22:00 local on the 5th is already the 6th in UTC: the local day counts.
        {"local day, not UTC", Local(2026, 3, 5, 10), Local(2026, 3, 5, 20), Local(2026, 3, 5, 22), false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Phone phone;
        Link_Script* hub = LaunchAt(phone, c.saved);
        hub->AD_Count = 4;
        hub->Player_Data_Save();

        hub = LaunchAt(phone, c.start);
        phone.Step();  // the clock made at start-up checks from its first frame on
        EXPECT_EQ(hub->AD_Count, c.reset_at_start ? 0 : 4);
        hub->AD_Count = 4;
        SetLocalNow(phone, c.later);
        phone.Step();
        EXPECT_EQ(hub->AD_Count, c.reset_later ? 0 : 4);
        const int day = c.reset_later ? c.later.Day() : c.start.Day();
        EXPECT_EQ(GAME_SYSTEM_TIME_Script::i()->AD_Continue_Day, day);
        EXPECT_EQ(std::get<int32_t>(phone.Saved().at("AD_Continue_Day")), day) << "the reset day is flushed";
    }
}

TEST(DailyAdvertReset, TheFirstStartOfAnInstallResetsAndNothingResetsBeforeTheClockIsStarted) {
    QuietLog quiet;
    Phone phone;
    SetLocalNow(phone, Local(2026, 3, 5, 12));
    GAME_SYSTEM_TIME_Script* clock = GAME_SYSTEM_TIME_Script::i();
    phone.Step(2);
    // Day 0 differs from today, but the check has not been started: no reset
    // reached for the hub.
    EXPECT_EQ(Link_Script::Existing(), nullptr);

    phone.Launch();  // its start-up starts the clock, which resets at once on a new install
    EXPECT_EQ(GAME_SYSTEM_TIME_Script::i(), clock);
    EXPECT_EQ(clock->AD_Continue_Day, 5);
    EXPECT_EQ(std::get<std::string>(phone.Saved().at("AD_Continue_Time_Init")), "True");
    EXPECT_EQ(std::get<int32_t>(phone.Saved().at("AD_Continue_Day")), 5);
}

}  // namespace
