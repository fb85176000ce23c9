#pragma once

#include <string_view>

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Children in a row, left to right in sibling order.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine
