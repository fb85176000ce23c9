/*
 * Records events and ad revenue once Start has been called. Both senders ask Accept first, which
 * writes a refusal with its reason in place of the entry, and Delivered later filters the same
 * record down to what got through.
 */
#include "platform/event_attribution/EventAttribution.h"

#include "engine/object/Runtime.h"
#include "platform/core/Masking.h"
#include "platform/core/PlatformSettings.h"

namespace platform {

EventAttribution& EventAttribution::Current() {
    return engine::Runtime::Current().Service<EventAttribution>();
}

EventAttribution::EventAttribution() : recorder_(kService) {}

void EventAttribution::Start(std::string_view appToken, std::string_view environment) {
    started_ = true;
    environment_ = std::string(environment);
    // Masked before it reaches the recorder, because entries go to disk and out through Records().
    recorder_.Record({{"call", "Start"}, {"app_token", MaskSecret(appToken)}, {"environment", environment}});
}

bool EventAttribution::Accept(const char* what) {
    ServiceScript script = PlatformSettings::Current().Script(kService);
    // The first reason that holds is recorded: before Start, an offline service still gives "not
    // started". Slow and Never pass, as no answer is awaited here.
    const char* refusal = !started_                       ? "not started"
                          : script.offline                ? "no network"
                          : script.answer == Answer::Fail ? "refused"
                                                          : nullptr;
    if (!refusal) return true;
    recorder_.Record({{"refused", what}, {"why", refusal}});
    return false;
}

void EventAttribution::TrackEvent(std::string_view eventToken, std::optional<double> revenue,
                                  std::string_view currency) {
    if (!Accept("event")) return;
    nlohmann::ordered_json entry = {{"event", eventToken}};
    // Tests for presence, not value: a revenue of 0.0 is recorded, while a currency without a
    // revenue is left out.
    if (revenue) {
        entry["revenue"] = *revenue;
        entry["currency"] = currency;
    }
    recorder_.Record(std::move(entry));
}

void EventAttribution::TrackAdRevenue(const AdRevenueRecord& r) {
    if (!Accept("ad_revenue")) return;
    recorder_.Record({{"ad_revenue", r.source},
                      {"revenue", r.revenue},
                      {"currency", r.currency},
                      {"network", r.network},
                      {"ad_unit", r.adUnit},
                      {"placement", r.placement}});
}

std::vector<nlohmann::ordered_json> EventAttribution::Delivered() const {
    std::vector<nlohmann::ordered_json> out;
    // A refusal holds the kind as a value, as in {"refused": "event"}, so the key test passes over
    // it.
    for (auto& e : recorder_.Entries())
        if (e.contains("event") || e.contains("ad_revenue")) out.push_back(e);
    return out;
}

}  // namespace platform
