#pragma once

#include "core/PersistentSingleton.h"

// Adverts. The rest of the wrapper comes with the advert work.
class AD_MAX_Script : public PersistentSingleton<AD_MAX_Script, "AD_MAX_Script"> {
  public:
    // The hub calls this once when it starts.
    void ADMAX_Init();
};
