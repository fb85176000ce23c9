#pragma once

#include <string_view>

#include "engine/object/Component.h"

// Fits a stand-alone interface template under the interface root: when the
// object is created it moves under "Canvas" at local position 0 and scale 1,
// keeping the size it was authored with.
class SIZE_DELTA_Script : public engine::Component {
  public:
  protected:
    void Awake() override;
};
