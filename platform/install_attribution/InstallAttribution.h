#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Recorder.h"

namespace platform {

// Stand-in for the first attribution SDK, which tracks installs by itself once
// started. Recorded in <dataDir>/platform/install_attribution.jsonl; the developer
// key is a credential, so only whether one was given is written down. After Start
// the scripted answer ("install_attribution" in the platform settings) arrives
// through the main-thread answer queue: succeed/slow record the install as
// tracked; fail, an offline service or a start without Init or without a
// developer key record the failure; never records nothing.
// Main thread only.
class InstallAttribution {
  public:
    static constexpr const char* kService = "install_attribution";

    static InstallAttribution& Current();
    InstallAttribution();

    void Init(std::string_view developerKey, std::string_view appId);
    void Start();
    bool started() const { return started_; }
    bool installTracked() const { return installTracked_; }

    std::vector<nlohmann::ordered_json> Records() const { return recorder_.Entries(); }

  private:
    Recorder recorder_;
    bool initialised_ = false;
    bool developerKeyGiven_ = false;
    bool started_ = false;
    bool installTracked_ = false;
};

}  // namespace platform
