#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PersistentSingleton.h"

namespace platform {
class EventAttribution;
struct AdRevenueRecord;
}  // namespace platform

// The game's side of the second attribution SDK, where every attribution event
// of the game goes. The advert wrapper starts the SDK once the advert SDK is
// ready, which is usually after the first events (the first menu entry): what
// is sent before then waits here in order, at most kQueue_MAX of it, and goes
// out when the SDK starts.
class ATTRIBUTION_EVENT_Script
    : public PersistentSingleton<ATTRIBUTION_EVENT_Script, "ATTRIBUTION_EVENT_Script"> {
  public:
    static constexpr size_t kQueue_MAX = 100;

    // Starts the SDK (once per run) and sends what waited.
    void Attribution_Start(const std::string& App_Token, const std::string& Environment);
    // An event by its token; revenue and currency when the event carries them.
    void Attribution_Event(const std::string& Event_Token, std::optional<double> Revenue = std::nullopt,
                           const std::string& Currency = {});
    void Attribution_Ad_Revenue(const platform::AdRevenueRecord& Record);

    // The environment setting: "sandbox" or "production"; unset, sandbox in an
    // editor build and production on a device.
    static std::string Environment_Setting();

    bool Started() const { return Started_Check; }
    size_t Waiting() const { return Waiting_Sends.size(); }

  private:
    void Send(std::function<void(platform::EventAttribution&)> send);

    bool Started_Check = false;
    bool Overflow_Logged = false;
    std::vector<std::function<void(platform::EventAttribution&)>> Waiting_Sends;
};
