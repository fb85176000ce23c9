/*
 * Sends events and user properties to recorder_, with the "analytics" script deciding whether each
 * one is recorded, dropped or thrown. A send is settled inside the call: AcceptSend rules first,
 * then the entry is written. The start-up check and push deliveries go through AnswerQueue
 * instead, so their callbacks run in a later drain and not inside the call that caused them.
 * Worker threads touch only the queue, and workersMutex_ guards the list of them.
 */
#include "platform/analytics/Analytics.h"

#include "engine/device/Device.h"
#include "engine/object/Runtime.h"
#include "platform/core/AnswerQueue.h"
#include "platform/core/PlatformError.h"
#include "platform/core/PlatformSettings.h"

namespace platform {

Analytics& Analytics::Current() {
    return engine::Runtime::Current().Service<Analytics>();
}

Analytics::Analytics() : recorder_(kService) {
    // Made first, the queue goes after this service: a worker still posting into
    // it while the runtime shuts down finds it alive.
    AnswerQueue::Current();
}

Analytics::~Analytics() {
    // Destroying a std::thread that is still joinable ends the process, so the workers must be
    // joined before workers_ goes.
    JoinWorkers();
}

const char* Analytics::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void Analytics::CheckAndFixDependenciesAsync(DependencyDone done) {
    ServiceScript script = PlatformSettings::Current().Script(kService);
    recorder_.Record(
        {{"call", "CheckAndFixDependenciesAsync"}, {"answer", PlatformSettings::AnswerName(script.answer)}});
    // The request is already recorded by now; done is dropped uncalled.
    if (script.answer == Answer::Never) return;
    DependencyStatus status =
        script.answer == Answer::Fail ? DependencyStatus::UnavailableOther : DependencyStatus::Available;
    // Queue and delay are fetched on the calling thread, so a worker needs neither the runtime nor
    // the settings.
    AnswerQueue* queue = &AnswerQueue::Current();
    double delay = script.AnswerDelay();
    auto answer = [done = std::move(done), status] { done(status); };
    if (!answerFromWorker_) {
        queue->PostAfter(delay, std::move(answer));
        return;
    }
    std::lock_guard lock(workersMutex_);
    workers_.emplace_back(
        [queue, delay, answer = std::move(answer)]() mutable { queue->PostAfter(delay, std::move(answer)); });
}

void Analytics::JoinWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(workersMutex_);
        workers.swap(workers_);
    }
    // Joined outside the lock, on a list already swapped out, so a second call finds nothing left
    // to join.
    for (std::thread& t : workers) t.join();
}

bool Analytics::AcceptSend(std::string_view what) const {
    // The order of the checks matters when a script combines them: "fail" with offline reports a
    // refusal, and "never" with offline still throws for the missing network.
    ServiceScript script = PlatformSettings::Current().Script(kService);
    if (script.answer == Answer::Fail)
        throw PlatformError("analytics: the service refused the " + std::string(what));
    if (script.offline || engine::Device::internetReachability() == engine::NetworkReachability::NotReachable)
        throw PlatformError("analytics: no network for the " + std::string(what));
    return script.answer != Answer::Never;
}

void Analytics::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    if (!AcceptSend("event " + std::string(name))) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The variant's own type reaches the JSON, so an int64_t 5 is stored as 5 and a double as 5.0.
    // A repeated parameter name keeps the last value.
    for (AnalyticsParameter& p : parameters) std::visit([&](auto& v) { params[p.name] = v; }, p.value);
    recorder_.Record({{"event", std::string(name)}, {"params", std::move(params)}});
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
    if (!AcceptSend("user property " + std::string(name))) return;
    recorder_.Record({{"user_property", std::string(name)}, {"value", std::string(value)}});
}

void Analytics::RegisterPushHandlers(TokenHandler onToken, MessageHandler onMessage) {
    onToken_ = std::move(onToken);
    onMessage_ = std::move(onMessage);
    recorder_.Record({{"call", "RegisterPushHandlers"}});
}

void Analytics::DeliverToken(std::string token) {
    AnswerQueue::Current().Post([this, token = std::move(token)] {
        // Looked up when the answer runs, so a handler registered after the delivery but before
        // the drain still gets the token; with none set it is dropped.
        if (onToken_) onToken_(token);
    });
}

void Analytics::DeliverMessage(PushMessage message) {
    AnswerQueue::Current().Post([this, message = std::move(message)] {
        if (onMessage_) onMessage_(message);
    });
}

std::vector<nlohmann::ordered_json> Analytics::Events() const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : recorder_.Entries())
        if (e.contains("event")) out.push_back(e);
    return out;
}

std::vector<nlohmann::ordered_json> Analytics::UserProperties() const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& e : recorder_.Entries())
        if (e.contains("user_property")) out.push_back(e);
    return out;
}

}  // namespace platform
