#pragma once

#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/object/Component.h"

namespace engine {

// Scales a canvas with the screen: the interface is authored for the reference
// resolution and grows or shrinks with the screen's width, its height, or a
// blend of the two (match 0 follows the width, 1 the height; the blend is
// logarithmic, so halving one and doubling the other at 0.5 keeps scale 1).
class CanvasScaler : public Component {
  public:
    Vector2 referenceResolution() const { return referenceResolution_; }
    void set_referenceResolution(Vector2 v) { referenceResolution_ = v; }
    float matchWidthOrHeight() const { return match_; }
    void set_matchWidthOrHeight(float v);

    // Screen pixels per reference unit for a screen of that size.
    float ScaleFactor(float screenWidth, float screenHeight) const;

  private:
    Vector2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
};

}  // namespace engine
