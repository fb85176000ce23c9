/*
 * Keeps a date as one tick count from 0001-01-01 and derives calendar fields, sums, local or UTC
 * conversions and text from it. Calendar getters go through CivilOfTicks, and the additions in
 * days down to milliseconds all pass through AddMilliseconds into AddTicks, which checks the
 * range. The current time and the zone offsets come from the clock of the current engine Runtime,
 * which counts milliseconds from 1970, so those calls depend on it; the rest is pure arithmetic.
 */
#include "core/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/object/Runtime.h"

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719'162;
// Whole milliseconds an addition may move a date by (the span of the range).
constexpr int64_t kMaxMillis = 315'537'897'600'000;

struct Civil {
    int year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years start in March here, which puts the leap day last; January and February count to the
    // year before.
    y -= m <= 2;
    // Subtracting 399 makes the truncating division round down for negative years: -1 gives era
    // -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days before the month, with March as 0: April gives (153 + 2) / 5 = 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil; both must use the same March-based year and the same 719468 shift.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, gives 145999
    // / 365 = 399; undivided by this correction it would give year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Civil{static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// Rounds towards minus infinity, so moments before 1970 land in the millisecond that contains
// them: -1 over 10000 is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

Civil CivilOfTicks(int64_t ticks) {
    return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysToUnixEpoch);
}

void CheckRange(int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

// Used by the zone conversions, so a date near either end of the range stops at the limit instead
// of throwing.
int64_t Clamp(int64_t ticks) {
    return ticks < DateTime::MinTicks   ? DateTime::MinTicks
           : ticks > DateTime::MaxTicks ? DateTime::MaxTicks
                                        : ticks;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    CheckRange(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    // The month is tested before DaysInMonth is called, since that throws its own message for a
    // bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    // 0001-01-01 gives -719162 + 719162 = 0, the first tick of the range.
    const int64_t days = DaysFromCivil(year, month, day) + kDaysToUnixEpoch;
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

DateTime DateTime::Now() {
    const engine::Clock& clock = engine::Runtime::Current().clock();
    return DateTime(UnixEpochTicks + clock.LocalMillis() * TimeSpan::TicksPerMillisecond,
                    DateTimeKind::Local);
}

DateTime DateTime::UtcNow() {
    const engine::Clock& clock = engine::Runtime::Current().clock();
    return DateTime(UnixEpochTicks + clock.UtcMillis() * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

TimeSpan DateTime::LocalOffset() {
    return TimeSpan::FromMinutes(engine::Runtime::Current().clock().LocalOffsetMinutes());
}

TimeSpan DateTime::LocalOffsetAt(int64_t utcTicks) {
    const int64_t utcMillis = FloorDiv(utcTicks - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
    return TimeSpan::FromMinutes(engine::Runtime::Current().clock().OffsetMinutesAt(utcMillis));
}

// The clock converts whole milliseconds only, so the finer ticks are split off first and added
// back unchanged. Rounding down keeps that remainder non-negative, also before 1970.
int64_t DateTime::UtcTicksOfLocal(int64_t localTicks) {
    const int64_t sinceEpoch = localTicks - UnixEpochTicks;
    const int64_t millis = FloorDiv(sinceEpoch, TimeSpan::TicksPerMillisecond);
    const int64_t fraction = sinceEpoch - millis * TimeSpan::TicksPerMillisecond;
    const int64_t utcMillis = engine::Runtime::Current().clock().UtcMillisOfLocal(millis);
    return UnixEpochTicks + utcMillis * TimeSpan::TicksPerMillisecond + fraction;
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return CivilOfTicks(ticks_).year;
}
int DateTime::Month() const {
    return CivilOfTicks(ticks_).month;
}
int DateTime::Day() const {
    return CivilOfTicks(ticks_).day;
}

// Ticks are never negative, so the remainder is exactly the time of day; the kind is kept.
DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

// The overflow test comes first because a wrapped sum could look like a valid date.
DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks_, ticks, &sum) || sum < MinTicks || sum > MaxTicks)
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(sum, kind_);
}

DateTime DateTime::AddMilliseconds(double ms) const {
    // NaN would pass both comparisons below and reach the integer cast, where the result is
    // undefined.
    if (!std::isfinite(ms)) throw std::out_of_range("Value to add was out of range.");
    // Rounds to the nearest millisecond, halves away from zero: 1.5 becomes 2, -1.5 becomes -2 and
    // 0.4 becomes 0. Use AddTicks for finer steps.
    const double rounded = ms + (ms >= 0 ? 0.5 : -0.5);
    if (rounded <= -static_cast<double>(kMaxMillis) || rounded >= static_cast<double>(kMaxMillis))
        throw std::out_of_range("Value to add was out of range.");
    return AddTicks(static_cast<int64_t>(rounded) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddMilliseconds(seconds * 1000.0);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddMilliseconds(minutes * 60'000.0);
}
DateTime DateTime::AddHours(double hours) const {
    return AddMilliseconds(hours * 3'600'000.0);
}
// A day is a fixed 24 hours; changes of the zone offset play no part.
DateTime DateTime::AddDays(double days) const {
    return AddMilliseconds(days * 86'400'000.0);
}

// A kind other than Local is taken as UTC, while ToUniversalTime takes a kind other than Utc as
// local.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(Clamp(ticks_ + LocalOffsetAt(ticks_).Ticks()), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(Clamp(UtcTicksOfLocal(ticks_)), DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    const Civil c = CivilOfTicks(ticks_);
    char text[48];
    int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(),
                          Minute(), Second());
    // The fraction is written only when it is not zero, with all seven digits: 5 ms gives
    // ".0050000".
    if (int64_t fraction = ticks_ % TimeSpan::TicksPerSecond; fraction > 0)
        std::snprintf(text + n, sizeof text - n, ".%07d", static_cast<int>(fraction));
    return text;
}
