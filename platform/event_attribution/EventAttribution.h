#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Recorder.h"

namespace platform {

// One paid advert impression, as the attribution service takes it.
struct AdRevenueRecord {
    std::string source;  // the mediation platform's source constant
    double revenue = 0.0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

// Stand-in for the second attribution SDK, the one the game's own events go to.
// Start takes the app token (recorded masked) and the environment ("sandbox" or
// "production"); events and ad-revenue records are recorded
// (<dataDir>/platform/event_attribution.jsonl) once started. What arrives
// before Start is refused and recorded as such: holding early events is the
// caller's business. "event_attribution" in the platform settings: "offline"
// or "answer": "fail" make sends record a failure instead of the event.
// Main thread only.
class EventAttribution {
  public:
    static constexpr const char* kService = "event_attribution";

    static EventAttribution& Current();
    EventAttribution();

    void Start(std::string_view appToken, std::string_view environment);
    bool started() const { return started_; }
    const std::string& environment() const { return environment_; }

    // An event by its 6-character token, with revenue and currency when given.
    void TrackEvent(std::string_view eventToken, std::optional<double> revenue = std::nullopt,
                    std::string_view currency = {});
    void TrackAdRevenue(const AdRevenueRecord& record);

    std::vector<nlohmann::ordered_json> Records() const { return recorder_.Entries(); }
    // The events and ad-revenue records that reached the service, in order.
    std::vector<nlohmann::ordered_json> Delivered() const;

  private:
    // Records a refusal and answers false when the send cannot go out.
    bool Accept(const char* what);

    Recorder recorder_;
    bool started_ = false;
    std::string environment_;
};

}  // namespace platform
