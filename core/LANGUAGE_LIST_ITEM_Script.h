#pragma once

#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
}

// One row of the options screen's language list: the slot it stands for and its
// check mark, which the options screen shows for the current slot only. The
// screen dispatches the rows' presses itself.
class LANGUAGE_LIST_ITEM_Script : public engine::Component {
  public:
    int Index = 0;  // the row's language slot
    engine::Ref<engine::Image> Check_Box_Img;
};
