#pragma once

#include <string>

#include "engine/math/Rect.h"

namespace engine {

// A named rectangle of a sprite sheet's image. A sprite known only by name
// (no sheet) is allowed: the game keeps its own name-to-sprite maps.
struct Sprite {
    std::string sheet;  // resource path of the sheet, may be empty
    std::string name;
    Rect rect;  // pixels in the sheet's image

    bool empty() const { return name.empty(); }
    bool operator==(const Sprite& o) const { return sheet == o.sheet && name == o.name && rect == o.rect; }
};

}  // namespace engine
