/*
 * Registers the mask without template fields and gives its object a rect transform on Awake.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Awake() {
    RectTransform::Of(gameObject());
}

GRIMHOLD_COMPONENT(RectMask2D, "RectMask2D", )

}  // namespace engine
