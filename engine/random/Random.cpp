/*
 * Draws bounded random numbers either from a seeded engine or from a scripted queue; the static
 * Random calls look up the current runtime's source on each call and pass the range on, so callers
 * never hold a generator.
 */
#include "engine/random/Random.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"

namespace engine {

// An empty or reversed range returns the low end without advancing the engine, which also keeps
// the distribution's bounds in order. RangeInt(0, 3) draws from the closed range 0 to 2.
int SeededRandom::RangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine_);
}

float SeededRandom::RangeFloat(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Both ends reachable: draw on a closed integer grid.
    std::uniform_int_distribution<uint32_t> d(0, kFloatSteps);
    return FloatAtStep(minInclusive, maxInclusive, d(engine_));
}

float SeededRandom::FloatAtStep(float minInclusive, float maxInclusive, uint32_t step) {
    if (step >= kFloatSteps) return maxInclusive;  // exact, whatever the rounding of the sum
    // Whole steps up to 2^24 convert to float exactly. From 0 to 10, step 2^23 gives t = 0.5 and
    // the result 5.
    const float t = static_cast<float>(step) / static_cast<float>(kFloatSteps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

int ScriptedRandom::RangeInt(int minInclusive, int maxExclusive) {
    // A float at the front stays queued for the next float draw and this call counts as a miss; an
    // int is consumed even when it is out of range.
    if (!queue_.empty() && std::holds_alternative<int>(queue_.front())) {
        int v = std::get<int>(queue_.front());
        queue_.pop_front();
        // For an empty range such as (5, 5) only the low end is tested: 7 is returned, 4 is a
        // miss.
        if (v >= minInclusive && (v < maxExclusive || maxExclusive <= minInclusive)) return v;
        Log::Warning("scripted random: " + std::to_string(v) + " is outside [" +
                     std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")");
    }
    ++misses_;
    return minInclusive;
}

float ScriptedRandom::RangeFloat(float minInclusive, float maxInclusive) {
    if (!queue_.empty() && std::holds_alternative<float>(queue_.front())) {
        float v = std::get<float>(queue_.front());
        queue_.pop_front();
        if (v >= minInclusive && v <= maxInclusive) return v;
        Log::Warning("scripted random: " + std::to_string(v) + " is outside [" +
                     std::to_string(minInclusive) + ", " + std::to_string(maxInclusive) + "]");
    }
    ++misses_;
    return minInclusive;
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Runtime::Current().random().RangeInt(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Runtime::Current().random().RangeFloat(minInclusive, maxInclusive);
}
float Random::value() {
    return Runtime::Current().random().RangeFloat(0.0f, 1.0f);
}

}  // namespace engine
