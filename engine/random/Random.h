#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <variant>

namespace engine {

// Where random draws come from. The integer range excludes its top value, the
// float range includes both ends.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int RangeInt(int minInclusive, int maxExclusive) = 0;
    virtual float RangeFloat(float minInclusive, float maxInclusive) = 0;
};

class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed = std::random_device{}()) : engine_(seed) {}
    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float minInclusive, float maxInclusive) override;

    // The float draws lie on a closed grid of kFloatSteps + 1 points: step 0 is
    // the low end, step kFloatSteps the high end exactly.
    static constexpr uint32_t kFloatSteps = 1u << 24;
    static float FloatAtStep(float minInclusive, float maxInclusive, uint32_t step);

  private:
    std::mt19937_64 engine_;
};

// Answers the draws a test queued, in order; a draw outside its range, or one
// with nothing queued, falls back to the low end and counts as a miss.
class ScriptedRandom : public RandomSource {
  public:
    void QueueInt(int value) { queue_.push_back(value); }
    void QueueFloat(float value) { queue_.push_back(value); }
    int RangeInt(int minInclusive, int maxExclusive) override;
    float RangeFloat(float minInclusive, float maxInclusive) override;
    size_t Pending() const { return queue_.size(); }
    int Misses() const { return misses_; }

  private:
    std::deque<std::variant<int, float>> queue_;
    int misses_ = 0;
};

// The current runtime's source.
struct Random {
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
};

}  // namespace engine
