/*
 * Draws a line between two points and pulls its start toward its end each frame, destroying the
 * object once the two nearly meet. Laser_Shot_Init must supply the points first, since Update
 * idles until then.
 */
#include "gameplay/LASERSHOT_Script.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(LASERSHOT_Script, "LASERSHOT_Script",
                   t.Field("LineRenderer_Component", &LASERSHOT_Script::LineRenderer_Component))

namespace {
// Closing by a fraction never quite reaches the end, so a small remaining length counts as
// finished.
constexpr float kGoneBelow = 0.1f;
}

void LASERSHOT_Script::Awake() {
    if (!LineRenderer_Component)
        LineRenderer_Component = engine::Ref(gameObject().GetComponent<engine::LineRenderer>());
}

void LASERSHOT_Script::Laser_Shot_Init(engine::Vector3 Start_Pos, engine::Vector3 Target_Pos, float Speed) {
    // Hidden until Update has written the new points, so the line never shows its old ones.
    if (engine::LineRenderer* line = LineRenderer_Component.Get()) line->set_enabled(false);
    LineRenderer_Pos = {Start_Pos, Target_Pos};
    LineRenderer_Move_Speed = Speed;
    LineRenderer_Move_Check = true;
}

// The fraction is per frame, so a tracer lives fewer seconds at a higher frame rate.
void LASERSHOT_Script::Update() {
    if (!LineRenderer_Move_Check) return;
    if (engine::LineRenderer* line = LineRenderer_Component.Get()) {
        line->set_enabled(true);
        line->SetPositions({LineRenderer_Pos[0], LineRenderer_Pos[1]});
    }
    LineRenderer_Pos[0] = engine::Vector3::Lerp(LineRenderer_Pos[0], LineRenderer_Pos[1],
                                                engine::Mathf::Clamp01(LineRenderer_Move_Speed));
    if (engine::Vector3::Distance(LineRenderer_Pos[0], LineRenderer_Pos[1]) < kGoneBelow) {
        LineRenderer_Move_Check = false;
        engine::Destroy(&gameObject());
    }
}
