#pragma once

#include <cstdint>

namespace engine {

// Layers are 0..31. The shift is masked because some objects carry layer -1, and shifting by a
// negative or too-large count is undefined behaviour.
constexpr uint32_t LayerBit(int layer) {
    return 1u << (layer & 31);
}
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

constexpr bool LayerInMask(uint32_t mask, int layer) {
    return (mask & LayerBit(layer)) != 0;
}

}  // namespace engine
