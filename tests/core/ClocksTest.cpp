/*
 * Tests the date arithmetic and the stored timer moments built on it: DateTime and TimeSpan by
 * themselves, conversion between local and universal time, the packed 64-bit date values, and the
 * elapsed-time correction of REAL_TIME_Script. The fixture gives a Runtime a fake clock and an
 * in-memory store, so device date, zone, boot clock and boot id are set by the test. A correction
 * test stores a start under one set of readings, changes them, then asks for the correction; the
 * order matters because a save takes the readings of that moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/DateTime.h"
#include "core/GAME_SYSTEM_TIME_Script.h"
#include "core/REAL_TIME_Script.h"
#include "core/SAVE_Script.h"
#include "core/TimeSpan.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/prefs/MemoryPrefBackend.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using engine::LogCapture;
using engine::LogLevel;

// Readable failure messages.
void PrintTo(const TimeSpan& span, std::ostream* os) {
    *os << span.ToString();
}
// gtest finds these by argument-dependent lookup, so they stand in the global namespace with the
// date types and not in the unnamed namespace below.
void PrintTo(const DateTime& date, std::ostream* os) {
    *os << date.ToString();
}

namespace {

// A stored date keeps 62 bits of ticks with the kind above them: bit 63 for local, bit 62 for
// universal, neither for no kind. Bit 63 is the sign, so stored local times are negative numbers.
constexpr int64_t kLocalBit = std::numeric_limits<int64_t>::min();  // bit 63
constexpr int64_t kUtcBit = int64_t{1} << 62;
using test_support::kFrame;

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// A runtime with a fake clock and a store whose saves can be read back by a
// "restarted" store over the same backend.
class ClockFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto clock = std::make_unique<engine::FakeClock>();
        // The runtime takes ownership of the clock in the next step, so the pointer for later
        // changes is taken before the move.
        clock_ = clock.get();
        rt_.SetClock(std::move(clock));
        backend_ = std::make_shared<engine::MemoryPrefBackend>();
        rt_.SetPrefs(std::make_unique<engine::PrefStore>(backend_));
        SAVE_Script::Bind(nullptr);
        // The source is static state and the lambda holds `this`: boot_id_ is read at each call,
        // so a test can change it midway, and TearDown must clear the source before the fixture
        // goes away.
        REAL_TIME_Script::Set_Boot_Id_Source([this] { return boot_id_; });
    }
    void TearDown() override { REAL_TIME_Script::Set_Boot_Id_Source({}); }

    // Sets the device's date to a local time under the given zone.
    void SetLocalNow(const DateTime& local, int offsetMinutes) {
        clock_->SetOffsetMinutes(offsetMinutes);
        // Local minus offset is universal: 10:00 at +540 minutes becomes 01:00 UTC. The clock
        // counts milliseconds from the Unix epoch, so the epoch's ticks come off before the
        // division.
        const int64_t utcTicks = local.Ticks() - int64_t(offsetMinutes) * TimeSpan::TicksPerMinute;
        clock_->SetUtcMillis((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond);
    }
    // What a store opened after a restart of the game would read.
    std::unique_ptr<engine::PrefStore> Reopened() { return std::make_unique<engine::PrefStore>(backend_); }
    engine::PrefStore& prefs() { return rt_.prefs(); }

    // Members are destroyed in reverse order, so the first one, quiet_, outlives the runtime.
    test_support::QuietLog quiet_;
    engine::Runtime rt_;
    engine::FakeClock* clock_ = nullptr;
    std::shared_ptr<engine::MemoryPrefBackend> backend_;
    std::string boot_id_ = "boot-1";
};

}  // namespace

// ---- Calendar arithmetic --------------------------------------------------------------

TEST(DateTimeTest, CalendarFieldsOfKnownDates) {
    struct Case {
        int y, m, d;
        int64_t days;  // since 0001-01-01
        int weekday;   // 0 Sunday
    };
    // The weekday follows from the day count as (days + 1) % 7: 719162 + 1 leaves 4, a Thursday.
    // The dates sit around the leap-year rules and at both ends of the calendar.
    const Case cases[] = {
        {1, 1, 1, 0, 1},                                    // the calendar starts on a Monday
        {1, 12, 31, 364, 1},      {4, 2, 29, 1154, 0},      // first leap day
        {100, 3, 1, 36218, 1},                              // 100 is no leap year
        {400, 2, 29, 145790, 2},                            // 400 is one
        {1900, 3, 1, 693654, 4},  {1970, 1, 1, 719162, 4},  // the clock's epoch
        {2000, 2, 29, 730178, 2}, {2024, 12, 31, 739250, 2},
        {2026, 1, 1, 739616, 4},  {9999, 12, 31, 3652058, 5},  // the last day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" + std::to_string(c.d));
        DateTime date(c.y, c.m, c.d);
        EXPECT_EQ(date.Ticks(), c.days * TimeSpan::TicksPerDay);
        EXPECT_EQ(date.Year(), c.y);
        EXPECT_EQ(date.Month(), c.m);
        EXPECT_EQ(date.Day(), c.d);
        EXPECT_EQ(date.DayOfWeek(), c.weekday);
    }
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks() + TimeSpan::TicksPerSecond - 1, DateTime::MaxTicks);
}

TEST(DateTimeTest, EveryDayRoundTripsThroughItsFields) {
    // Consecutive days must give consecutive dates: one step of a day from each.
    DateTime previous(0);
    // Day 0 is `previous`, and 3652058 is the index of 9999-12-31, so the walk covers the whole
    // calendar.
    for (int64_t day = 1; day <= 3652058; ++day) {
        // Five hours into the day, so that the date fields have to ignore a time of day; the date
        // rebuilt below includes it.
        DateTime date(day * TimeSpan::TicksPerDay + 5 * TimeSpan::TicksPerHour);
        const int y = date.Year(), m = date.Month(), d = date.Day();
        const bool next_day = d == previous.Day() + 1 && m == previous.Month() && y == previous.Year();
        const bool next_month = d == 1 && ((m == previous.Month() + 1 && y == previous.Year()) ||
                                           (m == 1 && previous.Month() == 12 && y == previous.Year() + 1));
        // A step to the first of a month counts only if the day before was the last of its own
        // month, which ties Day and Month to DaysInMonth. ASSERT stops at the first wrong day
        // instead of reporting each of the following ones.
        ASSERT_TRUE(next_day || (next_month &&
                                 previous.Day() == DateTime::DaysInMonth(previous.Year(), previous.Month())))
            << date.ToString() << " after " << previous.ToString();
        ASSERT_EQ(DateTime(y, m, d, 5).Ticks(), date.Ticks()) << date.ToString();
        previous = date;
    }
}

TEST(DateTimeTest, InvalidDatesAndRangeOverflowsThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 12, 31), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks).AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime(0).AddSeconds(-0.001), std::out_of_range);
    // NaN compares false with any bound, so a check written as below-minimum or above-maximum
    // would miss it.
    EXPECT_THROW(DateTime(0).AddSeconds(std::nan("")), std::out_of_range);
    EXPECT_THROW(DateTime(0).AddDays(1e9), std::out_of_range);
    EXPECT_NO_THROW(DateTime(0).AddDays(3652058));
}

TEST(DateTimeTest, FractionalAdditionsRoundToTheMillisecond) {
    const DateTime base(2026, 3, 14, 10, 0, 0);
    struct Case {
        double seconds;
        int64_t expected_ms;
    };
    // A float near 3600 has steps of 2^-12, so 3600.000244140625 is the next float after 3600; the
    // surplus of about 0.24 ms rounds away. 0.0005 s is half a millisecond and gives 1.
    const Case cases[] = {
        {3600.000244140625, 3'600'000},  // a single-precision 3600 s
        {0.0005, 1},                     // halves go away from zero
        {-0.0005, -1},
        {0.0004999, 0},
        {1.5, 1'500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ((base.AddSeconds(c.seconds) - base).Ticks(), c.expected_ms * TimeSpan::TicksPerMillisecond);
    }
    // Date() cuts the 10:00, and adding a day gives the result no kind that base did not have.
    EXPECT_EQ(base.AddDays(1).Date(), DateTime(2026, 3, 15));
    EXPECT_EQ(base.AddDays(1).Date().Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, TimeSpanComponentsAndText) {
    const TimeSpan span = TimeSpan::FromDays(1) + TimeSpan(7, 5, 9) + TimeSpan::FromMilliseconds(250);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 7);
    EXPECT_EQ(span.Minutes(), 5);
    EXPECT_EQ(span.Seconds(), 9);
    EXPECT_EQ(span.Milliseconds(), 250);
    // A tick is 100 ns, hence seven digits; the fraction and the days are left out when they are
    // zero, as in 00:00:00 below.
    EXPECT_EQ(span.ToString(), "1.07:05:09.2500000");
    EXPECT_EQ((-span).Hours(), -7);
    EXPECT_EQ((-span).ToString(), "-1.07:05:09.2500000");
    EXPECT_EQ(TimeSpan().ToString(), "00:00:00");
    EXPECT_THROW(TimeSpan(std::numeric_limits<int64_t>::max()) + TimeSpan(1), std::overflow_error);
}

TEST_F(ClockFixture, NowFollowsTheClockAndItsZone) {
    // The fake clock starts at 2026-01-01 00:00 UTC.
    struct Case {
        int offset;
        DateTime local;
    };
    const Case cases[] = {
        {0, DateTime(2026, 1, 1)},
        {540, DateTime(2026, 1, 1, 9, 0, 0)},
        {-300, DateTime(2025, 12, 31, 19, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        clock_->SetOffsetMinutes(c.offset);
        // Equality goes by ticks: these expected values have no kind, Now() is local, and they
        // still match. That is why the kind is checked on its own line.
        EXPECT_EQ(DateTime::Now(), c.local);
        EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 1, 1));
        EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime::UtcNow());
        EXPECT_EQ(DateTime::UtcNow().ToLocalTime(), DateTime::Now());
    }
}

// A zone of +1 h with summer time at +2 h from 2026-03-29 01:00 UTC to
// 2026-10-25 01:00 UTC (the clocks go 02:00 -> 03:00 and 03:00 -> 02:00 local).
void SetSummerTimeZone(engine::FakeClock& clock) {
    auto utc_millis = [](const DateTime& utc) {
        return (utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    };
    // +60 holds before the first change; each entry then sets the offset from its moment on.
    clock.SetOffsetMinutes(60);
    clock.AddOffsetChange(utc_millis(DateTime(2026, 10, 25, 1)), 60);
    clock.AddOffsetChange(utc_millis(DateTime(2026, 3, 29, 1)), 120);
}

TEST_F(ClockFixture, LocalTimeFollowsTheZonesSummerTimeAtEachMoment) {
    SetSummerTimeZone(*clock_);  // now: 2026-01-01, winter
    EXPECT_EQ(DateTime::LocalOffset(), TimeSpan::FromHours(1));
    struct Case {
        const char* name;
        DateTime utc;
        DateTime local;
    };
    // The offset is that of the converted moment, not of now: in January, 12:00 UTC in July still
    // becomes 14:00. Both 00:30 UTC at +2 h and 01:30 UTC at +1 h become 02:30 on 25 October, so
    // this direction loses which pass it was.
    const Case cases[] = {
        {"winter", DateTime(2026, 2, 1, 12, 0, 0, DateTimeKind::Utc), Local(2026, 2, 1, 13)},
        {"summer, read in winter", DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc), Local(2026, 7, 1, 14)},
        {"last minute before the spring change", DateTime(2026, 3, 29, 0, 59, 0, DateTimeKind::Utc),
         Local(2026, 3, 29, 1, 59)},
        {"spring change", DateTime(2026, 3, 29, 1, 0, 0, DateTimeKind::Utc), Local(2026, 3, 29, 3)},
        {"first pass of the repeated hour", DateTime(2026, 10, 25, 0, 30, 0, DateTimeKind::Utc),
         Local(2026, 10, 25, 2, 30)},
        {"second pass of the repeated hour", DateTime(2026, 10, 25, 1, 30, 0, DateTimeKind::Utc),
         Local(2026, 10, 25, 2, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.utc.ToLocalTime(), c.local);
    }
    // Back to universal time: a repeated wall time is the later pass (standard
    // time); a skipped one reads by the offset before the change.
    EXPECT_EQ(Local(2026, 7, 1, 14).ToUniversalTime(), DateTime(2026, 7, 1, 12));
    // 02:30 at +1 h is 01:30 UTC; the first pass at 00:30 UTC cannot be recovered from the local
    // time.
    EXPECT_EQ(Local(2026, 10, 25, 2, 30).ToUniversalTime(), DateTime(2026, 10, 25, 1, 30));
    // No clock in this zone shows 02:30 on this day. The earlier offset, +1 h, gives 01:30 UTC,
    // which reads back as 03:30.
    EXPECT_EQ(Local(2026, 3, 29, 2, 30).ToUniversalTime(), DateTime(2026, 3, 29, 1, 30));

    // Now moves into summer time with the clock.
    clock_->SetUtcMillis((DateTime(2026, 7, 1, 12).Ticks() - DateTime::UnixEpochTicks) /
                         TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(DateTime::Now(), Local(2026, 7, 1, 14));
    EXPECT_EQ(DateTime::LocalOffset(), TimeSpan::FromHours(2));
}

TEST(SystemClockTest, OffsetFollowsTheMachinesZoneRules) {
    const char* old = std::getenv("TZ");
    // A copy, because setenv may invalidate the text that getenv returned; `old` itself serves
    // below only to tell an unset TZ from a set one.
    const std::string saved = old ? old : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    engine::SystemClock clock;
    const int64_t january = 1'767'268'800'000;  // 2026-01-01 12:00 UTC
    const int64_t july = 1'782'907'200'000;     // 2026-07-01 12:00 UTC
    EXPECT_EQ(clock.OffsetMinutesAt(january), 60);
    EXPECT_EQ(clock.OffsetMinutesAt(july), 120);
    ::setenv("TZ", "Asia/Seoul", 1);
    EXPECT_EQ(clock.OffsetMinutesAt(july), 540) << "a change of zone shows at the next reading";
    // An offset set by hand overrides the zone: Seoul would give 540 here.
    clock.SetOffsetMinutes(-300);
    EXPECT_EQ(clock.OffsetMinutesAt(july), -300);
    // TZ belongs to the whole process, so it goes back to what it was; an unset TZ is removed,
    // since an empty one is a different setting.
    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// ---- Stored date values -------------------------------------------------------------------

TEST_F(ClockFixture, StoredDateValuesKeepUniversalTicksAndTheKind) {
    const int64_t utc_midnight = DateTime(2026, 1, 1).Ticks();
    struct Case {
        const char* name;
        int offset;
        DateTime moment;
        int64_t stored;
    };
    // The three local cases are one moment in three zones and must store one value: 09:00 at +9 h
    // and 19:00 the day before at -5 h are both midnight UTC. Universal and kindless dates are
    // stored without conversion, whatever the offset. In the last case 00:30 at +1 h is 30 minutes
    // before tick 0, which becomes 2^62 minus those ticks, and reading must undo the wrap.
    const Case cases[] = {
        {"local, UTC zone", 0, Local(2026, 1, 1), utc_midnight | kLocalBit},
        {"local, +9 h", 540, Local(2026, 1, 1, 9), utc_midnight | kLocalBit},
        {"local, -5 h", -300, Local(2025, 12, 31, 19), utc_midnight | kLocalBit},
        {"universal", 540, DateTime(utc_midnight, DateTimeKind::Utc), utc_midnight | kUtcBit},
        {"no kind", 540, DateTime(utc_midnight), utc_midnight},
        // A local time whose universal time lies before the calendar wraps in 62 bits.
        {"first hour, +1 h", 60, Local(1, 1, 1, 0, 30),
         ((int64_t{1} << 62) - 30 * TimeSpan::TicksPerMinute) | kLocalBit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock_->SetOffsetMinutes(c.offset);
        const int64_t stored = REAL_TIME_Script::To_Stored_Date(c.moment);
        EXPECT_EQ(stored, c.stored);
        std::optional<DateTime> back = REAL_TIME_Script::From_Stored_Date(stored);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Ticks(), c.moment.Ticks());
        EXPECT_EQ(back->Kind(), c.moment.Kind());
    }
    EXPECT_LT(REAL_TIME_Script::To_Stored_Date(Local(2026, 1, 1)), 0) << "stored local times are negative";
}

TEST_F(ClockFixture, StoredLocalValuesReadBackInTheZoneOfNow) {
    clock_->SetOffsetMinutes(540);
    const int64_t stored = REAL_TIME_Script::To_Stored_Date(Local(2026, 1, 1, 9));
    // The device has moved from +9 h to -1 h: the stored midnight UTC now reads as 23:00 of the
    // day before.
    clock_->SetOffsetMinutes(-60);
    EXPECT_EQ(*REAL_TIME_Script::From_Stored_Date(stored), Local(2025, 12, 31, 23));
    // Bit 62 beside the local bit (an ambiguous summer-time hour) reads the same.
    EXPECT_EQ(*REAL_TIME_Script::From_Stored_Date(stored | kUtcBit), Local(2025, 12, 31, 23));
}

TEST_F(ClockFixture, StoredValuesOutsideTheCalendarDecodeToNothing) {
    // A full day past the end stays outside the calendar even after a zone's offset of some hours
    // is applied to the local-bit case.
    const int64_t beyond = DateTime::MaxTicks + TimeSpan::TicksPerDay;
    EXPECT_FALSE(REAL_TIME_Script::From_Stored_Date(beyond).has_value());
    EXPECT_FALSE(REAL_TIME_Script::From_Stored_Date(beyond | kUtcBit).has_value());
    EXPECT_FALSE(REAL_TIME_Script::From_Stored_Date(beyond | kLocalBit).has_value());
    // -1 has every bit set; its lower 62 bits stand for one tick before the calendar.
    EXPECT_FALSE(REAL_TIME_Script::From_Stored_Date(-1).has_value());
    clock_->SetOffsetMinutes(60);
    EXPECT_FALSE(REAL_TIME_Script::From_Stored_Date(DateTime::MaxTicks | kLocalBit).has_value())
        << "the last tick in universal time is past the calendar in local time east of UTC";
}

TEST_F(ClockFixture, StoredLocalValuesKeepTheirWallTimeAcrossSummerTime) {
    SetSummerTimeZone(*clock_);
    // Saved in summer, read in winter: the same moment, the same wall time.
    const DateTime summer = Local(2026, 7, 1, 14);
    // Now is January at +1 h, but the saved date is converted by its own +2 h; the current offset
    // would store 13:00 UTC.
    const int64_t stored = REAL_TIME_Script::To_Stored_Date(summer);
    EXPECT_EQ(stored, DateTime(2026, 7, 1, 12).Ticks() | kLocalBit);
    EXPECT_EQ(*REAL_TIME_Script::From_Stored_Date(stored), summer);
    const int64_t winter = REAL_TIME_Script::To_Stored_Date(Local(2026, 12, 1, 9));
    EXPECT_EQ(winter, DateTime(2026, 12, 1, 8).Ticks() | kLocalBit);
    EXPECT_EQ(*REAL_TIME_Script::From_Stored_Date(winter), Local(2026, 12, 1, 9));
}

// ---- Timer moments ---------------------------------------------------------------------------

TEST_F(ClockFixture, SavesWriteDecimalTextAndFlush) {
    SetLocalNow(Local(2026, 3, 14, 10), 540);
    clock_->SetBootMillis(1'000'000);
    REAL_TIME_Script* rt = REAL_TIME_Script::i();
    // Start_Time_Save also stores the boot clock reading and the boot id under keys made from the
    // same name; the target has a key of its own.
    rt->Start_Time_Save("PVP_Entry_Date", DateTime::Now());
    rt->Target_Time_Save("PVP_Entry_Date", Local(2026, 3, 15));

    auto store = Reopened();
    const std::string start_text = store->GetString("PVP_Entry_Date");
    EXPECT_EQ(start_text, std::to_string(REAL_TIME_Script::To_Stored_Date(Local(2026, 3, 14, 10))));
    EXPECT_EQ(start_text.front(), '-');
    EXPECT_EQ(store->GetString("PVP_Entry_Date_Elapsed_Real_Time"), "1000000");
    EXPECT_EQ(store->GetString("PVP_Entry_Date_Target_Time"),
              std::to_string(REAL_TIME_Script::To_Stored_Date(Local(2026, 3, 15))));
    EXPECT_EQ(store->GetString("PVP_Entry_Date_Boot_Id"), "boot-1");

    EXPECT_EQ(rt->Start_Time_Load("PVP_Entry_Date"), Local(2026, 3, 14, 10));
    EXPECT_EQ(rt->Target_Time_Load("PVP_Entry_Date"), Local(2026, 3, 15));
    EXPECT_EQ(rt->Load_LONG_Data("PVP_Entry_Date_Elapsed_Real_Time"), 1'000'000);
}

TEST_F(ClockFixture, NothingOrBadTextStoredReadsAsNow) {
    SetLocalNow(Local(2026, 3, 14, 10, 30), 0);
    clock_->SetBootMillis(9'000'000);
    REAL_TIME_Script* rt = REAL_TIME_Script::i();
    struct Case {
        const char* name;
        const char* start;   // nullptr: absent
        const char* target;  // nullptr: absent
    };
    // The cases keep c_str() pointers into this string, so it must outlive them.
    const std::string out_of_range = std::to_string((DateTime::MaxTicks + TimeSpan::TicksPerDay) | kLocalBit);
    const Case cases[] = {
        {"absent", nullptr, nullptr},
        {"empty text", "", ""},
        {"not a number", "yesterday", "12:00"},
        {"beyond 64 bits", "99999999999999999999", "-99999999999999999999"},
        {"not a date", out_of_range.c_str(), out_of_range.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        if (c.start) prefs().SetString("Survival_Entry_Date", c.start);
        if (c.target) prefs().SetString("Survival_Entry_Date_Target_Time", c.target);
        // The reading lies 8,999 s back and the boot id matches, so a zero correction has to come
        // from the start date.
        prefs().SetString("Survival_Entry_Date_Elapsed_Real_Time", "1000");
        prefs().SetString("Survival_Entry_Date_Boot_Id", "boot-1");
        LogCapture log;
        EXPECT_EQ(rt->Start_Time_Load("Survival_Entry_Date"), DateTime::Now());
        EXPECT_EQ(rt->Target_Time_Load("Survival_Entry_Date"), DateTime::Now());
        EXPECT_EQ(rt->Start_Range_TimeSpan("Survival_Entry_Date"), TimeSpan::Zero());
        // Absent and empty text count as no value and pass in silence; text that cannot be read as
        // a date warns. The null test must come before the dereference.
        const bool garbage = c.start && *c.start;
        EXPECT_EQ(log.Count(LogLevel::Warning) > 0, garbage);
    }
}

TEST_F(ClockFixture, CorrectionOfAStartThatIsNoDateWarnsAndIsZero) {
    clock_->SetBootMillis(9'000'000);
    // One tick past the calendar. The reading and the boot id below are valid, so the correction
    // goes as far as decoding the start.
    prefs().SetString("BossRaid_Entry_Date", std::to_string((DateTime::MaxTicks + 1) | kUtcBit));
    prefs().SetString("BossRaid_Entry_Date_Elapsed_Real_Time", "1000");
    prefs().SetString("BossRaid_Entry_Date_Boot_Id", "boot-1");
    LogCapture log;
    EXPECT_EQ(REAL_TIME_Script::i()->Start_Range_TimeSpan("BossRaid_Entry_Date"), TimeSpan::Zero());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Exception 'Start_Elapse_Time' = "));
}

TEST_F(ClockFixture, CorrectionFollowsTheBootClockAcrossDateChangesAndRestarts) {
    struct Case {
        const char* name;
        DateTime start;         // local time at the start
        int64_t start_reading;  // boot clock at the start
        DateTime now;           // the device's (possibly moved) local time now
        int64_t now_reading;
        const char* now_boot;
        TimeSpan expected;
    };
    // The correction is start plus elapsed boot time minus the device's time: 10:00 + 1 h - 9:00
    // gives 2 h, and 11:00 on the 14th against 11:00 on the 15th gives minus a day. It is zero
    // when the boot clock has not moved on or the boot differs, even with a higher reading, as
    // 90,000,000 in the second restart. In the long wait the elapsed seconds round to 100,000,008
    // ms, 7 more than the clock moved.
    const Case cases[] = {
        // The device's date moved back an hour while one real hour passed.
        {"date moved back", Local(2026, 3, 14, 10), 1'000'000, Local(2026, 3, 14, 9), 4'600'000, "boot-1",
         TimeSpan::FromHours(2)},
        {"date untouched", Local(2026, 3, 14, 10), 1'000'000, Local(2026, 3, 14, 11), 4'600'000, "boot-1",
         TimeSpan::Zero()},
        {"date moved forward a day", Local(2026, 3, 14, 10), 1'000'000, Local(2026, 3, 15, 11), 4'600'000,
         "boot-1", -TimeSpan::FromDays(1)},
        {"boot clock where it was", Local(2026, 3, 14, 10), 1'000'000, Local(2026, 3, 14, 9), 1'000'000,
         "boot-1", TimeSpan::Zero()},
        {"restart, boot clock below the reading", Local(2026, 3, 14, 10), 50'000'000, Local(2026, 3, 14, 9),
         4'600'000, "boot-2", TimeSpan::Zero()},
        {"restart, boot clock past the reading", Local(2026, 3, 14, 10), 1'000'000, Local(2026, 3, 16, 9),
         90'000'000, "boot-2", TimeSpan::Zero()},
        // Seconds in single precision: 100,000,001 ms reads as 100000.0078125 s.
        {"long wait, single-precision seconds", Local(2026, 3, 14, 10), 0,
         Local(2026, 3, 14, 10) + TimeSpan::FromMilliseconds(100'000'001), 100'000'001, "boot-1",
         TimeSpan::FromMilliseconds(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        boot_id_ = "boot-1";
        SetLocalNow(c.start, 60);
        clock_->SetBootMillis(c.start_reading);
        REAL_TIME_Script::i()->Start_Time_Save("Survival_Entry_Date", DateTime::Now());

        SetLocalNow(c.now, 60);
        clock_->SetBootMillis(c.now_reading);
        // Changed after the save, so the stored id is still boot-1.
        boot_id_ = c.now_boot;
        const TimeSpan correction = REAL_TIME_Script::i()->Start_Range_TimeSpan("Survival_Entry_Date");
        EXPECT_EQ(correction, c.expected) << correction.ToString();
    }
}

TEST_F(ClockFixture, StartWithoutABootIdCountsAsAnotherBoot) {
    SetLocalNow(Local(2026, 3, 14, 10), 0);
    // The keys are set by hand, because Start_Time_Save would add the boot id that this test
    // leaves out.
    prefs().SetString("PVP_Entry_Date", std::to_string(REAL_TIME_Script::To_Stored_Date(DateTime::Now())));
    prefs().SetString("PVP_Entry_Date_Elapsed_Real_Time", "1000000");
    SetLocalNow(Local(2026, 3, 14, 9), 0);
    clock_->SetBootMillis(4'600'000);
    EXPECT_EQ(REAL_TIME_Script::i()->Start_Range_TimeSpan("PVP_Entry_Date"), TimeSpan::Zero());
    // The id alone turns the same data into a correction: 10:00 plus 3,600,000 ms is 11:00, two
    // hours past 9:00.
    prefs().SetString("PVP_Entry_Date_Boot_Id", "boot-1");
    EXPECT_EQ(REAL_TIME_Script::i()->Start_Range_TimeSpan("PVP_Entry_Date"), TimeSpan::FromHours(2));
}

TEST_F(ClockFixture, WithoutBootIdsTheBootClockReadingAloneDecides) {
    struct Case {
        const char* name;
        int64_t now_reading;
        TimeSpan expected;
    };
    // With no ids, a reading below the stored 1,000,000 is the one sign of a restart, and an equal
    // one means no time has passed; both give zero.
    const Case cases[] = {
        {"boot clock moved on an hour", 4'600'000, TimeSpan::FromHours(2)},
        {"boot clock where it was", 1'000'000, TimeSpan::Zero()},
        {"boot clock below the reading (restart)", 400'000, TimeSpan::Zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteAll();
        // Empty at the save as well as at the load, so neither side has an id to compare.
        boot_id_ = "";  // the platform names no boots
        SetLocalNow(Local(2026, 3, 14, 10), 0);
        clock_->SetBootMillis(1'000'000);
        REAL_TIME_Script::i()->Start_Time_Save("BossRaid_Entry_Date", DateTime::Now());
        SetLocalNow(Local(2026, 3, 14, 9), 0);
        clock_->SetBootMillis(c.now_reading);
        EXPECT_EQ(REAL_TIME_Script::i()->Start_Range_TimeSpan("BossRaid_Entry_Date"), c.expected);
    }
}

TEST_F(ClockFixture, ServiceIsOnePersistentObject) {
    REAL_TIME_Script* rt = REAL_TIME_Script::i();
    EXPECT_EQ(REAL_TIME_Script::i(), rt);
    EXPECT_EQ(rt->gameObject().name(), "REAL_TIME_Script");
    EXPECT_TRUE(rt->gameObject().persistent());
    GAME_SYSTEM_TIME_Script* gst = GAME_SYSTEM_TIME_Script::i();
    EXPECT_EQ(GAME_SYSTEM_TIME_Script::i(), gst);
    EXPECT_EQ(gst->gameObject().name(), "GAME_SYSTEM_TIME_Script");
    EXPECT_TRUE(gst->gameObject().persistent());
}

TEST_F(ClockFixture, PlainStoreOperationsPassThrough) {
    REAL_TIME_Script* rt = REAL_TIME_Script::i();
    // The argument's type picks the stored type, so the int64_t must be spelled out: a plain -5
    // would be an int.
    rt->Save_Set_Data("long", int64_t{-5});
    rt->Save_Set_Data("int", 7);
    rt->Save_Set_Data("float", 0.5f);
    rt->Save_Set_Data("text", "hello");
    EXPECT_EQ(rt->Load_LONG_Data("long"), -5);
    EXPECT_EQ(rt->Load_INT_Data("int"), 7);
    EXPECT_EQ(rt->Load_FLOAT_Data("float"), 0.5f);
    EXPECT_EQ(rt->Load_STRING_Data("text"), "hello");
    rt->Save_Data();
    EXPECT_EQ(Reopened()->GetInt("int"), 7);
    rt->DeleteKey_Data("int");
    EXPECT_FALSE(prefs().HasKey("int"));
    rt->DeleteAll_Data();
    // The size reaches zero only if DeleteAll_Data removes the three keys that are left, long,
    // float and text.
    EXPECT_EQ(prefs().Size(), 0u);
}
