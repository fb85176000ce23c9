#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "core/TimeSpan.h"

// Whether a date is the device's local time, universal time or neither.
enum class DateTimeKind : int {
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

// A calendar moment in ticks of 100 ns since 0001-01-01 00:00, from 0001-01-01
// to 9999-12-31 23:59:59.9999999, with its kind. Calendar fields come from
// plain civil-from-days arithmetic (proleptic Gregorian), never from a locale.
// "Now" comes from the runtime's clock; local time is universal time plus the
// offset the device's zone has at that moment (summer time included), by the
// zone's rules as they are now.
//
// A result outside the range throws std::out_of_range (the game's time code
// catches it where a stored value may be out of range); comparisons and
// differences look at the ticks only, whatever the kind.
class DateTime {
  public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00, the clock's epoch.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time of day that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    // The device's local time now.
    static DateTime Now();
    static DateTime UtcNow();
    // The zone's offset of local time from universal time now.
    static TimeSpan LocalOffset();
    // The zone's offset at the moment given in universal ticks.
    static TimeSpan LocalOffsetAt(int64_t utcTicks);
    // The universal ticks of a local wall time (a wall time passed twice reads
    // as the later pass; a skipped one by the offset before the change).
    static int64_t UtcTicksOfLocal(int64_t localTicks);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    // 0 Sunday to 6 Saturday.
    int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    // Midnight at the start of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    // Fractional amounts are rounded to the nearest millisecond (halves away
    // from zero): a single-precision 3600 s adds exactly one hour.
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    // Local and universal forms by the zone's offset at the moment; a result beyond
    // the range is held at its end. Converting to the kind a date has already
    // returns it unchanged; an unspecified date counts as the other kind.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // "yyyy-MM-dd HH:mm:ss" (with ".fffffff" when there is a fraction), for
    // logs and test messages.
    std::string ToString() const;

  private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
