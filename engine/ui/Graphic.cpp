/*
 * Gives drawn components their rectangle and a default hit test that accepts a screen point inside
 * that rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

bool Graphic::Raycast(Vector2 screen) const {
    return rectTransform().ContainsScreenPoint(screen);
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

}  // namespace engine
