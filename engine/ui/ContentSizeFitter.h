#pragma once

#include <string_view>

#include "engine/object/Component.h"

namespace engine {

// Sizes the object's rectangle to what the layout group on the same object
// needs (a scroll view's content grows with its rows). Without a layout group
// the size is left alone: text measuring needs the window's fonts.
class ContentSizeFitter : public Component {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    void set_horizontalFit(FitMode m) { horizontalFit_ = m; }
    FitMode verticalFit() const { return verticalFit_; }
    void set_verticalFit(FitMode m) { verticalFit_ = m; }

    // Applies the fit now (the interface system does it with the layouts).
    void Fit();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
