#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Wall clock and boot clock of the device. Injectable: tests use FakeClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Coordinated universal time, milliseconds since 1970-01-01.
    virtual int64_t UtcMillis() const = 0;
    // Offset of local time from UTC in minutes (east positive).
    virtual int LocalOffsetMinutes() const = 0;
    // Milliseconds since boot, monotonic, counting time asleep.
    virtual int64_t BootMillis() const = 0;

    int64_t LocalMillis() const { return UtcMillis() + int64_t(LocalOffsetMinutes()) * 60000; }
};

// The machine's clocks; the time zone is the machine's unless set.
class SystemClock : public Clock {
public:
    int64_t UtcMillis() const override;
    int LocalOffsetMinutes() const override;
    int64_t BootMillis() const override;
    void SetOffsetMinutes(int minutes) {
        offsetSet_ = true;
        offset_ = minutes;
    }

private:
    bool offsetSet_ = false;
    int offset_ = 0;
};

// A clock the test moves by hand.
class FakeClock : public Clock {
public:
    int64_t UtcMillis() const override { return utc_; }
    int LocalOffsetMinutes() const override { return offset_; }
    int64_t BootMillis() const override { return boot_; }

    void SetUtcMillis(int64_t ms) { utc_ = ms; }
    void SetOffsetMinutes(int minutes) { offset_ = minutes; }
    void SetBootMillis(int64_t ms) { boot_ = ms; }
    // Time passes: both clocks move.
    void Advance(int64_t ms) {
        utc_ += ms;
        boot_ += ms;
    }

private:
    int64_t utc_ = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
    int offset_ = 0;
    int64_t boot_ = 1'000'000;
};

}  // namespace engine
