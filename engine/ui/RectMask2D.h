#pragma once

#include <string_view>

#include "engine/object/Component.h"

namespace engine {

// Clips its descendants to its rectangle: what lies outside is not drawn and
// takes no pointer hits (a scroll view's viewport hides the rows scrolled away).
class RectMask2D : public Component {
  public:
  protected:
    void Awake() override;
};

}  // namespace engine
