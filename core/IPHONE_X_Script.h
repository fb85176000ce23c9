#pragma once

#include <string_view>

#include "engine/object/Component.h"

// Marks templates for the notched-screen check of the other platform; here the
// check has nothing to do. The hub calls it on every template it loads.
class IPHONE_X_Script : public engine::Component {
  public:
    void IPhoneX_Screen_Check() {}
    bool Android_Check() const { return true; }
};
