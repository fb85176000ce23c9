/*
 * Plays a timeline as a small state machine of stopped, playing and paused. Play hands the
 * director to FXSystem, which calls Advance each frame; reaching the end goes through Stop, the
 * one place that rewinds and notifies the listeners. Handlers run inside that call and may
 * subscribe, unsubscribe, replay or destroy the director, so the code around them is written to
 * survive that.
 */
#include "engine/fx/PlayableDirector.h"

#include <algorithm>

#include "engine/fx/FXSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {

struct PlayableDirectorFields {
    static void Register(ComponentTypeBuilder<PlayableDirector>& t) {
        t.Custom("duration", [](PlayableDirector& d, const nlohmann::json& v, FieldContext& ctx) {
             double seconds = d.duration();
             FieldCodec<double>::Read(v, seconds, ctx);
             d.set_duration(seconds);
         }).Field("playOnAwake", &PlayableDirector::playOnAwake_);
    }
};

GRIMHOLD_COMPONENT(PlayableDirector, "PlayableDirector", PlayableDirectorFields::Register(t))

void PlayableDirector::set_duration(double seconds) {
    duration_ = std::max(0.0, seconds);
    // Shortening pulls the time back too: at 8 of 10 seconds, a new duration of 6 gives time 6.
    // The state stays as it is, so a playing timeline stops at its next advance.
    time_ = std::min(time_, duration_);
}

void PlayableDirector::set_time(double seconds) {
    time_ = std::clamp(seconds, 0.0, duration_);
}

void PlayableDirector::Play() {
    if (state_ == State::Playing) return;
    // A time set while stopped is kept as the starting point unless it is at the end.
    if (state_ == State::Stopped && time_ >= duration_) time_ = 0.0;
    state_ = State::Playing;
    startFrame_ = Time::frameCount();
    FXSystem::Current().Track(*this);
}

void PlayableDirector::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void PlayableDirector::Stop() {
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    time_ = 0.0;
    // Notifying comes last, when state and time are already reset. A handler that calls Play then
    // starts from 0, and one that calls Stop returns at once instead of notifying again.
    NotifyStopped();
}

int PlayableDirector::AddStoppedListener(StoppedHandler handler) {
    int id = nextListener_++;
    listeners_.push_back(Listener{id, std::move(handler)});
    return id;
}

bool PlayableDirector::RemoveStoppedListener(int id) {
    auto it =
        std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void PlayableDirector::NotifyStopped() {
    // Working from a copy of the ids keeps the loop valid while handlers change listeners_. Each
    // id is looked up again before its call, so removed handlers are skipped and ones added during
    // the notice wait for the next.
    std::vector<int> ids;
    for (const Listener& l : listeners_) ids.push_back(l.id);
    Ref<PlayableDirector> self(this);
    for (int id : ids) {
        // A handler may have destroyed this director, so this is checked before listeners_ is
        // touched again.
        if (!self) return;
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
        if (it == listeners_.end()) continue;
        StoppedHandler handler = it->handler;  // a copy: the handler may unsubscribe itself
        handler(*this);
    }
}

void PlayableDirector::Advance(float dt, uint64_t frame) {
    if (state_ != State::Playing || startFrame_ == frame || !isActiveAndEnabled()) return;
    time_ += dt;
    if (time_ >= duration_) {
        time_ = duration_;
        // Must stay the last step, because a handler called from Stop may destroy this object.
        Stop();
    }
}

void PlayableDirector::OnEnable() {
    // Each enabling starts a stopped timeline again, while a paused one stays paused.
    if (playOnAwake_ && state_ == State::Stopped) Play();
}

}  // namespace engine
