#pragma once

#include <string>
#include <string_view>

namespace platform {

// What a record or log line may show of a key or token: its length and its
// last two characters, never enough to use it.
inline std::string MaskSecret(std::string_view secret) {
    if (secret.empty()) return "(none)";
    std::string tail = secret.size() > 8 ? std::string(secret.substr(secret.size() - 2)) : std::string();
    return "****" + tail + " (" + std::to_string(secret.size()) + " chars)";
}

}  // namespace platform
