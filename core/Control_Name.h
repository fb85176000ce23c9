#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

// A control or list row named by a number (a weapon index, a stage, a mission
// id): plain decimal digits only — no sign, no spaces, nothing after — that fit
// in an int. Any other name is not a number, so a stray control never reads as
// row 0 or as a negative key.
inline bool Control_Name_Number(std::string_view name, int& value) {
    if (name.empty()) return false;
    for (char c : name)
        if (c < '0' || c > '9') return false;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    return ec == std::errc() && ptr == end;
}
