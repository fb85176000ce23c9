/*
 * Plays an offerwall with a virtual currency: requests are recorded, judged against the script and
 * answered later through the queue. The usual path is Connect, then a placement's RequestContent,
 * then ShowContent, whose visit may raise the balance. Placements work directly on the service's
 * script, record and balance, so the service has to outlive them. Whether a request succeeds is
 * settled when it is made, while the reported balance is looked up when the answer arrives.
 */
#include "platform/offerwall/Offerwall.h"

#include <fstream>
#include <sstream>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "platform/core/AnswerQueue.h"

namespace platform {

namespace fs = std::filesystem;

Offerwall& Offerwall::Current() {
    return engine::Runtime::Current().Service<Offerwall>();
}

Offerwall::Offerwall() : recorder_(kService) {
    PlatformSettings& settings = PlatformSettings::Current();
    const nlohmann::json s = settings.Section(kService);
    // The service's general answer is the default for the connection; a "connect" key read below
    // overrides it.
    script_.connect = settings.Script(kService).answer;
    // A missing key keeps the value already in place, and so does a wrong one, which also logs a
    // warning.
    auto answer = [&](const char* key, Answer& into) {
        auto it = s.find(key);
        if (it == s.end()) return;
        std::optional<Answer> a;
        if (it->is_string()) a = PlatformSettings::ParseAnswer(it->get_ref<const std::string&>());
        if (a)
            into = *a;
        else
            engine::Log::Warning(std::string("platform settings: \"offerwall.") + key +
                                 "\" must be one of \"succeed\", \"fail\", \"slow\", \"never\"");
    };
    answer("connect", script_.connect);
    answer("content", script_.content);
    answer("dismiss", script_.dismiss);
    answer("balance", script_.balance);
    answer("spend", script_.spend);
    if (auto it = s.find("earn"); it != s.end() && it->is_number_integer()) script_.earn = it->get<int>();
    if (auto it = s.find("visit_seconds"); it != s.end() && it->is_number())
        script_.visitSeconds = it->get<double>();
    if (auto it = s.find("requests"); it != s.end() && it->is_boolean()) script_.requests = it->get<bool>();

    const fs::path& dir = engine::Runtime::Current().dataDir();
    if (!dir.empty()) balanceFile_ = dir / "platform" / "offerwall.json";
    std::error_code ec;
    // A saved balance wins over "start_balance". The file's mere existence decides that: when it
    // holds no whole-number balance, the balance stays 0 and "start_balance" is not consulted.
    // Parsing without exceptions turns broken text into a value that is no object, which ends in
    // the same warning.
    if (!balanceFile_.empty() && fs::exists(balanceFile_, ec)) {
        std::ifstream in(balanceFile_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_object() && doc.value("balance", nlohmann::json()).is_number_integer())
            balance_ = doc["balance"].get<int>();
        else
            engine::Log::Warning("offerwall: " + balanceFile_.string() + " holds no balance; starting at 0");
    } else if (auto it = s.find("start_balance"); it != s.end() && it->is_number_integer()) {
        // Not written to the file here, so each launch starts from this value again until a first
        // change of the balance is saved.
        balance_ = it->get<int>();
    }
}

bool Offerwall::Offline() const {
    return PlatformSettings::Current().Script(kService).offline ||
           engine::Device::internetReachability() == engine::NetworkReachability::NotReachable;
}

void Offerwall::Post(std::function<void()> answer, double extra) {
    AnswerQueue::Current().PostAfter(PlatformSettings::Current().Script(kService).AnswerDelay() + extra,
                                     std::move(answer));
}

void Offerwall::SaveBalance() const {
    if (balanceFile_.empty()) return;
    std::error_code ec;
    // Errors go into `ec` instead of being thrown; if the folder is still missing, the stream
    // fails to open and the check after the write logs it.
    fs::create_directories(balanceFile_.parent_path(), ec);
    std::ofstream out(balanceFile_, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"balance", balance_}}.dump() << '\n';
    if (!out) engine::Log::Warning("offerwall: cannot write " + balanceFile_.string());
}

void Offerwall::SetBalance(int balance) {
    balance_ = balance;
    SaveBalance();
}

void Offerwall::SetConnectHandlers(std::function<void()> onSuccess, std::function<void()> onFailure) {
    onConnectSuccess_ = std::move(onSuccess);
    onConnectFailure_ = std::move(onFailure);
}

void Offerwall::Connect() {
    recorder_.Record({{"call", "Connect"}, {"answer", PlatformSettings::AnswerName(script_.connect)}});
    // A call made while connecting or connected is recorded but gets no handler call of its own.
    // After a failure both flags are false before the handler runs, so the game may call Connect
    // again from there.
    if (connecting_ || connected_ || script_.connect == Answer::Never) return;
    connecting_ = true;
    const bool ok = script_.connect != Answer::Fail && !Offline();
    Post([this, ok] {
        connecting_ = false;
        connected_ = ok;
        auto& handler = ok ? onConnectSuccess_ : onConnectFailure_;
        if (handler) handler();
    });
}

