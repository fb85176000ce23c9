/*
 * Computes the canvas scale from a screen size by blending the width and height ratios in log
 * space, and registers the two settings that steer it.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/UiFields.h"

namespace engine {

void CanvasScaler::set_matchWidthOrHeight(float v) {
    // Clamped so the blend stays between the two ratios rather than extrapolating past them.
    match_ = Mathf::Clamp01(v);
}

float CanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const {
    // A degenerate screen or reference would give 0 or infinity and collapse the interface.
    if (!(screenWidth > 0 && screenHeight > 0 && referenceResolution_.x > 0 && referenceResolution_.y > 0))
        return 1.0f;
    float logWidth = std::log2(screenWidth / referenceResolution_.x);
    float logHeight = std::log2(screenHeight / referenceResolution_.y);
    // For 1600 by 600 against 800 by 600 at match 0.5, the logs are 1 and 0, so the scale is 2 to
    // the power 0.5, about 1.41.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match_));
}

namespace uf = ui_fields;
GRIMHOLD_COMPONENT(CanvasScaler, "CanvasScaler",
                   t.Custom("referenceResolution",
                            uf::Property<Vector2, CanvasScaler>(&CanvasScaler::referenceResolution,
                                                                &CanvasScaler::set_referenceResolution))
                       .Custom("matchWidthOrHeight",
                               uf::Property<float, CanvasScaler>(&CanvasScaler::matchWidthOrHeight,
                                                                 &CanvasScaler::set_matchWidthOrHeight)))

}  // namespace engine
