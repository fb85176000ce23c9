#pragma once

#include <string_view>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a column, top to bottom in sibling order.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
