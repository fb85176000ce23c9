#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// A whole texture (a camera picture, a downloaded image) drawn in the object's
// rectangle; headless only its name is kept.
class RawImage : public Graphic {
  public:
    const std::string& texture() const { return texture_; }
    void set_texture(std::string name) { texture_ = std::move(name); }

  private:
    std::string texture_;
};

}  // namespace engine
