#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/PlatformSettings.h"
#include "platform/core/Recorder.h"

namespace platform {

// A purchase or reward request of the offerwall's content, to be marked done.
class OfferwallRequest {
  public:
    void Completed() { completed_ = true; }
    bool completed() const { return completed_; }

  private:
    bool completed_ = false;
};

struct PlacementListener {
    std::function<void()> onRequestSuccess;
    std::function<void(const std::string& error)> onRequestFailure;
    std::function<void()> onContentReady;
    std::function<void()> onContentShow;
    std::function<void()> onContentDismiss;
    std::function<void()> onClick;
    std::function<void(OfferwallRequest& request, const std::string& productId)> onPurchaseRequest;
    std::function<void(OfferwallRequest& request, const std::string& itemId, int quantity)> onRewardRequest;
};

class Offerwall;

// One placement. Its events reach its listener only while the game holds the
// placement: a placement the game dropped (replaced) hears nothing more.
class OfferwallPlacement : public std::enable_shared_from_this<OfferwallPlacement> {
  public:
    OfferwallPlacement(Offerwall& service, std::string name, PlacementListener listener)
        : service_(service), name_(std::move(name)), listener_(std::move(listener)) {}
    const std::string& name() const { return name_; }
    void RequestContent();
    bool IsContentReady() const { return ready_; }
    void ShowContent();

  private:
    friend class Offerwall;
    Offerwall& service_;
    std::string name_;
    PlacementListener listener_;
    bool ready_ = false;
};

struct CurrencyHandlers {
    using Amount = std::function<void(const std::string& currencyName, int amount)>;
    using Failure = std::function<void(const std::string& error)>;
    Amount onBalance;
    Failure onBalanceFailure;
    Amount onSpent;  // the balance left
    Failure onSpendFailure;
    Amount onAwarded;
    Failure onAwardFailure;
    Amount onEarned;
};

// How the offerwall answers: connect, content requests, the player's visit
// (the offerwall closes after `visitSeconds`, the player having earned `earn`;
// "never": the player never closes it), balance and spend requests.
struct OfferwallScript {
    Answer connect = Answer::Succeed;
    Answer content = Answer::Succeed;
    Answer dismiss = Answer::Succeed;
    Answer balance = Answer::Succeed;
    Answer spend = Answer::Succeed;
    int earn = 0;
    double visitSeconds = 1.0;
    bool requests = false;  // the content asks for a purchase and a reward while shown
};

// Stand-in for the offerwall SDK. Answers come through the main-thread answer
// queue after the service's delay ("offerwall" in the platform settings:
// answer/delay/offline for the connection; "connect", "content", "dismiss",
// "balance", "spend" (each "succeed|fail|never"), "earn", "visit_seconds",
// "requests", and "start_balance"). The virtual-currency balance lives at the
// service: in <dataDir>/platform/offerwall.json (memory without a data
// directory). Every call is recorded (<dataDir>/platform/offerwall.jsonl).
// Main thread only.
class Offerwall {
  public:
    static constexpr const char* kService = "offerwall";
    static constexpr const char* kCurrencyName = "Gold";

    static Offerwall& Current();
    Offerwall();

    void SetConnectHandlers(std::function<void()> onSuccess, std::function<void()> onFailure);
    bool IsConnected() const { return connected_; }
    void Connect();

    std::shared_ptr<OfferwallPlacement> CreatePlacement(std::string_view name, PlacementListener listener);

    void SetCurrencyHandlers(CurrencyHandlers handlers) { currency_ = std::move(handlers); }
    void GetCurrencyBalance();
    void SpendCurrency(int amount);

    // ---- For tests and scripts ----------------------------------------------------
    OfferwallScript& script() { return script_; }
    int balance() const { return balance_; }
    void SetBalance(int balance);
    int shows() const { return shows_; }
    std::vector<nlohmann::ordered_json> Records() const { return recorder_.Entries(); }

  private:
    friend class OfferwallPlacement;
    void Post(std::function<void()> answer, double extra = 0.0);
    bool Offline() const;
    void SaveBalance() const;

    Recorder recorder_;
    OfferwallScript script_;
    std::filesystem::path balanceFile_;
    std::function<void()> onConnectSuccess_;
    std::function<void()> onConnectFailure_;
    CurrencyHandlers currency_;
    bool connected_ = false;
    bool connecting_ = false;
    int balance_ = 0;
    int shows_ = 0;
};

}  // namespace platform
