/*
 * Reads numbers with from_chars and accepts a result only if the parse stopped at the very end of
 * the text. Fractions go through Decimal and whole numbers through 64-bit integers, and the
 * readers then apply their own ranges before narrowing the value.
 */
#include "app/RunNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The whole text as a decimal number (from_chars takes no spaces, no '+' and no
// hex in this form).
std::optional<double> Decimal(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", hence the test for a finite value. The end test
    // refuses "5x", which would otherwise read as 5.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> RunNumbers::Frames(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // The sign is refused by itself because "-0" would parse as 0 and pass the range check.
    if (text.empty() || text.front() == '-') return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || value < 0 || value > kMaxFrames) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> RunNumbers::Seconds(std::string_view text) {
    std::optional<double> value = Decimal(text);
    if (!value || *value < 0 || *value > kMaxSeconds) return std::nullopt;
    return *value == 0 ? 0.0 : *value;  // "-0" is 0
}

std::optional<float> RunNumbers::Pixels(std::string_view text) {
    std::optional<double> value = Decimal(text);
    if (!value || std::fabs(*value) > kMaxPixels) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<int> RunNumbers::Int(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Reading into 64 bits lets 3000000000 parse first and then fail against the int limits,
    // before the cast could change it.
    if (text.empty() || error != std::errc() || stop != end || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<int> RunNumbers::Index(std::string_view text) {
    if (text.empty() || text.front() == '-') return std::nullopt;
    std::optional<int> value = Int(text);
    if (!value || *value < 1) return std::nullopt;
    return value;
}

std::optional<float> RunNumbers::Float(std::string_view text) {
    std::optional<double> value = Decimal(text);
    // Checked before the cast: 1e39 is a valid double but lies beyond float, and converting it
    // would be undefined.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<uint64_t> RunNumbers::Seed(std::string_view text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '-') return std::nullopt;
    // No range test is needed after this: from_chars reports an error for a value past 64 bits.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}
