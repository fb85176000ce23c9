/*
 * Carries an offerwall request through a small state machine and pays out what the player earned.
 * Tapjoy_Show stores the receiver and sets CONNECT_START; Update then moves on by at most one
 * state per call through connecting, fetching and showing. From there the service's events drive
 * it: closing the content asks for the balance, the balance is spent at once, and the spent event
 * ends the request. TapJoy_Reword carries the amount from the balance event to the spent event.
 * Tapjoy_Init has to run first, because Update does nothing until Operation_Check is set.
 */
#include "services/Tapjoy_Script.h"

#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "platform/core/StartupJournal.h"
#include "platform/offerwall/Offerwall.h"

namespace {
constexpr const char* kTag = "[탭조이] ";
}

bool Tapjoy_Script::Network_Connect_Check() const {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

void Tapjoy_Script::Log(const std::string& line) const {
    if (Debug_Check) engine::Log::Debug(kTag + line);
}

void Tapjoy_Script::Tapjoy_Init(bool debug) {
    platform::StartupJournal::Append("Tapjoy_Script.Tapjoy_Init");
    Debug_Check = debug;
    Log("초기화");
    platform::Offerwall& sdk = platform::Offerwall::Current();
    // Each handler built by `with` looks the object up through this Ref at the moment it fires, so
    // an event that comes after the object is gone does nothing.
    engine::Ref<Tapjoy_Script> self(this);
    auto with = [self](auto fn) {
        return [self, fn](const auto&... args) {
            if (Tapjoy_Script* t = self.Get()) fn(*t, args...);
        };
    };
    // The second handler stays empty: a connection that never comes about is caught by the time
    // limit in CONNECT_2.
    sdk.SetConnectHandlers(with([](Tapjoy_Script& t) { t.On_Connect_Success(); }), nullptr);
    platform::CurrencyHandlers h;
    h.onAwarded = with([](Tapjoy_Script& t, const std::string& name, int amount) {
        t.Log("HandleAwardCurrencyResponse : " + name + " : " + std::to_string(amount));
    });
    h.onAwardFailure = with([](Tapjoy_Script& t, const std::string& error) {
        t.Log(": HandleAwardCurrencyResponseFailure : error = " + error);
        t.Answer(TAPJOY_RECEIVE_RESULT::ERROR);
    });
    h.onSpent = with([](Tapjoy_Script& t, const std::string&, int) { t.On_Currency_Spent(); });
    h.onSpendFailure = with([](Tapjoy_Script& t, const std::string& error) {
        t.Log(": HandleSpendCurrencyResponseFailure : error = " + error);
        t.Answer(TAPJOY_RECEIVE_RESULT::ERROR);
    });
    h.onBalance = with([](Tapjoy_Script& t, const std::string& name, int balance) {
        t.Log("HandleGetCurrencyBalanceResponse : " + name + " : " + std::to_string(balance));
        // Stored before the spend call, because On_Currency_Spent takes the amount from this field
        // and ignores the one the event brings.
        t.TapJoy_Reword = balance;
        platform::Offerwall::Current().SpendCurrency(balance);
    });
    h.onBalanceFailure = with([](Tapjoy_Script& t, const std::string& error) {
        t.Log(": HandleGetCurrencyBalanceResponseFailure : error = " + error);
        t.Answer(TAPJOY_RECEIVE_RESULT::ERROR);
    });
    h.onEarned = with([](Tapjoy_Script& t, const std::string& name, int amount) {
        t.Log("HandleEarnedCurrency : " + name + " : " + std::to_string(amount));
    });
    sdk.SetCurrencyHandlers(std::move(h));
    // Tapjoy_Show turns requests down while there is no placement, so one is made before any
    // connection exists; On_Connect_Success replaces it later.
    Placement_Create();
    TapJoy_Reword = 0;
    Tapjoy_State = TAPJOY_STATE::IDLE;
    Tapjoy_Connect_Time = 0;
    Operation_Check = true;
}

void Tapjoy_Script::Placement_Create() {
    engine::Ref<Tapjoy_Script> self(this);
    auto with = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (Tapjoy_Script* t = self.Get()) fn(*t, args...);
        };
    };
    platform::PlacementListener l;
    l.onRequestSuccess = with([](Tapjoy_Script& t) { t.Log("HandlePlacementRequestSuccess"); });
    l.onRequestFailure = with([](Tapjoy_Script& t, const std::string& error) {
        t.Log(": HandlePlacementRequestFailure 실패 : " + t.Tapjoy_Placement_Name + " : " + error);
        t.Answer(TAPJOY_RECEIVE_RESULT::ERROR);
    });
    l.onContentReady = with([](Tapjoy_Script& t) { t.Log("HandlePlacementContentReady"); });
    l.onContentShow = with([](Tapjoy_Script& t) { t.Log("HandlePlacementContentShow"); });
    l.onContentDismiss = with([](Tapjoy_Script& t) {
        t.Log("HandlePlacementContentDismiss");
        // Update has normally left CONNECT_2 by now, so neither the time limit nor its offline
        // check cuts the payout short.
        platform::Offerwall::Current().GetCurrencyBalance();
    });
    l.onClick = with([](Tapjoy_Script& t) { t.Log("HandlePlacementClick"); });
    // These two requests are completed whether or not the object still exists, so they do without
    // `with`. Nothing is granted here; the reward comes from the balance alone.
    l.onPurchaseRequest = [](platform::OfferwallRequest& request, const std::string&) {
        request.Completed();
    };
    l.onRewardRequest = [](platform::OfferwallRequest& request, const std::string&, int) {
        request.Completed();
    };
    // The old placement goes with its handlers: it hears nothing more.
    TapJoy_Placement = platform::Offerwall::Current().CreatePlacement(Tapjoy_Placement_Name, std::move(l));
}

