// Link_Script: text lookup, number formats and device utilities.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "core/ALLDATA.h"
#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "services/VELK_PLUGIN_Script.h"

namespace {

// A non-negative decimal: value = 0.d1 d2 ... dn x 10^point. digits has no
// leading zeros ("" is zero).
struct Decimal {
    // 1.05 is held as "105" with point 1, and 0.05 as "5" with point -1.
    std::string digits;
    int point = 0;
};

Decimal FromUnsigned(uint64_t magnitude) {
    Decimal d;
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    // A whole number has all its digits before the point, so 120 becomes "120" with point 3.
    // Trailing zeros stay here while FromReal strips them; the readers below accept both forms.
    d.point = static_cast<int>(d.digits.size());
    return d;
}

// The shortest decimal that reads back as the same value (of the value's own
// precision), so 1.05f is 1.05 and not 1.0499999523.
Decimal FromReal(double magnitude, bool single_precision) {
    char buffer[64];
    // The cast back to float matters: to_chars picks the shortest text for the type it is given,
    // so a widened float would show its binary error.
    std::to_chars_result result =
        single_precision
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                            std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string_view text(buffer, result.ptr - buffer);  // "d.ddde+XX"
    size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exponent = 0;
    std::string_view exp_text = text.substr(e + 1);
    // from_chars accepts a minus sign but not a plus, and the scientific form writes one, as in
    // "1.5e+02".
    if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
    std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);
    // Scientific form has one digit before the point and Decimal has none, hence the extra 1:
    // 1.5e+02 gives digits "15" and point 3.
    d.point = exponent + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    // Zero arrives as a single "0" that the loop above strips; resetting the point makes it equal
    // to the zero from FromUnsigned.
    if (d.digits.empty()) d.point = 0;
    return d;
}

// round(value x 10^fraction), half away from zero, as decimal digits ("0" for zero).
std::string ScaledRounded(const Decimal& d, int fraction) {
    if (d.digits.empty()) return "0";
    // The number of leading digits that survive the cut. For 1.25 with one decimal it is 1 + 1 =
    // 2, leaving "12" and a 5 that rounds it up to "13".
    int keep = d.point + fraction;
    // Below zero the scaled value is under 0.1 and rounds to nothing. Exactly zero must go on:
    // 0.05 with one decimal keeps no digits, but its 5 rounds up to "1".
    if (keep < 0) return "0";
    std::string kept;
    // Places beyond the stored digits are filled with zeros, so "12" with point 3 yields "120".
    for (int k = 0; k < keep; ++k) kept += k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
    bool up = keep < static_cast<int>(d.digits.size()) && d.digits[keep] >= '5';
    if (up) {
        // The carry runs left through nines. For 9.96 with one decimal, "99" becomes "00" and then
        // gains a leading 1, giving "100", which Layout shows as 10.0.
        int k = static_cast<int>(kept.size()) - 1;
        while (k >= 0 && kept[k] == '9') kept[k--] = '0';
        if (k >= 0)
            ++kept[k];
        else
            kept.insert(kept.begin(), '1');
    }
    size_t first = kept.find_first_not_of('0');
    return first == std::string::npos ? "0" : kept.substr(first);
}

