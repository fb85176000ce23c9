/*
 * Holds a material's colours in a map searched by property name, where setting a colour adds the
 * property if it is new.
 */
#include "engine/fx/Material.h"

namespace engine {

Material::Material() {
    colors_.emplace("_Color", Color::white());
}

void Material::SetColor(std::string_view property, const Color& color) {
    auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = color;
    else
        colors_.emplace(std::string(property), color);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::clear();
}

// Tells a property never set from one set to (0, 0, 0, 0), which GetColor cannot.
bool Material::HasColor(std::string_view property) const {
    return colors_.find(property) != colors_.end();
}

}  // namespace engine