void Tapjoy_Script::On_Connect_Success() {
    engine::Log::Debug("Connect Success");
    Placement_Create();
}

void Tapjoy_Script::Tapjoy_Show(const engine::Object* owner, TAPJOY_ReceiveDelegate callback) {
    if (Network_Connect_Check() && TapJoy_Placement) {
        Callback_Reward_Receive_Delegate.Set(owner, std::move(callback));
        Tapjoy_State = TAPJOY_STATE::CONNECT_START;
        return;
    }
    if (Network_Connect_Check()) Log("에러 : offerwallPlacement == null ");
    // A refused request is answered directly and never stored, so a receiver already waiting keeps
    // its place.
    if (callback) callback(TAPJOY_RECEIVE_RESULT::ERROR);
}

void Tapjoy_Script::Answer(TAPJOY_RECEIVE_RESULT result) {
    // A request answers once: after an error the offerwall no longer opens for it.
    if (result == TAPJOY_RECEIVE_RESULT::ERROR && Tapjoy_State != TAPJOY_STATE::IDLE)
        Tapjoy_State = TAPJOY_STATE::CONNECT_END;
    // The state is settled before the callback runs, so a callback that asks again through
    // Tapjoy_Show keeps its new CONNECT_START.
    Callback_Reward_Receive_Delegate.Answer(result, true);
}

// Spent at the service: the amount is the caller's to grant, or the hub's when
// no caller can take it any more.
void Tapjoy_Script::On_Currency_Spent() {
    // A balance of 0 answers END. A balance of 30 answers REWORD when the receiver is live and
    // leaves the granting to it; with no live receiver, the 30 gold is added below.
    if (TapJoy_Reword <= 0) {
        Answer(TAPJOY_RECEIVE_RESULT::END);
        return;
    }
    if (Callback_Reward_Receive_Delegate.Live()) {
        Answer(TAPJOY_RECEIVE_RESULT::REWORD);
        return;
    }
    Callback_Reward_Receive_Delegate.Clear();
    Link_Script* hub = Link_Script::i();
    hub->User_Gold_Plus(TapJoy_Reword);
    // Saved at once: the service has already taken the amount off its balance, so gold kept only
    // in memory could not be collected again.
    hub->Player_Data_Save();
    engine::Log::Debug(kTag + std::string("화면 없이 지급 : ") + std::to_string(TapJoy_Reword));
}

void Tapjoy_Script::Update() {
    if (!Operation_Check) return;
    // CONNECT_END does not count as waiting: once the content has been shown, going offline leaves
    // the receiver stored for the payout events.
    const bool connecting = Tapjoy_State != TAPJOY_STATE::IDLE && Tapjoy_State != TAPJOY_STATE::CONNECT_END;
    if (!Network_Connect_Check()) {
        // Nobody waits behind a busy indicator while the device is offline.
        if (connecting) {
            Log("에러 : 네트워크 끊김");
            Answer(TAPJOY_RECEIVE_RESULT::ERROR);
            // Answer leaves CONNECT_END, and the switch that would turn it into IDLE is not
            // reached while offline.
            Tapjoy_State = TAPJOY_STATE::IDLE;
        }
        return;
    }
    platform::Offerwall& sdk = platform::Offerwall::Current();
    switch (Tapjoy_State) {
        case TAPJOY_STATE::CONNECT_START:
            Log("접속 시작");
            TapJoy_Reword = 0;
            Tapjoy_State = TAPJOY_STATE::CONNECT_1;
            break;
        case TAPJOY_STATE::CONNECT_1:
            // Content that is already ready needs no request; the next call shows it.
            if (!sdk.IsConnected())
                sdk.Connect();
            else if (TapJoy_Placement && !TapJoy_Placement->IsContentReady())
                TapJoy_Placement->RequestContent();
            // In the editor the clock starts at 8 of the 10 seconds, so a request there gives up
            // after 2 seconds; elsewhere it has the full 10.
            Tapjoy_Connect_Time =
                DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR ? Editor_Connect_Time_Start : 0;
            Tapjoy_State = TAPJOY_STATE::CONNECT_2;
            break;
        case TAPJOY_STATE::CONNECT_2:
            // Real time: the social SDK's screen may stop game time.
            Tapjoy_Connect_Time += engine::Time::unscaledDeltaTime();
            // Checked before readiness, so content that becomes ready in the very call that
            // reaches the limit is not shown.
            if (Tapjoy_Connect_Time >= Connect_Time_MAX) {
                Tapjoy_Connect_Time = 0;
                Answer(TAPJOY_RECEIVE_RESULT::ERROR);
                break;
            }
            if (sdk.IsConnected() && TapJoy_Placement && TapJoy_Placement->IsContentReady()) {
                TapJoy_Placement->ShowContent();
                Tapjoy_State = TAPJOY_STATE::CONNECT_END;
            }
            break;
        case TAPJOY_STATE::CONNECT_END:
            Tapjoy_State = TAPJOY_STATE::IDLE;
            break;
        case TAPJOY_STATE::IDLE:
            break;
    }
}
