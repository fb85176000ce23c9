#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

// The timeline player: a timeline of `duration` seconds whose time runs on
// scaled frame time while it plays. Reaching the end stops it; stopping (at the
// end or by Stop) rewinds to 0 and sends the stopped notice once. Setting the
// time jumps there at once, playing or not. A hidden player holds its time and
// sends nothing. Template fields: "duration", "playOnAwake".
class PlayableDirector : public Component {
  public:
    enum class State { Stopped, Playing, Paused };
    using StoppedHandler = std::function<void(PlayableDirector&)>;

    double duration() const { return duration_; }
    void set_duration(double seconds);
    double time() const { return time_; }
    // Clamped to 0..duration.
    void set_time(double seconds);
    State state() const { return state_; }
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool on) { playOnAwake_ = on; }

    // Plays from the current time (resumes when paused; from 0 when at the end).
    void Play();
    // Holds the time; Play resumes.
    void Pause();
    // Rewinds to 0 and, when it was playing or paused, sends the stopped notice.
    void Stop();

    // Subscribes to the stopped notice; the id unsubscribes. Handlers removed
    // while the notice is going out are not called.
    int AddStoppedListener(StoppedHandler handler);
    bool RemoveStoppedListener(int id);

    // The effects system advances playing timelines by scaled seconds.
    void Advance(float dt, uint64_t frame);

  protected:
    void OnEnable() override;

  private:
    friend class FXSystem;
    friend struct PlayableDirectorFields;
    struct Listener {
        int id;
        StoppedHandler handler;
    };
    void NotifyStopped();

    double duration_ = 0.0;
    double time_ = 0.0;
    State state_ = State::Stopped;
    bool playOnAwake_ = true;
    uint64_t startFrame_ = 0;
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    bool tracked_ = false;
};

}  // namespace engine
