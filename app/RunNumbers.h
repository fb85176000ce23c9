#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Strict readings of the numbers the runner takes on its command line and in
// scripts: the whole text must be the number (no spaces, no trailing letters,
// no hex, no infinity or NaN) and within its range, else nothing.
class RunNumbers {
  public:
    static constexpr int kMaxFrames = 10'000'000;
    static constexpr double kMaxSeconds = 86'400.0;
    static constexpr double kMaxPixels = 100'000.0;

    // A whole number of frames, 0 to kMaxFrames, in plain digits.
    static std::optional<int> Frames(std::string_view text);
    // A finite number of seconds, 0 to kMaxSeconds ("1.5", "2e1").
    static std::optional<double> Seconds(std::string_view text);
    // A finite distance in pixels of either sign, at most kMaxPixels.
    static std::optional<float> Pixels(std::string_view text);
    // A positive whole number that fits an int (stages, weapon indexes), in plain digits.
    static std::optional<int> Index(std::string_view text);
    // A whole number of either sign that fits an int, in plain digits ("-3", not "+3").
    static std::optional<int> Int(std::string_view text);
    // A finite number that fits a float ("180", "0.5", "-2e1").
    static std::optional<float> Float(std::string_view text);
    // A random seed: a whole number from 0 to 2^64 - 1, in plain digits.
    static std::optional<uint64_t> Seed(std::string_view text);
};
