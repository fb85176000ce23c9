/*
 * Holds the process-wide table of component types, filled by registration and searched by name
 * when templates are built, plus the number-array check shared by the vector, rotation and colour
 * codecs.
 */
#include "engine/resource/ComponentRegistry.h"

#include <algorithm>

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, so static initialisers in other source files can register in any order.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : types_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

namespace detail {

// A failure can leave out partly written: [1, "x", 3] stores 1 and then returns false, so callers
// read into a scratch array and use it only on true.
bool ReadFloats(const nlohmann::json& v, float* out, int n, FieldContext& ctx) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
        ctx.Error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (int i = 0; i < n; ++i) {
        if (!v[i].is_number()) {
            ctx.Error("expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace detail
}  // namespace engine
