/*
 * Works out how far left the content must sit for a cell and moves it part of the way on each
 * call, leaving the caller to own the moving flag.
 */
#include "frontend/Auto_Scroll_List.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

float Auto_Scroll_List::Target_X(const engine::GridLayoutGroup* grid, int position) {
    if (!grid || position <= Rest_Cells) return 0;
    // With cells 100 wide, spacing 10 and position 5, this gives -(110) * 3 = -330.
    return -(grid->cellSize().x + grid->spacing().x) * static_cast<float>(position - Rest_Cells);
}

void Auto_Scroll_List::Step(bool& moving, engine::ScrollRect* scroll, engine::RectTransform* content,
                            const engine::GridLayoutGroup* grid, int position, float dt) {
    if (!moving || !content) return;
    if (scroll && (scroll->velocity().x != 0 || scroll->velocity().y != 0)) {
        moving = false;
        return;
    }
    const engine::Vector3 target{Target_X(grid, position), 0, 0};
    // The clamp makes a frame longer than 0.2 s land on the target instead of overshooting it.
    const float t = engine::Mathf::Clamp(Ease * dt, 0.0f, 1.0f);
    content->transform().set_localPosition(
        engine::Vector3::Lerp(content->transform().localPosition(), target, t));
}
