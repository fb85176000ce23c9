/*
 * Plays named clips as timers that send messages when their time passes an event. Clips come from
 * a template's JSON or from AddClip, and Play marks one as playing and puts its component on the
 * frame system's list. Each frame the system calls Advance on the listed players, which moves the
 * playing clip, sends the events in the window it crossed and wraps or stops it at its length.
 * Handlers run in the middle of that work and may call back in, so Play, Stop and AddClip bump a
 * shared change counter that the advancing code compares after each message to know when to
 * abandon its window.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Fails only this event: ReadClip skips it and keeps the clip with its other events.
bool ReadEvent(const nlohmann::json& v, Animation::Event& out, FieldContext& ctx) {
    if (!v.is_object() || !v.contains("time") || !v["time"].is_number() || !v.contains("message") ||
        !v["message"].is_string()) {
        ctx.Error("a clip event needs a \"time\" and a \"message\"");
        return false;
    }
    out.time = v["time"].get<float>();
    out.message = v["message"].get<std::string>();
    if (v.contains("arg")) {
        // A number written with a decimal point, such as 2.0, is rejected too.
        if (!v["arg"].is_number_integer()) {
            ctx.Error("a clip event's \"arg\" must be a whole number");
            return false;
        }
        out.arg = v["arg"].get<int>();
    }
    return true;
}

bool ReadClip(const nlohmann::json& v, Animation::Clip& out, FieldContext& ctx) {
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) {
        ctx.Error("a clip needs a \"name\"");
        return false;
    }
    out.name = v["name"].get<std::string>();
    const std::string where = "clip '" + out.name + "': ";
    if (!v.contains("length") || !v["length"].is_number() || v["length"].get<float>() < 0.0f) {
        ctx.Error(where + "needs a \"length\" of 0 seconds or more");
        return false;
    }
    out.length = v["length"].get<float>();
    if (v.contains("wrap")) {
        const nlohmann::json& w = v["wrap"];
        // A value that is not a string compares unequal to both names and so ends in the error
        // below.
        if (w == "Once")
            out.wrap = Animation::WrapMode::Once;
        else if (w == "Loop")
            out.wrap = Animation::WrapMode::Loop;
        else {
            ctx.Error(where + "\"wrap\" must be \"Once\" or \"Loop\"");
            return false;
        }
    }
    if (v.contains("speed")) {
        if (!v["speed"].is_number()) {
            ctx.Error(where + "\"speed\" must be a number");
            return false;
        }
        out.speed = v["speed"].get<float>();
    }
    if (v.contains("events")) {
        if (!v["events"].is_array()) {
            ctx.Error(where + "\"events\" must be an array");
            return false;
        }
        for (const nlohmann::json& e : v["events"]) {
            Animation::Event event;
            if (ReadEvent(e, event, ctx)) out.events.push_back(std::move(event));
        }
    }
    return true;
}

}  // namespace

GRIMHOLD_COMPONENT(Animation, "Animation",
                   t.Custom("clips", [](Animation& a, const nlohmann::json& v, FieldContext& ctx) {
                       if (!v.is_array()) {
                           ctx.Error("expected an array of clips");
                           return;
                       }
                       for (const nlohmann::json& c : v) {
                           Animation::Clip clip;
                           if (ReadClip(c, clip, ctx)) a.AddClip(std::move(clip));
                       }
                   }))

void Animation::AddClip(Clip clip) {
    // Replacing or appending can overwrite or move the states, so an advance in progress has to
    // see the change and stop using its index.
    ++changes_;
    // Events fire in time order within a window.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    // The fresh State starts stopped at time 0. tracked_ is left alone, and the next frame pass
    // clears it if nothing is playing.
    if (State* existing = Find(clip.name)) {
        *existing = State{std::move(clip)};
        return;
    }
    states_.push_back(State{std::move(clip)});
}

bool Animation::HasClip(std::string_view name) const {
    return Find(name) != nullptr;
}

std::vector<std::string> Animation::ClipNames() const {
    std::vector<std::string> out;
    for (const State& s : states_) out.push_back(s.clip.name);
    return out;
}

Animation::State* Animation::Find(std::string_view name) {
    for (State& s : states_)
        if (s.clip.name == name) return &s;
    return nullptr;
}

const Animation::State* Animation::Find(std::string_view name) const {
    return const_cast<Animation*>(this)->Find(name);
}

const Animation::State* Animation::FindLogged(std::string_view name, const char* what) const {
    const State* s = Find(name);
    if (!s)
        Log::Warning(std::string(what) + ": '" + gameObject().name() + "' has no clip '" + std::string(name) +
                     "'");
    return s;
}

bool Animation::Play(std::string_view name) {
    State* s = Find(name);
    if (!s) {
        // Repeats the failed lookup just for its warning; whatever was playing carries on.
        FindLogged(name, "Animation.Play");
        return false;
    }
    ++changes_;
    // The reset includes the requested clip, so playing a clip that is already running restarts
    // it.
    for (State& other : states_) {
        other.playing = false;
        other.time = 0.0f;
    }
    s->playing = true;
    s->startFrame = Time::frameCount();
    s->freshPass = true;
    // Keeps the player to one list entry, which would otherwise be advanced twice a frame. After a
    // Stop and Play within one frame the old entry still serves.
    if (!tracked_) {
        tracked_ = true;
        ClipPlayer::Current().Track(*this);
    }
    return true;
}

// The list entry stays until the frame system's next pass finds nothing playing.
void Animation::Stop() {
    ++changes_;
    for (State& s : states_) {
        s.playing = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (State* s = Find(name)) {
        ++changes_;
        s->playing = false;
        s->time = 0.0f;
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return s.playing; });
}

bool Animation::IsPlaying(std::string_view name) const {
    const State* s = Find(name);
    return s && s->playing;
}

float Animation::GetLength(std::string_view name) const {
    const State* s = FindLogged(name, "Animation length");
    return s ? s->clip.length : 0.0f;
}

float Animation::GetSpeed(std::string_view name) const {
    const State* s = FindLogged(name, "Animation speed");
    return s ? s->clip.speed : 1.0f;
}

bool Animation::SetSpeed(std::string_view name, float speed) {
    State* s = Find(name);
    if (!s) {
        FindLogged(name, "Animation speed");
        return false;
    }
    // changes_ is not bumped, so a handler that sets the speed does not cut off the window being
    // fired; the new speed counts from the next advance.
    s->clip.speed = speed;
    return true;
}

float Animation::GetTime(std::string_view name) const {
    const State* s = FindLogged(name, "Animation time");
    return s ? s->time : 0.0f;
}

void Animation::Advance(float dt, uint64_t frame) {
    if (!isActiveAndEnabled()) return;
    const uint64_t mark = changes_;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].playing) continue;
        // A clip started this frame only samples its start (time-0 events).
        float step = states_[i].startFrame == frame ? 0.0f : dt * states_[i].clip.speed;
        // A negative speed gives a step of 0, so clips hold rather than run backwards.
        AdvanceState(i, std::max(0.0f, step));
        if (changes_ != mark) return;
    }
}

// Splits the step into windows that each lie within one pass. With a looping clip of length 1.0 at
// 0.9 and a step of 0.3, it fires events after 0.9 up to 1.0, then from 0 up to 0.2, and leaves
// the time at 0.2.
void Animation::AdvanceState(size_t index, float step) {
    // This reference is not used once events have fired, because a handler's AddClip may
    // reallocate states_; later writes go through the index.
    State& s = states_[index];
    const float length = s.clip.length;
    const bool loop = s.clip.wrap == WrapMode::Loop;
    float from = s.time;
    float to = from + step;
    bool includeFrom = s.freshPass;
    // Cleared before firing, so the next frame's window excludes its start and does not repeat an
    // event already sent.
    s.freshPass = false;
    // Without this case the loop below would never end, as subtracting a length of 0 leaves `to`
    // unchanged.
    if (loop && length <= 0.0f) {
        // Nothing to wrap around: the start's events fire once and the clip stays put.
        states_[index].time = 0.0f;
        if (includeFrom) FireEvents(index, 0.0f, 0.0f, true);
        return;
    }
    while (loop && to >= length) {
        // Stored before firing so that a handler calling GetTime reads the end of the window.
        states_[index].time = length;
        if (!FireEvents(index, from, length, includeFrom)) return;
        to -= length;
        from = 0.0f;
        // The new pass begins at 0, so its time-0 events are due even when the step lands exactly
        // on the length.
        includeFrom = true;
        states_[index].time = 0.0f;
    }
    if (!loop && to >= length) {
        states_[index].time = length;
        // On false the handler may have restarted this clip, and the lines below would stop it
        // again.
        if (!FireEvents(index, from, length, includeFrom)) return;
        states_[index].playing = false;
        states_[index].time = 0.0f;
        return;
    }
    states_[index].time = to;
    FireEvents(index, from, to, includeFrom);
}

// The window is open at `from` unless includeFrom is set, and closed at `to`, so adjoining windows
// send an event on their border once. Events timed past the clip's length never fall inside one.
bool Animation::FireEvents(size_t stateIndex, float from, float to, bool includeFrom) {
    const uint64_t mark = changes_;
    for (size_t e = 0; e < states_[stateIndex].clip.events.size(); ++e) {
        const Event& event = states_[stateIndex].clip.events[e];
        bool inside = (includeFrom ? event.time >= from : event.time > from) && event.time <= to;
        if (!inside) continue;
        // The handler may change this player, so nothing of it is held across the call.
        std::string message = event.message;
        int arg = event.arg;
        gameObject().SendMessage(message, MessageArg(arg));
        // Disabling the component or hiding its object also ends the window, dropping its
        // remaining events.
        if (changes_ != mark || !isActiveAndEnabled()) return false;
    }
    return true;
}

ClipPlayer& ClipPlayer::Current() {
    return Runtime::Current().Service<ClipPlayer>();
}

void ClipPlayer::Track(engine::Animation& player) {
    playing_.emplace_back(&player);
}

void ClipPlayer::Animation(float dt) {
    const uint64_t frame = Time::frameCount();
    // Players that start a clip during this pass are appended and wait for the next frame.
    const size_t count = playing_.size();
    // Indexing matters here: a handler's Play can append to playing_ and reallocate it.
    for (size_t i = 0; i < count; ++i)
        if (engine::Animation* a = playing_[i].Get()) a->Advance(dt, frame);
    size_t keep = 0;
    // Compacts the list in place, including entries appended above. Players that are gone are
    // dropped; idle ones also get tracked_ cleared, so that their next Play lists them again. A
    // disabled player whose clip is still marked as playing stays listed.
    for (size_t i = 0; i < playing_.size(); ++i) {
        engine::Animation* a = playing_[i].Get();
        if (!a) continue;
        if (a->IsPlaying())
            playing_[keep++] = playing_[i];
        else
            a->tracked_ = false;
    }
    playing_.resize(keep);
}

}  // namespace engine
