#pragma once

#include <string_view>

#include "engine/object/Component.h"

namespace engine {

// Settings of pointer handling, on the scene's object "EventSystem". The
// interface system uses the enabled one; without one it uses the defaults.
class EventSystem : public Component {
  public:
    static constexpr int kDefaultDragThreshold = 10;

    // Pixels a pointer must move from its press before it counts as a drag.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void set_pixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    int pixelDragThreshold_ = kDefaultDragThreshold;
};

}  // namespace engine
