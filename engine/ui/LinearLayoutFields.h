/*
 * Binds padding, spacing, alignment and the two force-expand flags to the accessors of the group
 * type G whose builder is passed in.
 */
#pragma once

#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/UiFields.h"

namespace engine {

// Template fields shared by the horizontal and vertical layout groups.
template <typename G>
void LinearLayoutFields(ComponentTypeBuilder<G>& t) {
    namespace uf = ui_fields;
    // Pointers to accessors inherited from a base convert to pointers to members of G, so G need
    // not declare these pairs itself.
    t.Custom("padding", uf::PaddingProperty<G>(&G::padding, &G::set_padding))
        .Custom("spacing", uf::Property<float, G>(&G::spacing, &G::set_spacing))
        .Custom("childAlignment", uf::EnumProperty<TextAnchor, G>(&G::childAlignment, &G::set_childAlignment,
                                                                  uf::TextAnchorNames()))
        .Custom("childForceExpandWidth",
                uf::Property<bool, G>(&G::childForceExpandWidth, &G::set_childForceExpandWidth))
        .Custom("childForceExpandHeight",
                uf::Property<bool, G>(&G::childForceExpandHeight, &G::set_childForceExpandHeight));
}

}  // namespace engine
