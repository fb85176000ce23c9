#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Recorder.h"

namespace platform {

// Stand-in for the social SDK: start-up, app activation and automatic app-event
// logging, all recorded (<dataDir>/platform/social.jsonl). Init answers through
// the main-thread answer queue after the scripted delay ("social" in the platform
// settings): succeed/slow leave the SDK initialised, fail or an offline service
// leave it uninitialised, never answers nothing. Main thread only.
class SocialSdk {
  public:
    static constexpr const char* kService = "social";

    using InitDone = std::function<void()>;
    // Called with false while the SDK's own screen covers the game, true when it shows again.
    using HideGame = std::function<void(bool gameShown)>;

    static SocialSdk& Current();
    SocialSdk();

    void Init(InitDone onInitComplete, HideGame onHideGame);
    bool IsInitialized() const { return initialized_; }
    void ActivateApp();
    void SetAutoLogAppEventsEnabled(bool on);
    bool autoLogAppEvents() const { return autoLogAppEvents_; }

    // The SDK's screen covers (true) or uncovers (false) the game; the answer
    // reaches the game through the queue.
    void CoverGame(bool covered);

    std::vector<nlohmann::ordered_json> Records() const { return recorder_.Entries(); }

  private:
    Recorder recorder_;
    bool initialized_ = false;
    bool autoLogAppEvents_ = false;
    HideGame onHideGame_;
};

}  // namespace platform
