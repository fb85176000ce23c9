#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace engine {

// Wall clock and boot clock of the device. Injectable: tests use FakeClock.
// Local time follows the zone's rules moment by moment: a date in summer gets
// the summer offset even when it is read in winter.
class Clock {
  public:
    virtual ~Clock() = default;
    // Coordinated universal time, milliseconds since 1970-01-01.
    virtual int64_t UtcMillis() const = 0;
    // Offset of local time from UTC in minutes (east positive) at the moment
    // given in UTC milliseconds, by the zone's rules.
    virtual int OffsetMinutesAt(int64_t utcMillis) const = 0;
    // Milliseconds since boot, monotonic, counting time asleep.
    virtual int64_t BootMillis() const = 0;

    // The offset in force now.
    int LocalOffsetMinutes() const { return OffsetMinutesAt(UtcMillis()); }
    int64_t LocalMillis() const;
    // The UTC moment of a local wall time. A wall time the clocks pass twice
    // (they go back) reads as the later pass, in the zone's standard time; one
    // they skip (they go forward) reads by the offset in force before the change.
    int64_t UtcMillisOfLocal(int64_t localMillis) const;
};

// The machine's clocks; the time zone is the machine's (TZ, else /etc/localtime)
// unless fixed. A change of TZ shows at the next reading, one of /etc/localtime
// within a second (the offsets read are kept that long).
class SystemClock : public Clock {
  public:
    int64_t UtcMillis() const override;
    int OffsetMinutesAt(int64_t utcMillis) const override;
    int64_t BootMillis() const override;
    // One offset for every moment, whatever the machine's zone says.
    void SetOffsetMinutes(int minutes) {
        offsetSet_ = true;
        offset_ = minutes;
    }

  private:
    bool offsetSet_ = false;
    int offset_ = 0;
};

// A clock the test moves by hand. Its zone is one offset (SetOffsetMinutes)
// and, optionally, changes of offset from given moments on (summer time).
class FakeClock : public Clock {
  public:
    int64_t UtcMillis() const override { return utc_; }
    int OffsetMinutesAt(int64_t utcMillis) const override;
    int64_t BootMillis() const override { return boot_; }

    void SetUtcMillis(int64_t ms) { utc_ = ms; }
    // A zone of one offset: forgets any changes.
    void SetOffsetMinutes(int minutes) {
        offset_ = minutes;
        changes_.clear();
    }
    // From this UTC moment on, the zone's offset is `minutes` (until a later change).
    void AddOffsetChange(int64_t fromUtcMillis, int minutes);
    void SetBootMillis(int64_t ms) { boot_ = ms; }
    // Time passes: both clocks move.
    void Advance(int64_t ms) {
        utc_ += ms;
        boot_ += ms;
    }

  private:
    struct OffsetChange {
        int64_t fromUtcMillis;
        int minutes;
    };
    int64_t utc_ = 1'767'225'600'000;    // 2026-01-01 00:00 UTC
    int offset_ = 0;                     // before the first change
    std::vector<OffsetChange> changes_;  // in time order
    int64_t boot_ = 1'000'000;
};

}  // namespace engine
