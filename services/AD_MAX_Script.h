#pragma once

#include "engine/object/Component.h"

// Adverts. The rest of the wrapper comes with the advert work.
class AD_MAX_Script : public engine::Component {
  public:
    // The instance; the first call creates the persistent object "AD_MAX_Script" with it.
    static AD_MAX_Script* i();

    // The hub calls this once when it starts.
    void ADMAX_Init();
};
