#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/PlatformSettings.h"
#include "platform/core/Recorder.h"

namespace platform {

enum class AdFormat { Interstitial, Rewarded };

// What the SDK tells about one advert of a unit.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    std::string format;  // "INTER" or "REWARDED"
    double revenue = 0.0;
};

// The game's handlers for one advert format. Revenue handlers are a list: the
// game registers one per report it makes.
struct AdHandlers {
    using InfoHandler = std::function<void(const std::string& adUnitId, const AdInfo& info)>;
    InfoHandler loaded;
    std::function<void(const std::string& adUnitId, int errorCode)> loadFailed;
    std::function<void(const std::string& adUnitId, int errorCode, const AdInfo& info)> displayFailed;
    InfoHandler displayed;
    InfoHandler clicked;
    InfoHandler hidden;
    InfoHandler rewardReceived;  // rewarded adverts only
    std::vector<InfoHandler> revenuePaid;
};

// How one format answers. Loads take the next entry of `loads` (the last one
// repeats; empty: succeed); a show answers by `show`: succeed (displayed,
// revenue, the reward when `reward`, a click when `click`, then hidden), fail
// (display failed with `errorCode`) or never (the advert stays up).
struct AdFormatScript {
    std::vector<Answer> loads;
    Answer show = Answer::Succeed;
    bool reward = true;
    bool click = false;
    double revenue = 0.0125;
    std::string network = "HeadlessNetwork";
    std::string placement;
    int errorCode = 204;  // no fill
};

// Stand-in for the advert-mediation SDK. Every answer comes through the
// main-thread answer queue after the service's delay ("adverts" in the platform
// settings: answer/delay/offline for the start-up; "interstitial" and
// "rewarded" objects for the formats, with "load" (one answer or a list),
// "show", "reward", "click", "revenue", "network", "placement", "error_code").
// An offline service fails every load with a network error. Recorded in
// <dataDir>/platform/adverts.jsonl; the SDK key only masked. Main thread only.
class AdMediation {
  public:
    static constexpr const char* kService = "adverts";
    static constexpr int kNotReadyError = -24;
    static constexpr int kNetworkError = -1009;

    static AdMediation& Current();
    AdMediation();

    void SetSdkKey(std::string_view key);
    // The ready answer comes once, after the scripted delay; "fail" and "never" give none.
    void InitializeSdk(std::function<void()> onInitialized);
    bool IsInitialized() const { return initialized_; }

    void SetHandlers(AdFormat format, AdHandlers handlers);
    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId, std::string_view placement = {});
    void ShowMediationDebugger();

    // ---- For tests and scripts ----------------------------------------------------
    AdFormatScript& FormatScript(AdFormat format) { return slot(format).script; }
    // The loaded advert expires: the SDK no longer reports it ready.
    void Expire(AdFormat format) { slot(format).ready = false; }
    int loads(AdFormat format) const { return slot(format).loads; }
    int shows(AdFormat format) const { return slot(format).shows; }
    int debuggerOpened() const { return debuggerOpened_; }
    std::vector<nlohmann::ordered_json> Records() const { return recorder_.Entries(); }

    static const char* FormatName(AdFormat format);

  private:
    struct Slot {
        AdFormatScript script;
        AdHandlers handlers;
        std::string readyUnit;
        bool ready = false;
        int loads = 0;
        int shows = 0;
        size_t nextLoad = 0;
    };
    Slot& slot(AdFormat format) { return format == AdFormat::Interstitial ? interstitial_ : rewarded_; }
    const Slot& slot(AdFormat format) const {
        return format == AdFormat::Interstitial ? interstitial_ : rewarded_;
    }
    AdInfo Info(AdFormat format, const std::string& adUnitId, std::string_view placement) const;
    void Post(std::function<void()> answer);

    Recorder recorder_;
    Slot interstitial_;
    Slot rewarded_;
    bool initialized_ = false;
    int debuggerOpened_ = 0;
};

}  // namespace platform
