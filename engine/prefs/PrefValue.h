#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

// The three native kinds of the preference store. The kind is kept per key:
// reading a key as another kind answers that kind's absent value.
enum class PrefKind { Int, Float, Text };

using PrefValue = std::variant<int32_t, float, std::string>;

PrefKind KindOf(const PrefValue& value);

using PrefMap = std::map<std::string, PrefValue, std::less<>>;
using PrefKeySet = std::set<std::string, std::less<>>;

}  // namespace engine
