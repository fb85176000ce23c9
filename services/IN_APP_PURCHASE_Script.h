#pragma once

#include "engine/object/Component.h"

// In-app purchases. The rest of the wrapper comes with the purchase work.
class IN_APP_PURCHASE_Script : public engine::Component {
  public:
    // The instance; the first call creates the persistent object "IN_APP_PURCHASE_Script" with it.
    static IN_APP_PURCHASE_Script* i();

    // The hub calls this once when it starts.
    void InApp_Purchaser_Init(bool debug);
};
