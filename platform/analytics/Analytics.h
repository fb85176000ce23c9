#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/core/Recorder.h"

namespace platform {

// Result of the analytics SDK's start-up check.
enum class DependencyStatus { Available, UnavailableOther };

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

struct PushMessage {
    std::string from;
    std::string messageId;
    std::map<std::string, std::string> data;
};

// Stand-in for the analytics and push-messaging SDK. Events and user properties
// are recorded (<dataDir>/platform/analytics.jsonl). The start-up check answers
// through the main-thread answer queue after the scripted delay ("analytics" in
// the platform settings): succeed/slow answer Available, fail UnavailableOther,
// never nothing. Sends throw PlatformError when the script says fail, or when the
// service or the device is offline; with "never" they vanish unrecorded.
// Called on the main thread; answers always arrive there.
class Analytics {
  public:
    static constexpr const char* kService = "analytics";

    using DependencyDone = std::function<void(DependencyStatus)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    // The current runtime's analytics.
    static Analytics& Current();
    Analytics();
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    static const char* StatusName(DependencyStatus status);

    void CheckAndFixDependenciesAsync(DependencyDone done);
    // Posts start-up answers from a worker thread, as the real SDK's task thread
    // would; they still run on the main thread, at the frame after they are due.
    void SetAnswerFromWorker(bool on) { answerFromWorker_ = on; }
    // Waits until every worker has posted its answer.
    void JoinWorkers();

    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
    void SetUserProperty(std::string_view name, std::string_view value);

    void RegisterPushHandlers(TokenHandler onToken, MessageHandler onMessage);
    bool pushHandlersRegistered() const { return static_cast<bool>(onToken_); }
    // The push service hands over a registration token or a message (delivered
    // through the answer queue to the registered handlers).
    void DeliverToken(std::string token);
    void DeliverMessage(PushMessage message);

    // Every request, in order; events are the entries with an "event" key.
    std::vector<nlohmann::ordered_json> Records() const { return recorder_.Entries(); }
    std::vector<nlohmann::ordered_json> Events() const;
    std::vector<nlohmann::ordered_json> UserProperties() const;

  private:
    // Throws as the SDK does when it cannot take a send; false: dropped.
    bool AcceptSend(std::string_view what) const;

    Recorder recorder_;
    bool answerFromWorker_ = false;
    std::mutex workersMutex_;
    std::vector<std::thread> workers_;
    TokenHandler onToken_;
    MessageHandler onMessage_;
};

}  // namespace platform
