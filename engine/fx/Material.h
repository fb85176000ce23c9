#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// The colour properties of a material by shader property name ("_Color",
// "_TintColor"). A fresh material's "_Color" is white, the usual shader
// default; a property never set reads as (0, 0, 0, 0).
class Material {
  public:
    Material();

    void SetColor(std::string_view property, const Color& color);
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    // The main colour, "_Color".
    Color color() const { return GetColor("_Color"); }
    void set_color(const Color& c) { SetColor("_Color", c); }

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

  private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
