#pragma once

#include <string>

#include "engine/object/Component.h"

// Starts the first attribution SDK, which tracks installs by itself. The game's
// own attribution events go elsewhere (the advert wrapper's attribution SDK).
class APPSFLYER_SDK_Script : public engine::Component {
  public:
    // The wrapper; the first call creates the persistent object "APPSFLYER_SDK_Script" with it.
    static APPSFLYER_SDK_Script* i();

    // Starts the SDK with the build's developer key and App Store id when the
    // device is online; offline, it stays off for the run.
    void AppsFlyer_Init(bool debug);

    void Debug_Check_Init(bool value) { Debug_Check = value; }
    bool Network_Connect_Check() const;

    bool Debug_Check = true;
    bool AppsFlyer_Available_Check = false;
};
