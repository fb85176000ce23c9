#pragma once

#include <string_view>

#include "engine/object/Component.h"

namespace engine {

// A screen-space overlay: the root of an interface tree. A canvas with no
// canvas above it takes the whole screen (engine/device's screen size): its
// rectangle is the screen divided by the scale factor of its CanvasScaler (1
// without one), so its children are laid out in reference units and its world
// space is screen pixels. Canvases later in the hierarchy are drawn, and hit,
// in front of earlier ones.
class Canvas : public Component {
  public:
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // No enabled canvas encloses this one.
    bool isRootCanvas() const;
    // Fits a root canvas to the present screen size (the interface system does
    // this every frame, so a resolution change takes effect by itself).
    void ApplyScreen();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
