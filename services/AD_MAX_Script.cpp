/*
 * Runs both advert kinds through one set of methods, with Fields picking the members that belong
 * to the kind. ADMAX_Init reads the settings and starts the SDK, whose ready callback registers
 * the handlers and then starts the first loads. From there the handlers drive a cycle: EMPTY to
 * LOADING in AD_Load, COMPLETE in On_Loaded, and back to EMPTY when the advert closes, fails to
 * display or fails to load. AD_Show either shows at once or leaves a waiting flag that On_Loaded
 * picks up, while Show_Wait limits the wait. Replies to the caller from the handlers and the timer
 * pass through Answer.
 */
#include "services/AD_MAX_Script.h"

#include <algorithm>
#include <exception>

#include "core/Game_Settings.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "platform/adverts/AdMediation.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/StartupJournal.h"
#include "platform/event_attribution/EventAttribution.h"
#include "services/ATTRIBUTION_EVENT_Script.h"

namespace {

// Anything other than INTERSTITIAL counts as rewarded here and in the helpers below, so the public
// calls that take a kind reject other values first.
platform::AdFormat Format(AD_KIND kind) {
    return kind == AD_KIND::INTERSTITIAL ? platform::AdFormat::Interstitial : platform::AdFormat::Rewarded;
}

// These mirror the values of both load state enums, which lets one int comparison serve either
// kind. A change to the enums must be made here too.
constexpr int kEmpty = 0;
constexpr int kLoading = 1;
constexpr int kComplete = 2;

}  // namespace

// The pointers lead into this object's own members, so a write through them changes the real
// state. They must not be kept beyond the object's life, which is why each method fetches them
// afresh.
AD_MAX_Script::Kind_Fields AD_MAX_Script::Fields(AD_KIND kind) {
    if (kind == AD_KIND::INTERSTITIAL)
        return {&interstitialRetryAttempt, &Interstitial_Receive_Delegate, &InterstitialAdUnitId,
                &Interstitial_Show_Waiting, &Interstitial_Show_Serial};
    return {&rewardedRetryAttempt, &Reward_Receive_Delegate, &RewardedAdUnitId, &Reward_Show_Waiting,
            &Reward_Show_Serial};
}

int AD_MAX_Script::Load_State(AD_KIND kind) const {
    return kind == AD_KIND::INTERSTITIAL ? static_cast<int>(Interstitial_Load_State)
                                         : static_cast<int>(Reward_Load_State);
}

void AD_MAX_Script::Set_Load_State(AD_KIND kind, int state) {
    if (kind == AD_KIND::INTERSTITIAL)
        Interstitial_Load_State = static_cast<INTERSTITIAL_LOAD_STATE>(state);
    else
        Reward_Load_State = static_cast<REWARD_LOAD_STATE>(state);
}

