/*
 * Holds attribution calls as closures until the SDK starts, then passes them straight through. The
 * event methods wrap their arguments in a lambda, and Send alone decides whether it runs now or
 * waits; Attribution_Start flips that decision once and drains the queue. No lock guards the flag
 * or the queue, so calls must all come from one thread.
 */
#include "services/ATTRIBUTION_EVENT_Script.h"

#include "core/DEFINE_Script.h"
#include "core/Game_Settings.h"
#include "engine/log/Log.h"
#include "platform/event_attribution/EventAttribution.h"

void ATTRIBUTION_EVENT_Script::Attribution_Start(const std::string& App_Token,
                                                 const std::string& Environment) {
    // A later call changes nothing, even with another token or environment.
    if (Started_Check) return;
    Started_Check = true;
    platform::EventAttribution& sdk = platform::EventAttribution::Current();
    sdk.Start(App_Token, Environment);
    // Moved out first, so the member is already empty while the closures run.
    std::vector<std::function<void(platform::EventAttribution&)>> waiting = std::move(Waiting_Sends);
    Waiting_Sends.clear();
    for (auto& send : waiting) send(sdk);
}

void ATTRIBUTION_EVENT_Script::Send(std::function<void(platform::EventAttribution&)> send) {
    if (Started_Check) {
        send(platform::EventAttribution::Current());
        return;
    }
    // With a limit of 100, the 100th early call finds 99 waiting and is stored; the 101st is
    // dropped.
    if (Waiting_Sends.size() >= kQueue_MAX) {
        // The oldest are kept: the first menu entry matters more than what follows it.
        if (!Overflow_Logged)
            engine::Log::Warning("attribution: not started yet; further events are dropped");
        Overflow_Logged = true;
        return;
    }
    Waiting_Sends.push_back(std::move(send));
}

void ATTRIBUTION_EVENT_Script::Attribution_Event(const std::string& Event_Token,
                                                 std::optional<double> Revenue, const std::string& Currency) {
    // Captured by value: the closure may run long after the caller's strings are gone.
    Send([Event_Token, Revenue, Currency](platform::EventAttribution& sdk) {
        sdk.TrackEvent(Event_Token, Revenue, Currency);
    });
}

void ATTRIBUTION_EVENT_Script::Attribution_Ad_Revenue(const platform::AdRevenueRecord& Record) {
    Send([Record](platform::EventAttribution& sdk) { sdk.TrackAdRevenue(Record); });
}

std::string ATTRIBUTION_EVENT_Script::Environment_Setting() {
    std::string value = Game_Settings::Text("adjust_environment");
    // The match is exact, so "Production" is logged as unknown and gets the build's default.
    if (value == "sandbox" || value == "production") return value;
    if (!value.empty())
        engine::Log::Error("attribution: unknown environment setting; using the build's default");
    return DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR ? "sandbox" : "production";
}
