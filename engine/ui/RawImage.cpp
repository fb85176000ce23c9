/*
 * Registers RawImage with the component registry, so that a template can set its texture, color
 * and raycastTarget.
 */
#include "engine/ui/RawImage.h"

#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace uf = ui_fields;
// The color and raycastTarget accessors are inherited, yet they are bound here with RawImage as
// the owner type.
GRIMHOLD_COMPONENT(RawImage, "RawImage",
                   t.Custom("texture",
                            uf::Property<std::string, RawImage>(&RawImage::texture, &RawImage::set_texture))
                       .Custom("color", uf::Property<Color, RawImage>(&RawImage::color, &RawImage::set_color))
                       .Custom("raycastTarget", uf::Property<bool, RawImage>(&RawImage::raycastTarget,
                                                                             &RawImage::set_raycastTarget)))

}  // namespace engine