bool AD_MAX_Script::Network_Connect_Check() const {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

// The delay doubles with each failure: attempt 1 gives 1 << 1 = 2 s, attempt 3 gives 8 s, and
// attempt 9 is clamped to 6 and gives 64 s. The clamp also keeps the shift count within the range
// an int allows.
float AD_MAX_Script::Retry_Delay(int attempt) {
    return static_cast<float>(1 << std::clamp(attempt, 0, Retry_Power_MAX));
}

void AD_MAX_Script::ADMAX_Init() {
    platform::StartupJournal::Append("AD_MAX_Script.ADMAX_Init");
    // AD_Load starts only from EMPTY, so both states are reset before the SDK can call back.
    Interstitial_Load_State = INTERSTITIAL_LOAD_STATE::EMPTY;
    Reward_Load_State = REWARD_LOAD_STATE::EMPTY;
    MaxSdkKey = Game_Settings::Text("max_sdk_key");
    InterstitialAdUnitId = Game_Settings::Text("max_interstitial_unit_id");
    RewardedAdUnitId = Game_Settings::Text("max_rewarded_unit_id");
    Mediation_Platform = Game_Settings::Text("max_mediation_platform");
    Attribution_Source = Game_Settings::Text("adjust_ad_revenue_source");
    platform::AdMediation& sdk = platform::AdMediation::Current();
    // The callback holds a handle instead of `this`, since initialisation may finish after this
    // object is gone.
    engine::Ref<AD_MAX_Script> self(this);
    sdk.SetSdkKey(MaxSdkKey);
    sdk.InitializeSdk([self] {
        if (AD_MAX_Script* ads = self.Get()) ads->On_Sdk_Initialized();
    });
}

void AD_MAX_Script::On_Sdk_Initialized() {
    engine::Log::Debug("MAX SDK Initialized");
    // Handlers go in before the first load of each kind, so that the load's outcome has somewhere
    // to arrive.
    Register_Handlers(AD_KIND::INTERSTITIAL);
    AD_Load(AD_KIND::INTERSTITIAL);
    Register_Handlers(AD_KIND::REWARD);
    AD_Load(AD_KIND::REWARD);
    ATTRIBUTION_EVENT_Script::i()->Attribution_Start(Game_Settings::Text("adjust_app_token"),
                                                     ATTRIBUTION_EVENT_Script::Environment_Setting());
}

void AD_MAX_Script::Register_Handlers(AD_KIND kind) {
    const bool inter = kind == AD_KIND::INTERSTITIAL;
    engine::Ref<AD_MAX_Script> self(this);
    // Every handler goes through the handle: the SDK outlives this object.
    auto with = [self](auto fn) {
        // The generic argument pack lets one wrapper fit handlers of different signatures: load,
        // failure, display and revenue. `fn` is copied into the handler because the local one ends
        // with this method.
        return [self, fn](const auto&... args) {
            if (AD_MAX_Script* ads = self.Get()) fn(*ads, args...);
        };
    };
    platform::AdHandlers h;
    h.loaded = with(
        [kind](AD_MAX_Script& ads, const std::string&, const platform::AdInfo&) { ads.On_Loaded(kind); });
    h.loadFailed =
        with([kind](AD_MAX_Script& ads, const std::string&, int code) { ads.On_Load_Failed(kind, code); });
    h.displayFailed = with([kind](AD_MAX_Script& ads, const std::string&, int code, const platform::AdInfo&) {
        ads.On_Display_Failed(kind, code);
    });
    h.hidden = with(
        [kind](AD_MAX_Script& ads, const std::string&, const platform::AdInfo&) { ads.On_Hidden(kind); });
    // Only rewarded adverts get these three handlers, so an interstitial never answers REWORD; its
    // caller hears just the final result.
    if (!inter) {
        h.displayed = [](const std::string&, const platform::AdInfo&) {
            engine::Log::Debug("Rewarded ad displayed");
        };
        h.clicked = [](const std::string&, const platform::AdInfo&) {
            engine::Log::Debug("Rewarded ad clicked");
        };
        h.rewardReceived = with([kind](AD_MAX_Script& ads, const std::string&, const platform::AdInfo&) {
            engine::Log::Debug("Rewarded ad received reward");
            // REWORD leaves the receiver in place, because On_Hidden still has to deliver END when
            // the advert closes.
            ads.Answer(kind, AD_RECEIVE_RESULT::REWORD);
        });
    }
    // Two revenue handlers, as the SDK is given them: the attribution report and
    // the analytics report.
    h.revenuePaid.push_back(with([kind](AD_MAX_Script& ads, const std::string&,
                                        const platform::AdInfo& info) { ads.On_Revenue_Paid(kind, info); }));
    h.revenuePaid.push_back(with([](AD_MAX_Script& ads, const std::string&, const platform::AdInfo& info) {
        ads.Analytics_Report(info);
    }));
    platform::AdMediation::Current().SetHandlers(Format(kind), std::move(h));
}

void AD_MAX_Script::AD_Load(AD_KIND kind) {
    Kind_Fields f = Fields(kind);
    // This guard makes repeated calls harmless: a delayed retry that wakes while another load is
    // running, or after one has succeeded, does nothing.
    if (Load_State(kind) != kEmpty) return;
    // Marked before the SDK is called, so a result reported from inside Load is not overwritten by
    // LOADING afterwards.
    Set_Load_State(kind, kLoading);
    engine::Log::Debug(kind == AD_KIND::INTERSTITIAL ? "전면광고 로드중" : "보상광고 로드중");
    platform::AdMediation::Current().Load(Format(kind), *f.Unit_Id);
}

bool AD_MAX_Script::AD_IsLoad_Check(AD_KIND kind) const {
    if (kind != AD_KIND::INTERSTITIAL && kind != AD_KIND::REWARD) return false;
    return Network_Connect_Check() && Load_State(kind) == kComplete;
}

void AD_MAX_Script::AD_Show(AD_KIND kind, const engine::Object* owner, AD_ReceiveDelegate callback) {
    if (kind != AD_KIND::INTERSTITIAL && kind != AD_KIND::REWARD) return;
    if (!Network_Connect_Check()) {
        if (callback) callback(AD_RECEIVE_RESULT::ERROR);
        return;
    }
    Kind_Fields f = Fields(kind);
    // The receiver is stored before the SDK is asked to show, so an answer arising during the show
    // already finds its caller.
    f.Receiver->Set(owner, std::move(callback));
    platform::AdMediation& sdk = platform::AdMediation::Current();
    // The SDK is asked directly because Load_State only records the last report and can still say
    // COMPLETE for an advert that has expired.
    if (sdk.IsReady(Format(kind), *f.Unit_Id)) {
        Show_Now(kind);
        return;
    }
    // Not showable now: loaded but expired at the SDK, still loading, or empty.
    // A load runs (unless one already does) and the advert shows when it
    // arrives; a caller never waits longer than Show_Wait_MAX.
    if (Load_State(kind) == kComplete) Set_Load_State(kind, kEmpty);
    AD_Load(kind);
    *f.Show_Waiting = true;
    // The new serial belongs to this request alone. If the count was 4, this timer carries 5, and
    // an older timer holding 4 will no longer match.
    StartCoroutine(Show_Wait(kind, ++*f.Show_Serial));
}

void AD_MAX_Script::Show_Now(AD_KIND kind) {
    Kind_Fields f = Fields(kind);
    *f.Show_Waiting = false;
    // Moving the serial on retires the timer of the request being shown, even if a later request
    // sets the waiting flag again before that timer wakes.
    ++*f.Show_Serial;
    platform::AdMediation::Current().Show(Format(kind), *f.Unit_Id);
}

engine::Routine AD_MAX_Script::Show_Wait(AD_KIND kind, int serial) {
    co_await engine::WaitForSecondsRealtime{Show_Wait_MAX};
    Kind_Fields f = Fields(kind);
    // Both tests are needed: the flag tells whether anyone still waits, the serial whether it is
    // this request. Say a request at 0 s has serial 1, its show at 3 s makes it 2, and a new
    // request at 5 s makes it 3. The first timer wakes at 10 s, finds the flag set but 3 instead
    // of 1, and leaves; the second may still answer at 15 s.
    if (!*f.Show_Waiting || *f.Show_Serial != serial) co_return;
    *f.Show_Waiting = false;
    engine::Log::Debug(kind == AD_KIND::INTERSTITIAL ? "Interstitial not ready in time"
                                                     : "Rewarded ad not ready in time");
    Answer(kind, AD_RECEIVE_RESULT::END);
}

void AD_MAX_Script::Answer(AD_KIND kind, AD_RECEIVE_RESULT result) {
    Kind_Fields f = Fields(kind);
    const bool final = result != AD_RECEIVE_RESULT::REWORD;
    // Cleared before the receiver is called, so a callback that asks for another advert at once
    // does not have its new waiting flag wiped.
    if (final) *f.Show_Waiting = false;
    f.Receiver->Answer(result, final);
}

void AD_MAX_Script::On_Loaded(AD_KIND kind) {
    Kind_Fields f = Fields(kind);
    engine::Log::Debug(kind == AD_KIND::INTERSTITIAL ? "Interstitial loaded" : "Rewarded ad loaded");
    Set_Load_State(kind, kComplete);
    *f.Retry_Attempt = 0;
    // A load shows by itself only for a request still waiting with a live receiver. Otherwise the
    // advert stays loaded for the next AD_Show.
    if (*f.Show_Waiting && f.Receiver->Live() &&
        platform::AdMediation::Current().IsReady(Format(kind), *f.Unit_Id))
        Show_Now(kind);
}

void AD_MAX_Script::On_Load_Failed(AD_KIND kind, int errorCode) {
    Kind_Fields f = Fields(kind);
    // Counted before the delay is worked out, so the first failure waits 2 s rather than 1 s. A
    // successful load sets the count back to 0.
    ++*f.Retry_Attempt;
    const float delay = Retry_Delay(*f.Retry_Attempt);
    const std::string prefix = kind == AD_KIND::INTERSTITIAL ? "Interstitial failed to load with error code: "
                                                             : "Rewarded ad failed to load with error code: ";
    const std::string seconds = std::to_string(static_cast<int>(delay));
    if (kind == AD_KIND::REWARD)
        engine::Log::Debug(prefix + std::to_string(errorCode) + "\nRetrying in " + seconds + "s...");
    // A waiting caller gets END on the first failed load instead of waiting through the retries.
    // The state is still LOADING here, so an AD_Load made from inside the answer starts nothing.
    Answer(kind, AD_RECEIVE_RESULT::END);
    // Without this step the delayed retry would be turned away by the guard in AD_Load.
    Set_Load_State(kind, kEmpty);
    if (kind == AD_KIND::INTERSTITIAL)
        engine::Log::Debug(prefix + std::to_string(errorCode) + "\nRetrying in " + seconds + "s...");
    StartCoroutine(Retry_Load(kind, delay));
}

engine::Routine AD_MAX_Script::Retry_Load(AD_KIND kind, float delay) {
    // Real time: a paused game (time scale 0) still gets its adverts.
    co_await engine::WaitForSecondsRealtime{delay};
    AD_Load(kind);
}

void AD_MAX_Script::On_Display_Failed(AD_KIND kind, int errorCode) {
    engine::Log::Debug(std::string(kind == AD_KIND::INTERSTITIAL
                                       ? "Interstitial failed to display with error code: "
                                       : "Rewarded ad failed to display with error code: ") +
                       std::to_string(errorCode));
    Answer(kind, AD_RECEIVE_RESULT::END);
    Set_Load_State(kind, kEmpty);
    // Loads again immediately, without the growing delay, since it was the display that failed and
    // not the load.
    AD_Load(kind);
}

void AD_MAX_Script::On_Hidden(AD_KIND kind) {
    engine::Log::Debug(kind == AD_KIND::INTERSTITIAL ? "Interstitial dismissed" : "Rewarded ad dismissed");
    Answer(kind, AD_RECEIVE_RESULT::END);
    Set_Load_State(kind, kEmpty);
    // The closed advert is used up, so its replacement starts loading now to be ready for the next
    // request.
    AD_Load(kind);
}

void AD_MAX_Script::On_Revenue_Paid(AD_KIND kind, const platform::AdInfo& info) {
    engine::Log::Debug(kind == AD_KIND::INTERSTITIAL ? "Interstitial revenue paid"
                                                     : "Rewarded ad revenue paid");
    platform::AdRevenueRecord record;
    // The attribution report names its source from its own setting, while Analytics_Report sends
    // Mediation_Platform; the two texts are configured separately.
    record.source = Attribution_Source;
    record.revenue = info.revenue;
    record.currency = "USD";
    record.network = info.networkName;
    record.adUnit = info.adUnitId;
    record.placement = info.placement;
    ATTRIBUTION_EVENT_Script::i()->Attribution_Ad_Revenue(record);
}

// Straight to the analytics SDK, without the analytics wrapper's tests, but
// guarded: this runs inside the advert SDK's callback, and the analytics SDK
// throws when it cannot take the event (offline, never started).
void AD_MAX_Script::Analytics_Report(const platform::AdInfo& info) {
    try {
        platform::Analytics::Current().LogEvent("ad_impression", {{"ad_platform", Mediation_Platform},
                                                                  {"ad_source", info.networkName},
                                                                  {"ad_unit_name", info.adUnitId},
                                                                  {"ad_format", info.format},
                                                                  {"value", info.revenue},
                                                                  {"currency", std::string("USD")}});
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("ad_impression not sent: ") + e.what());
    } catch (...) {
        // Catches anything thrown that is not a std::exception, so that it cannot escape into the
        // SDK's callback either.
        engine::Log::Warning("ad_impression not sent");
    }
}

void AD_MAX_Script::Button_Adding(engine::Button* control) {
    if (!control) return;
    // Handles of destroyed buttons are dropped first, so the list does not grow as screens come
    // and go. The remaining ones are then compared by pointer to avoid a second listener, which
    // would open the debugger twice per press.
    std::erase_if(Debugger_Buttons, [](const engine::Ref<engine::Button>& b) { return !b.Get(); });
    for (const auto& b : Debugger_Buttons)
        if (b.Get() == control) return;
    Debugger_Buttons.emplace_back(control);
    control->onClick.AddListener([] { platform::AdMediation::Current().ShowMediationDebugger(); });
}
