#pragma once

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// A horizontal list that eases its content so the selected cell comes into view
// (two cells from the left edge), until the player scrolls it by hand.
class Auto_Scroll_List {
  public:
    // Cells at or before this position need no scrolling.
    static constexpr int Rest_Cells = 2;
    static constexpr float Ease = 5.0f;

    // The content's target x for the cell at that position.
    static float Target_X(const engine::GridLayoutGroup* grid, int position);
    // One frame: while moving is set and the list stands still, the content
    // eases toward the target; any scroll velocity clears moving.
    static void Step(bool& moving, engine::ScrollRect* scroll, engine::RectTransform* content,
                     const engine::GridLayoutGroup* grid, int position, float dt);
};
