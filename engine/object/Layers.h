#pragma once

#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers. Layers 0-5 carry the engine's own names
// (Default, TransparentFX, Ignore Raycast, Water, UI); the project names the
// rest in the resource "ProjectSettings/Layers" ({"layers": {"8": "Ragdoll"}}),
// read on first use. Templates and scenes carry layer numbers.
struct Layers {
    // The layer of that name; -1 for an empty or unknown name.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed or out-of-range one.
    static std::string LayerToName(int layer);
    // Forgets the loaded names (tests that swap the resource roots).
    static void Reload();
};

}  // namespace engine
