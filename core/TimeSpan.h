/*
 * Wraps a single signed 64-bit tick count in a small value type. The constructors and From
 * functions multiply units into ticks, and the readers divide them out again, either as one clock
 * component or as a fractional total. Binary plus and minus check for overflow, and the compound
 * forms go through them.
 */
#pragma once

#include <compare>
#include <cstdint>
#include <string>

// A length of time in ticks of 100 ns, the unit of the game's dates and of the
// stored date values. Component reads (Days, Hours, ...) truncate toward zero,
// so a negative span has negative components.
class TimeSpan {
  public:
    // Each constant builds on the one before, giving 10,000,000 ticks per second and
    // 864,000,000,000 per day.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // The int64_t constants widen each product to 64 bits. Parts may exceed their clock range: (0,
    // 90, 0) is one hour and thirty minutes.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    // The product has to fit in 64 bits, here and in the From functions below.
    static constexpr TimeSpan FromMilliseconds(int64_t ms) { return TimeSpan(ms * TicksPerMillisecond); }
    static constexpr TimeSpan FromSeconds(int64_t s) { return TimeSpan(s * TicksPerSecond); }
    static constexpr TimeSpan FromMinutes(int64_t m) { return TimeSpan(m * TicksPerMinute); }
    static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan(h * TicksPerHour); }
    static constexpr TimeSpan FromDays(int64_t d) { return TimeSpan(d * TicksPerDay); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // The remainder drops whole days: 26 hours read as Days 1 and Hours 2, and minus 90 minutes as
    // Hours -1 and Minutes -30.
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    // The totals express the whole span in one unit, so 36 hours give 1.5 days. Beyond 2^53 ticks,
    // about 28 years, the conversion to double may round.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    // Sums and differences beyond 64 bits throw std::overflow_error.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    // If the sum throws, the assignment never happens and this span keeps its value.
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    // Compares tick counts and also supplies ==, so 60 seconds equal one minute.
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]", for logs and test messages.
    std::string ToString() const;

  private:
    int64_t ticks_ = 0;
};