// The integer part, truncated toward zero ("0" for zero).
std::string Truncated(const Decimal& d) {
    // A point of zero or less means the value is below 1, so no integer part is left; 12.9 has
    // point 2 and gives "12".
    if (d.digits.empty() || d.point <= 0) return "0";
    std::string out;
    for (int k = 0; k < d.point; ++k) out += k < static_cast<int>(d.digits.size()) ? d.digits[k] : '0';
    return out;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int k = 0; k < n; ++k) {
        // Counts the digits still to come, so groups are formed from the right: 1234567 gets
        // commas before the 2 and the 5. The test on k keeps a comma from leading a number such as
        // 123.
        if (k > 0 && (n - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

// Lays out |value| x 10^fraction (already rounded) with at least min_int integer
// digits; a zero result carries no minus sign.
std::string Layout(bool negative, const std::string& scaled, int fraction, int min_int, bool group) {
    std::string padded = scaled;
    // Ensures enough digits for the split below, which would otherwise go out of range: "5" with
    // two decimals becomes "005" and then 0.05.
    if (static_cast<int>(padded.size()) < fraction + min_int)
        padded.insert(0, fraction + min_int - padded.size(), '0');
    std::string integer = padded.substr(0, padded.size() - fraction);
    std::string out = group ? Grouped(integer) : integer;
    if (fraction > 0) out += '.' + padded.substr(padded.size() - fraction);
    // Tests the rounded digits before padding, so -0.04 with one decimal shows as 0.0, without a
    // sign.
    bool zero = scaled == "0";
    return (negative && !zero) ? "-" + out : out;
}

// Works on decimal digits instead of binary values, so 1.005 with two decimals gives 1.01. The
// minus sign does not count towards the minimum digits: -5 in INTEGER_ZERO_1 is "-05".
std::string FormatDecimal(STRING_FORMAT format, bool negative, const Decimal& d) {
    switch (format) {
        case STRING_FORMAT::INTEGER_COMMA:
            return Layout(negative, ScaledRounded(d, 0), 0, 1, true);
        case STRING_FORMAT::INTEGER_ZERO_1:
            // Meant for whole numbers; a fraction is dropped, as a countdown shows it.
            return Layout(negative, Truncated(d), 0, 2, false);
        case STRING_FORMAT::INTEGER_ZERO_2:
            return Layout(negative, Truncated(d), 0, 3, false);
        case STRING_FORMAT::FLOAT_0:
            // Also at least two digits, but rounded where INTEGER_ZERO_1 truncates: 7.6 gives "08"
            // here and "07" there.
            return Layout(negative, ScaledRounded(d, 0), 0, 2, false);
        case STRING_FORMAT::FLOAT_1:
            return Layout(negative, ScaledRounded(d, 1), 1, 1, false);
        case STRING_FORMAT::FLOAT_2:
            return Layout(negative, ScaledRounded(d, 2), 2, 1, false);
    }
    return {};
}

bool KnownFormat(STRING_FORMAT format) {
    int value = static_cast<int>(format);
    // The public formatters return empty text for a value outside this range before FormatDecimal
    // is reached, so a new format needs room here as well as a case in the switch.
    return value >= 0 && value <= 5;
}

// Missing texts are logged once per language slot and id, not on every frame
// a screen asks for them.
std::set<std::pair<int, int>>& LoggedMissingTexts() {
    // Built on first use and kept for the rest of the run, shared by Text_Data, which adds to it,
    // and Forget_Missing_Texts, which empties it so that gaps are logged again.
    static std::set<std::pair<int, int>> logged;
    return logged;
}

}  // namespace

std::string Link_Script::Format_Integer(STRING_FORMAT format, int64_t value) {
    if (!KnownFormat(format)) return {};
    // Negates in unsigned arithmetic, because the lowest int64_t has no positive counterpart and
    // negating it directly would overflow.
    uint64_t magnitude =
        value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FormatDecimal(format, value < 0, FromUnsigned(magnitude));
}

std::string Link_Script::Format_Unsigned(STRING_FORMAT format, uint64_t value) {
    if (!KnownFormat(format)) return {};
    return FormatDecimal(format, false, FromUnsigned(value));
}

std::string Link_Script::Format_Real(STRING_FORMAT format, double value, bool single_precision) {
    if (!KnownFormat(format)) return {};
    // NaN and infinity must be caught before FromReal, whose parsing relies on an exponent that
    // their text does not have.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // The sign travels separately, since Decimal holds magnitudes only; signbit is also true for
    // -0.0, whose sign Layout then drops.
    return FormatDecimal(format, std::signbit(value), FromReal(std::fabs(value), single_precision));
}

void Link_Script::Forget_Missing_Texts() {
    LoggedMissingTexts().clear();
}

std::string Link_Script::Text_Data(int Index) const {
    const ALLDATA::TextTable* table = nullptr;
    // The range test has to come first, as it guards the array access; a slot without a loaded
    // table is treated like a missing text.
    if (Option_Language >= 0 && Option_Language < ALLDATA::LANGUAGE_COUNT &&
        ALLDATA::TEXT_DATA[Option_Language])
        table = &*ALLDATA::TEXT_DATA[Option_Language];
    if (table) {
        auto found = table->find(Index);
        if (found != table->end()) return found->second.Text_Data;
    }
    // insert reports true only for a pair not seen before, so one call both tests and remembers;
    // the caller gets empty text each time.
    if (LoggedMissingTexts().insert({Option_Language, Index}).second)
        engine::Log::Warning("Text_Data: no text " + std::to_string(Index) + " in language slot " +
                             std::to_string(Option_Language));
    return {};
}

// Wraps the text in a colour tag: "Hi" with "FF0000" gives "<color=#FF0000>Hi</color>". The # is
// added here, so Color must come without it.
std::string Link_Script::Color_String(std::string_view Note, std::string_view Color) const {
    std::string out = "<color=#";
    out += Color;
    out += '>';
    out += Note;
    out += "</color>";
    return out;
}

int Link_Script::Get_Language_Index() const {
    using engine::SystemLanguage;
    switch (engine::Device::systemLanguage()) {
        case SystemLanguage::Korean:
            return 1;
        case SystemLanguage::Japanese:
            return 2;
        case SystemLanguage::ChineseSimplified:
            return 3;
        case SystemLanguage::ChineseTraditional:
            return 4;
        case SystemLanguage::Portuguese:
            return 5;
        case SystemLanguage::Spanish:
            return 6;
        case SystemLanguage::Indonesian:
            return 7;
        case SystemLanguage::French:
            return 8;
        case SystemLanguage::German:
            return 9;
        case SystemLanguage::Italian:
            return 10;
        case SystemLanguage::Russian:
            return 11;
        case SystemLanguage::Thai:
            return 12;
        case SystemLanguage::Turkish:
            return 13;
        case SystemLanguage::Vietnamese:
            return 14;
        default:
            // Device languages with no case above share index 0.
            return 0;
    }
}

std::string Link_Script::Get_Device_Unique_ID() const {
    return engine::Device::deviceUniqueIdentifier();
}

void Link_Script::Vibration_Start(float Vibration_Time) {
    // A setting of 1 switches vibration off, the reverse of what the name suggests; platforms
    // other than Android return here before the plugin is touched.
    if (Option_Vibration == 1 || DEFINE_Script::Define_OS != DEFINE_OS::ANDROID) return;
    // Single precision, as the setting is kept: 0.2 s asks for 200 ms.
    float milliseconds = Vibration_Time * 1000.0f;
    // Out-of-range conversions are undefined; no caller asks for such a time.
    if (std::isnan(milliseconds)) milliseconds = 0;
    // The limit lies just inside the int64_t range, so the cast below is defined. clamp would let
    // NaN through, which is why that is replaced first.
    milliseconds = std::clamp(milliseconds, -9.2e18f, 9.2e18f);
    VELK_PLUGIN_Script::i()->Vibration_Start(static_cast<int64_t>(milliseconds));
}

// Reports only that the device has some kind of connection, not that a server answers.
bool Link_Script::Network_Connect_Check() const {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

void Link_Script::Open_URL(const std::string& url) {
    engine::Device::OpenURL(url);
}
