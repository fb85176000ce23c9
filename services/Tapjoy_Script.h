#pragma once

#include "engine/object/Component.h"

// The offerwall. The rest of the wrapper comes with the offerwall work.
class Tapjoy_Script : public engine::Component {
  public:
    // The instance; the first call creates the persistent object "Tapjoy_Script" with it.
    static Tapjoy_Script* i();

    // The hub calls this once when it starts.
    void Tapjoy_Init(bool debug);
};
