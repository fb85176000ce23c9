#pragma once

#include <string_view>

#include "engine/fx/Material.h"
#include "engine/object/Component.h"

namespace engine {

// A drawn mesh, headless: its material (each renderer has its own) and its
// enabled switch. Template field "colors": {"_Color": [r, g, b, a], ...}.
class Renderer : public Component {
  public:
    Material& material() { return material_; }
    const Material& material() const { return material_; }

  private:
    Material material_;
};

}  // namespace engine
