/*
 * Maps layer numbers to names and back through a table of 32 strings, filled on the first lookup.
 * Built-in names go in first and the project's entries are laid over them, so an entry can also
 * rename a built-in layer. A parse error is logged and leaves the names set so far.
 */
#include "engine/object/Layers.h"

#include <array>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/resource/TextAssets.h"

namespace engine {
namespace {

struct LayerNames {
    std::once_flag loaded;
    std::array<std::string, 32> names;
};

LayerNames& State() {
    // Never deleted, so lookups still work during static destruction at exit.
    static LayerNames* state = new LayerNames();
    return *state;
}

void Load(LayerNames& s) {
    s.names = {};
    s.names[0] = "Default";
    s.names[1] = "TransparentFX";
    s.names[2] = "Ignore Raycast";
    s.names[4] = "Water";
    s.names[5] = "UI";
    auto text = TextAssets::Load("ProjectSettings/Layers");
    if (!text) return;
    try {
        auto json = nlohmann::json::parse(*text);
        for (const auto& [key, value] : json.at("layers").items()) {
            // A key that is no number throws and ends the load in the catch below; 40 skips just
            // its own entry.
            int layer = std::stoi(key);
            if (layer < 0 || layer > 31 || !value.is_string()) {
                Log::Error("ProjectSettings/Layers: bad entry \"" + key + "\"");
                continue;
            }
            s.names[layer] = value.get<std::string>();
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("ProjectSettings/Layers: ") + e.what());
    }
}

LayerNames& Loaded() {
    LayerNames& s = State();
    std::call_once(s.loaded, [&] { Load(s); });
    return s;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Loaded().names;
    for (int layer = 0; layer < 32; ++layer)
        if (names[layer] == name) return layer;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Loaded().names[layer];
}

void Layers::Reload() {
    LayerNames& s = State();
    Load(s);
}

}  // namespace engine
