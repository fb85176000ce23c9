#include "engine/time/Clock.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

namespace engine {

namespace {

constexpr int64_t kMinuteMillis = 60'000;
// Offsets change at most a few hours at a time and months apart: a day either
// side of a wall time gives the offsets before and after any change near it.
constexpr int64_t kProbeMillis = 86'400'000;

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The zone is the process's (TZ, else /etc/localtime), so its offsets are kept once for every
// SystemClock: the last few read, by UTC second, under the TZ they were read with and for at most the
// current second of the monotonic clock. The game reads the local time many times a frame, and the C
// library's lookup takes a lock, looks at the zone file again and searches its rules each time. A
// change of TZ shows at the next reading, one of /etc/localtime within a second.
struct ZoneCache {
    struct Entry {
        int64_t second;
        int minutes;
    };
    static constexpr int kSize = 4;
    std::mutex mutex;
    std::string zone;
    bool zoneSet = false;
    int64_t filledIn = -1;  // the monotonic second the entries were read in
    Entry entries[kSize] = {};
    int count = 0;
    int next = 0;
};

ZoneCache& TheZoneCache() {
    static ZoneCache cache;
    return cache;
}

}  // namespace

int64_t Clock::LocalMillis() const {
    const int64_t utc = UtcMillis();
    return utc + int64_t(OffsetMinutesAt(utc)) * kMinuteMillis;
}

int64_t Clock::UtcMillisOfLocal(int64_t localMillis) const {
    const int64_t before = localMillis - int64_t(OffsetMinutesAt(localMillis - kProbeMillis)) * kMinuteMillis;
    const int64_t after = localMillis - int64_t(OffsetMinutesAt(localMillis + kProbeMillis)) * kMinuteMillis;
    auto fits = [&](int64_t utc) {
        return utc + int64_t(OffsetMinutesAt(utc)) * kMinuteMillis == localMillis;
    };
    const bool beforeFits = fits(before);
    const bool afterFits = fits(after);
    if (beforeFits && afterFits) return std::max(before, after);
    if (afterFits) return after;
    return before;  // fits, or the wall time was skipped
}

int64_t SystemClock::UtcMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::OffsetMinutesAt(int64_t utcMillis) const {
    if (offsetSet_) return offset_;
    const int64_t second = FloorDiv(utcMillis, 1000);
    ZoneCache& cache = TheZoneCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    const char* zone = std::getenv("TZ");
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    if (cache.zoneSet != (zone != nullptr) || (zone && cache.zone != zone) || cache.filledIn != now.tv_sec) {
        cache.zoneSet = zone != nullptr;
        cache.zone = zone ? zone : "";
        cache.filledIn = now.tv_sec;
        cache.count = 0;
        cache.next = 0;
    } else {
        for (int i = 0; i < cache.count; ++i)
            if (cache.entries[i].second == second) return cache.entries[i].minutes;
    }
    // localtime_r alone keeps the zone it read first; tzset looks again.
    tzset();
    const std::time_t at = static_cast<std::time_t>(second);
    std::tm local{};
    if (!localtime_r(&at, &local)) return 0;
    const int minutes = static_cast<int>(local.tm_gmtoff / 60);
    cache.entries[cache.next] = ZoneCache::Entry{second, minutes};
    cache.next = (cache.next + 1) % ZoneCache::kSize;
    cache.count = std::min(cache.count + 1, ZoneCache::kSize);
    return minutes;
}

int64_t SystemClock::BootMillis() const {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

int FakeClock::OffsetMinutesAt(int64_t utcMillis) const {
    int minutes = offset_;
    for (const OffsetChange& change : changes_) {
        if (change.fromUtcMillis > utcMillis) break;
        minutes = change.minutes;
    }
    return minutes;
}

void FakeClock::AddOffsetChange(int64_t fromUtcMillis, int minutes) {
    auto at = std::upper_bound(changes_.begin(), changes_.end(), fromUtcMillis,
                               [](int64_t t, const OffsetChange& c) { return t < c.fromUtcMillis; });
    changes_.insert(at, OffsetChange{fromUtcMillis, minutes});
}

}  // namespace engine