std::shared_ptr<OfferwallPlacement> Offerwall::CreatePlacement(std::string_view name,
                                                               PlacementListener listener) {
    recorder_.Record({{"call", "CreatePlacement"}, {"name", name}});
    // Shared ownership is required: answers hold the placement through weak_from_this, which is
    // empty for an object no shared_ptr owns, and its listener would then hear nothing.
    return std::make_shared<OfferwallPlacement>(*this, std::string(name), std::move(listener));
}

void OfferwallPlacement::RequestContent() {
    Offerwall& s = service_;
    s.recorder_.Record({{"call", "RequestContent"},
                        {"placement", name_},
                        {"answer", PlatformSettings::AnswerName(s.script_.content)}});
    if (s.script_.content == Answer::Never) return;
    // Without a finished Connect the request fails, even if the connection comes up before the
    // answer arrives.
    const bool ok = s.connected_ && !s.Offline() && s.script_.content != Answer::Fail;
    std::weak_ptr<OfferwallPlacement> self = weak_from_this();
    s.Post([self, ok] {
        auto p = self.lock();
        if (!p) return;
        if (!ok) {
            if (p->listener_.onRequestFailure) p->listener_.onRequestFailure("no content");
            return;
        }
        // `ready_` turns true between the two events: in onRequestSuccess the content is not ready
        // yet, while from onContentReady the listener may call ShowContent right away.
        if (p->listener_.onRequestSuccess) p->listener_.onRequestSuccess();
        p->ready_ = true;
        if (p->listener_.onContentReady) p->listener_.onContentReady();
    });
}

void OfferwallPlacement::ShowContent() {
    Offerwall& s = service_;
    s.recorder_.Record({{"call", "ShowContent"}, {"placement", name_}, {"ready", ready_}});
    if (!ready_) return;
    // Each show uses up the readiness, so another ShowContent does nothing until a further request
    // has succeeded.
    ready_ = false;
    ++s.shows_;
    std::weak_ptr<OfferwallPlacement> self = weak_from_this();
    s.Post([self, &s] {
        auto p = self.lock();
        if (!p) return;
        if (p->listener_.onContentShow) p->listener_.onContentShow();
        if (s.script_.requests) {
            // Both requests live only inside this answer and their flags are read right after the
            // listener calls, so a listener has to call Completed before it returns.
            OfferwallRequest purchase, reward;
            if (p->listener_.onPurchaseRequest) p->listener_.onPurchaseRequest(purchase, "offer_product");
            if (p->listener_.onRewardRequest) p->listener_.onRewardRequest(reward, "offer_item", 1);
            s.recorder_.Record({{"event", "Requests"},
                                {"purchase_completed", purchase.completed()},
                                {"reward_completed", reward.completed()}});
        }
    });
    if (s.script_.dismiss == Answer::Never) return;
    // Posted at the same time as the show event but due later by the visit: with visitSeconds 1.0,
    // one second after it.
    s.Post(
        [self, &s] {
            // The earning is credited even if the game has dropped the placement; only the dismiss
            // event needs it alive. The balance is saved before onEarned runs, so the handler sees
            // the new total.
            auto p = self.lock();
            const int earned = s.script_.earn;
            if (earned > 0) {
                s.balance_ += earned;
                s.SaveBalance();
                s.recorder_.Record({{"event", "Earned"}, {"amount", earned}, {"balance", s.balance_}});
                if (s.currency_.onEarned) s.currency_.onEarned(Offerwall::kCurrencyName, earned);
            }
            if (p && p->listener_.onContentDismiss) p->listener_.onContentDismiss();
        },
        s.script_.visitSeconds);
}

void Offerwall::GetCurrencyBalance() {
    recorder_.Record(
        {{"call", "GetCurrencyBalance"}, {"answer", PlatformSettings::AnswerName(script_.balance)}});
    if (script_.balance == Answer::Never) return;
    const bool ok = script_.balance != Answer::Fail && !Offline();
    Post([this, ok] {
        if (ok) {
            // Read at delivery, so a spend or an earning made since the request is already
            // included.
            if (currency_.onBalance) currency_.onBalance(kCurrencyName, balance_);
        } else if (currency_.onBalanceFailure) {
            currency_.onBalanceFailure("balance unavailable");
        }
    });
}

void Offerwall::SpendCurrency(int amount) {
    recorder_.Record({{"call", "SpendCurrency"},
                      {"amount", amount},
                      {"answer", PlatformSettings::AnswerName(script_.spend)}});
    if (script_.spend == Answer::Never) return;
    // Zero is a valid amount. A negative one is refused, since subtracting it would raise the
    // balance.
    const bool ok = script_.spend != Answer::Fail && !Offline() && amount >= 0 && amount <= balance_;
    if (ok) {
        // Taken off before the answer is posted, so two quick requests cannot spend the same
        // currency: from 100, spending 70 leaves 30, and another 70 straight after fails.
        balance_ -= amount;
        SaveBalance();
    }
    Post([this, ok] {
        if (ok) {
            // Reports the balance at delivery, not the one right after this spend: from 100,
            // spending 70 and then 20 before either answer arrives makes both report 10.
            if (currency_.onSpent) currency_.onSpent(kCurrencyName, balance_);
        } else if (currency_.onSpendFailure) {
            currency_.onSpendFailure("cannot spend");
        }
    });
}

}  // namespace platform
