/*
 * Plays an install-tracking service that reports back at most once per start. Init notes whether a
 * key was given, Start weighs that against the scripted answer and posts the outcome, and both
 * leave a line in the record.
 */
#include "platform/install_attribution/InstallAttribution.h"

#include "engine/object/Runtime.h"
#include "platform/core/AnswerQueue.h"
#include "platform/core/PlatformSettings.h"

namespace platform {

InstallAttribution& InstallAttribution::Current() {
    return engine::Runtime::Current().Service<InstallAttribution>();
}

InstallAttribution::InstallAttribution() : recorder_(kService) {}

void InstallAttribution::Init(std::string_view developerKey, std::string_view appId) {
    initialised_ = true;
    developerKeyGiven_ = !developerKey.empty();
    recorder_.Record({{"call", "Init"}, {"developer_key_given", !developerKey.empty()}, {"app_id", appId}});
}

void InstallAttribution::Start() {
    ServiceScript script = PlatformSettings::Current().Script(kService);
    started_ = true;
    recorder_.Record({{"call", "Start"}, {"initialised", initialised_}});
    if (script.answer == Answer::Never) return;
    // Decided at the call, so an Init that comes after Start changes nothing for this answer. An
    // offline service is recorded as "no network" even when Init was missing as well.
    bool ok = script.answer != Answer::Fail && !script.offline && initialised_ && developerKeyGiven_;
    AnswerQueue::Current().PostAfter(script.AnswerDelay(), [this, ok, offline = script.offline] {
        installTracked_ = ok;
        if (ok)
            recorder_.Record({{"answer", "install tracked"}});
        else
            recorder_.Record({{"answer", offline ? "no network" : "start failed"}});
    });
}

}  // namespace platform
