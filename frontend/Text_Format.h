#pragma once

#include <string>
#include <string_view>

namespace Text_Format {

// A language text used as a format: every "{0}" takes the value.
inline std::string With(std::string_view format, std::string_view value) {
    std::string out;
    out.reserve(format.size() + value.size());
    for (size_t i = 0; i < format.size();) {
        if (format.substr(i, 3) == "{0}") {
            out += value;
            i += 3;
        } else {
            out += format[i++];
        }
    }
    return out;
}

}  // namespace Text_Format
