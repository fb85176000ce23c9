#pragma once

#include <string_view>

#include "engine/object/Component.h"

namespace engine {

// A post-processing volume, headless: how strongly its effects apply. Template field "weight".
class PostProcessVolume : public Component {
  public:
    float weight() const { return weight_; }
    // Clamped to 0..1.
    void set_weight(float weight);

  private:
    float weight_ = 1.0f;
};

}  // namespace engine
