/*
 * Plays the start-up of a social SDK and the moments when its screen covers the game. Init keeps
 * the hide handler and posts its answer; CoverGame later reaches that handler through the same
 * queue.
 */
#include "platform/social/SocialSdk.h"

#include "engine/object/Runtime.h"
#include "platform/core/AnswerQueue.h"
#include "platform/core/PlatformSettings.h"

namespace platform {

SocialSdk& SocialSdk::Current() {
    return engine::Runtime::Current().Service<SocialSdk>();
}

SocialSdk::SocialSdk() : recorder_(kService) {}

void SocialSdk::Init(InitDone onInitComplete, HideGame onHideGame) {
    ServiceScript script = PlatformSettings::Current().Script(kService);
    recorder_.Record({{"call", "Init"}, {"answer", PlatformSettings::AnswerName(script.answer)}});
    // Kept before the early return, so CoverGame reaches the game even when Init never answers.
    onHideGame_ = std::move(onHideGame);
    if (script.answer == Answer::Never) return;
    bool ok = script.answer != Answer::Fail && !script.offline;
    AnswerQueue::Current().PostAfter(script.AnswerDelay(), [this, ok, done = std::move(onInitComplete)] {
        initialized_ = ok;
        // Called on failure too and told nothing, so the game has to ask IsInitialized, which is
        // already up to date here.
        if (done) done();
    });
}

void SocialSdk::ActivateApp() {
    recorder_.Record({{"call", "ActivateApp"}});
}

void SocialSdk::SetAutoLogAppEventsEnabled(bool on) {
    autoLogAppEvents_ = on;
    recorder_.Record({{"call", "SetAutoLogAppEventsEnabled"}, {"on", on}});
}

void SocialSdk::CoverGame(bool covered) {
    recorder_.Record({{"call", "CoverGame"}, {"covered", covered}});
    AnswerQueue::Current().Post([this, covered] {
        if (onHideGame_) onHideGame_(!covered);
    });
}

}  // namespace platform
