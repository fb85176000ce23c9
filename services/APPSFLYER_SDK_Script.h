#pragma once

#include <string>

#include "core/PersistentSingleton.h"
#include "engine/object/Component.h"

// Starts the first attribution SDK, which tracks installs by itself. The game's
// own attribution events go elsewhere (the advert wrapper's attribution SDK).
class APPSFLYER_SDK_Script : public PersistentSingleton<APPSFLYER_SDK_Script, "APPSFLYER_SDK_Script"> {
  public:
    // Starts the SDK with the build's developer key and App Store id when the
    // device is online; offline, it stays off for the run.
    void AppsFlyer_Init(bool debug);

    void Debug_Check_Init(bool value) { Debug_Check = value; }
    bool Network_Connect_Check() const;

    bool Debug_Check = true;
    bool AppsFlyer_Available_Check = false;
};
