/*
 * Plays an advert SDK from a script: each format has a slot with its scripted answers, the game's
 * handlers and the state of its loaded advert. Load and Show decide the outcome when called,
 * record it, and post a callback that runs the handlers later. InitializeSdk must have been
 * answered before Load is called, or the load fails; a successful load makes one unit ready, and
 * Show uses that up. The format scripts are parsed once in the constructor, while the service's
 * delay and offline flag are read again on each use.
 */
#include "platform/adverts/AdMediation.h"

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "platform/core/AnswerQueue.h"
#include "platform/core/Masking.h"

namespace platform {

namespace {

// One format's object of the service section; bad values warn and keep their default.
AdFormatScript ParseFormat(const nlohmann::json& section, const char* name) {
    AdFormatScript script;
    auto it = section.find(name);
    if (it == section.end()) return script;
    if (!it->is_object()) {
        engine::Log::Warning(std::string("platform settings: \"adverts.") + name + "\" must be an object");
        return script;
    }
    const nlohmann::json& f = *it;
    auto warn = [&](const char* key, const char* what) {
        engine::Log::Warning(std::string("platform settings: \"adverts.") + name + "." + key + "\" must be " +
                             what);
    };
    // Returns whether the value was understood, so the load list can drop a bad entry. A value
    // that is not a string leaves the optional empty and gets the same warning as an unknown word.
    auto answer = [&](const nlohmann::json& value, Answer& into, const char* key) {
        std::optional<Answer> a;
        if (value.is_string()) a = PlatformSettings::ParseAnswer(value.get_ref<const std::string&>());
        if (a)
            into = *a;
        else
            warn(key, "one of \"succeed\", \"fail\", \"slow\", \"never\"");
        return a.has_value();
    };
    if (auto l = f.find("load"); l != f.end()) {
        // A single answer is wrapped into a list of one, so both spellings share the loop. Bad
        // entries are skipped, not replaced: "fail", "x", "slow" becomes fail, slow. If none
        // remain, loads stays empty and each load succeeds.
        for (const nlohmann::json& v : l->is_array() ? *l : nlohmann::json::array({*l})) {
            Answer a = Answer::Succeed;
            if (answer(v, a, "load")) script.loads.push_back(a);
        }
    }
    if (auto s = f.find("show"); s != f.end()) answer(*s, script.show, "show");
    auto flag = [&](const char* key, bool& into) {
        if (auto v = f.find(key); v != f.end()) {
            if (v->is_boolean())
                into = v->get<bool>();
            else
                warn(key, "true or false");
        }
    };
    flag("reward", script.reward);
    flag("click", script.click);
    if (auto v = f.find("revenue"); v != f.end()) {
        if (v->is_number())
            script.revenue = v->get<double>();
        else
            warn("revenue", "a number");
    }
    auto text = [&](const char* key, std::string& into) {
        if (auto v = f.find(key); v != f.end()) {
            if (v->is_string())
                into = v->get<std::string>();
            else
                warn(key, "a text");
        }
    };
    text("network", script.network);
    text("placement", script.placement);
    if (auto v = f.find("error_code"); v != f.end()) {
        // A number with a fraction part, even 204.0, is refused here, whereas revenue takes whole
        // numbers too.
        if (v->is_number_integer())
            script.errorCode = v->get<int>();
        else
            warn("error_code", "a whole number");
    }
    return script;
}

}  // namespace

const char* AdMediation::FormatName(AdFormat format) {
    return format == AdFormat::Interstitial ? "interstitial" : "rewarded";
}

AdMediation& AdMediation::Current() {
    return engine::Runtime::Current().Service<AdMediation>();
}

AdMediation::AdMediation() : recorder_(kService) {
    const nlohmann::json section = PlatformSettings::Current().Section(kService);
    interstitial_.script = ParseFormat(section, "interstitial");
    rewarded_.script = ParseFormat(section, "rewarded");
}

void AdMediation::Post(std::function<void()> answer) {
    AnswerQueue::Current().PostAfter(PlatformSettings::Current().Script(kService).AnswerDelay(),
                                     std::move(answer));
}

void AdMediation::SetSdkKey(std::string_view key) {
    recorder_.Record({{"call", "SetSdkKey"}, {"key", MaskSecret(key)}});
}

void AdMediation::InitializeSdk(std::function<void()> onInitialized) {
    ServiceScript script = PlatformSettings::Current().Script(kService);
    recorder_.Record({{"call", "InitializeSdk"}, {"answer", PlatformSettings::AnswerName(script.answer)}});
    // Without an answer initialized_ stays false, so later loads fail with kNetworkError.
    if (script.answer == Answer::Never || script.answer == Answer::Fail) return;
    Post([this, done = std::move(onInitialized)] {
        // Set before the callback runs, so that a Load started inside it already counts as
        // initialised.
        initialized_ = true;
        if (done) done();
    });
}

// Replaces the format's whole set. Answers already posted look their handlers up when they run, so
// they reach the new set.
void AdMediation::SetHandlers(AdFormat format, AdHandlers handlers) {
    slot(format).handlers = std::move(handlers);
}

AdInfo AdMediation::Info(AdFormat format, const std::string& adUnitId, std::string_view placement) const {
    const AdFormatScript& s = slot(format).script;
    AdInfo info;
    info.adUnitId = adUnitId;
    info.networkName = s.network;
    // A placement given by the caller wins; an empty one falls back to the script's.
    info.placement = placement.empty() ? s.placement : std::string(placement);
    info.format = format == AdFormat::Interstitial ? "INTER" : "REWARDED";
    info.revenue = s.revenue;
    return info;
}

void AdMediation::Load(AdFormat format, const std::string& adUnitId) {
    Slot& s = slot(format);
    ++s.loads;
    Answer answer = Answer::Succeed;
    if (!s.script.loads.empty()) {
        // The index stops at the last entry: with fail, succeed the first load fails, the second
        // succeeds, and the third takes min(2, 1) = 1 and succeeds again. The position moves on
        // even when the load then fails for being offline or not initialised.
        answer = s.script.loads[std::min(s.nextLoad, s.script.loads.size() - 1)];
        ++s.nextLoad;
    }
    const bool offline = PlatformSettings::Current().Script(kService).offline;
    recorder_.Record({{"call", "Load"},
                      {"format", FormatName(format)},
                      {"ad_unit", adUnitId},
                      {"answer", offline ? "offline" : PlatformSettings::AnswerName(answer)}});
    // Being offline overrides a scripted never: the load is still answered, with a failure.
    if (answer == Answer::Never && !offline) return;
    // Fixed at the time of the call: a load made before initialisation fails even if the SDK
    // becomes ready before the answer arrives. Slow counts as success here.
    const bool ok = initialized_ && !offline && answer != Answer::Fail;
    const int code = !initialized_ || offline ? kNetworkError : s.script.errorCode;
    Post([this, format, adUnitId, ok, code] {
        Slot& s = slot(format);
        if (ok) {
            // The state is set before the handler is called, so the handler can show the advert at
            // once. A slot holds one unit: loading a second one successfully makes the first no
            // longer ready. A failed load leaves an earlier ready advert in place.
            s.ready = true;
            s.readyUnit = adUnitId;
            if (s.handlers.loaded) s.handlers.loaded(adUnitId, Info(format, adUnitId, {}));
        } else if (s.handlers.loadFailed) {
            s.handlers.loadFailed(adUnitId, code);
        }
    });
}

bool AdMediation::IsReady(AdFormat format, const std::string& adUnitId) const {
    const Slot& s = slot(format);
    return s.ready && s.readyUnit == adUnitId;
}

void AdMediation::Show(AdFormat format, const std::string& adUnitId, std::string_view placement) {
    Slot& s = slot(format);
    const bool ready = IsReady(format, adUnitId);
    recorder_.Record({{"call", "Show"},
                      {"format", FormatName(format)},
                      {"ad_unit", adUnitId},
                      {"ready", ready},
                      {"answer", PlatformSettings::AnswerName(s.script.show)}});
    AdInfo info = Info(format, adUnitId, placement);
    // Cleared at the call, not at the answer, so a second Show without a new load fails with
    // kNotReadyError. The readiness was read above for that reason.
    s.ready = false;
    // A missing advert is checked before the script, so even a scripted never is answered with a
    // display failure when nothing is ready.
    if (!ready || s.script.show == Answer::Fail) {
        const int code = ready ? s.script.errorCode : kNotReadyError;
        Post([this, format, adUnitId, code, info] {
            if (auto& h = slot(format).handlers.displayFailed) h(adUnitId, code, info);
        });
        return;
    }
    // Counts shows that got past the failure check, including those never answered.
    ++s.shows;
    if (s.script.show == Answer::Never) return;
    // Reward and click are copied now, so changing the script before the answer does not alter
    // this show.
    const bool reward = format == AdFormat::Rewarded && s.script.reward;
    const bool click = s.script.click;
    Post([this, format, adUnitId, info, reward, click] {
        // Each handler is looked up afresh: one may replace the handlers.
        auto call = [&](AdHandlers::InfoHandler AdHandlers::*which) {
            if (auto& h = slot(format).handlers.*which) h(adUnitId, info);
        };
        call(&AdHandlers::displayed);
        if (info.revenue > 0.0) {
            recorder_.Record({{"event", "RevenuePaid"},
                              {"format", FormatName(format)},
                              {"network", info.networkName},
                              {"revenue", info.revenue}});
            // The loop runs over a copy, because a revenue handler that calls SetHandlers would
            // otherwise change the list being walked. The handlers in the copy all still get their
            // call.
            std::vector<AdHandlers::InfoHandler> revenue = slot(format).handlers.revenuePaid;
            for (auto& h : revenue)
                if (h) h(adUnitId, info);
        }
        if (click) call(&AdHandlers::clicked);
        if (reward) call(&AdHandlers::rewardReceived);
        call(&AdHandlers::hidden);
    });
}

void AdMediation::ShowMediationDebugger() {
    ++debuggerOpened_;
    recorder_.Record({{"call", "ShowMediationDebugger"}});
}

}  // namespace platform
