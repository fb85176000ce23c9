/*
 * Tracks whether a pointer is held down on the control; disabling it also clears the press, so
 * none survives a missed release.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
}

void Selectable::OnDisable() {
    pointerDown_ = false;
}

}  // namespace engine
