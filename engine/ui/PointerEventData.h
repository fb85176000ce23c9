#pragma once

#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace engine {

// One pointer (a finger, or the left mouse button) from its press to its
// release, as the pointer handlers see it.
struct PointerEventData {
    // The touch's finger id; kMousePointerId for the left mouse button.
    static constexpr int kMousePointerId = -1;

    int pointerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 pressPosition;  // where the press went down
    Vector2 delta;          // movement since the previous event of this pointer
    // The pointer moved at least the drag threshold away from the press. Stays
    // true until the release, so an up handler can tell a tap from a drag.
    bool dragging = false;
    // A release now would send a click (pressed, not dragged, not cancelled).
    bool eligibleForClick = false;
    // A potential-drag handler may clear this to start dragging on the first move.
    bool useDragThreshold = true;

    Ref<GameObject> pointerPress;     // received the down (and gets the up)
    Ref<GameObject> rawPointerPress;  // the graphic the press hit
    Ref<GameObject> pointerDrag;      // receives begin drag / drag / end drag
    Ref<GameObject> currentRaycast;   // the graphic under the pointer now
};

}  // namespace engine
