#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/FrameSystem.h"
#include "engine/object/Ref.h"

namespace engine {

// The legacy clip player: named clips with a length, a wrap mode, a speed and
// timed events. One clip plays at a time (Play stops the others). Clips advance
// in the frame's animation phase on scaled time, at their own speed, while the
// component is enabled and its object shown; a clip started during a frame
// starts moving with the next frame (its events at time 0 fire at once).
// Events send a named message with an integer argument to every component of
// the object that handles it, once per pass through the clip (so once per loop).
// Template field "clips": [{"name", "length", "wrap": "Once"|"Loop", "speed",
// "events": [{"time", "message", "arg"}]}].
class Animation : public Component {
  public:
    enum class WrapMode { Once, Loop };
    struct Event {
        float time = 0.0f;
        std::string message;
        int arg = 0;
    };
    struct Clip {
        std::string name;
        float length = 0.0f;
        WrapMode wrap = WrapMode::Once;
        float speed = 1.0f;
        std::vector<Event> events;
    };

    // Adds a clip, or replaces the clip of the same name (which stops).
    void AddClip(Clip clip);
    bool HasClip(std::string_view name) const;
    std::vector<std::string> ClipNames() const;

    // Stops every other clip and plays this one from its start; false (logged)
    // when there is no such clip.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Per-clip values; an unknown name is logged and reads as 0 (length, time) or 1 (speed).
    float GetLength(std::string_view name) const;
    float GetSpeed(std::string_view name) const;
    // Speed 0 holds the clip where it is; it still counts as playing.
    bool SetSpeed(std::string_view name, float speed);
    // Seconds into the current pass of the clip.
    float GetTime(std::string_view name) const;

    // The clip player advances the playing clips by scaled seconds.
    void Advance(float dt, uint64_t frame);

  private:
    friend class ClipPlayer;
    struct State {
        Clip clip;
        bool playing = false;
        float time = 0.0f;
        uint64_t startFrame = 0;
        bool freshPass = false;  // the next event window includes the pass's start
    };
    State* Find(std::string_view name);
    const State* Find(std::string_view name) const;
    const State* FindLogged(std::string_view name, const char* what) const;
    // Fires the events in the window; false when a handler changed the clips.
    bool FireEvents(size_t stateIndex, float from, float to, bool includeFrom);
    void AdvanceState(size_t index, float step);

    std::vector<State> states_;
    uint64_t changes_ = 0;  // bumped by Play, Stop and AddClip, so event handlers can be detected
    bool tracked_ = false;
};

// The frame system that advances every clip player with a playing clip, in the
// animation phase.
class ClipPlayer : public FrameSystem {
  public:
    static ClipPlayer& Current();

    void Animation(float dt) override;
    // A clip player that starts a clip joins the list (Animation calls this).
    void Track(engine::Animation& player);

  private:
    std::vector<Ref<engine::Animation>> playing_;
};

}  // namespace engine
