/*
 * Holds the checked arithmetic and the text form of TimeSpan; the rest of the class is inline in
 * its header.
 */
#include "core/TimeSpan.h"

#include <cstdio>
#include <stdexcept>

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t sum = 0;
    // The builtin reports overflow through its result, whereas a plain signed addition that
    // overflowed would be undefined behaviour.
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum))
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t difference = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &difference))
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    return TimeSpan(difference);
}

std::string TimeSpan::ToString() const {
    // The magnitude as unsigned, so the lowest value has one too.
    uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    uint64_t days = magnitude / TicksPerDay;
    uint64_t rest = magnitude % TicksPerDay;
    char text[64];
    // n counts the characters written so far, so each later part is appended right behind the
    // previous one.
    int n = std::snprintf(text, sizeof text, "%s", ticks_ < 0 ? "-" : "");
    if (days > 0)
        n += std::snprintf(text + n, sizeof text - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(
        text + n, sizeof text - n, "%02u:%02u:%02u", static_cast<unsigned>(rest / TicksPerHour),
        static_cast<unsigned>(rest / TicksPerMinute % 60), static_cast<unsigned>(rest / TicksPerSecond % 60));
    // Seven digits show single ticks: 1.5 seconds prints as 00:00:01.5000000, and minus 26 hours
    // as -1.02:00:00 without a fraction.
    if (uint64_t fraction = rest % TicksPerSecond; fraction > 0)
        std::snprintf(text + n, sizeof text - n, ".%07u", static_cast<unsigned>(fraction));
    return text;
}
