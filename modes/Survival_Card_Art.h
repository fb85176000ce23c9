#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/Image.h"

// The card sprites and rank colours the survival screens draw with.
class Survival_Card_Art {
  public:
    // The hub's card sprite of that name at its own size; a missing one is
    // logged and leaves the image as it was.
    static void Card_Sprite(engine::Image* image, const std::string& name, bool native_size);
    // The rank's colour from the rank table (white for an unknown rank) with
    // alpha 0-255, or the table's own alpha when alpha is below 0.
    static engine::Color Rank_Colour(const std::string& rank, int alpha);
};
