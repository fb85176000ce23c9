#pragma once

#include <cstdint>
#include <string_view>

#include "engine/object/Component.h"

namespace engine {

// A particle effect, headless: what the game asks of it is when it plays. After
// Play it is playing until duration + the longest start lifetime has passed
// (the last particles have died), or forever when it loops; Stop ends it at
// once. Time is scaled frame time; a hidden effect does not advance, and hiding
// it stops it. Template fields: "duration", "loop", "playOnAwake",
// "startLifetime" (a number or [min, max]).
class ParticleSystem : public Component {
  public:
    // A value given as one constant or as a range between two.
    struct MinMaxCurve {
        float constantMin = 5.0f;
        float constantMax = 5.0f;
        MinMaxCurve() = default;
        MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
        MinMaxCurve(float min, float max) : constantMin(min), constantMax(max) {}
        float constant() const { return constantMax; }
    };

    float duration() const { return duration_; }
    void set_duration(float seconds);
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool on) { playOnAwake_ = on; }
    const MinMaxCurve& startLifetime() const { return startLifetime_; }
    void set_startLifetime(MinMaxCurve lifetime);

    // Starts the effect (and those of the shown descendants); one already playing goes on.
    void Play(bool withChildren = true);
    // Ends the effect (and those of all descendants) at once.
    void Stop(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    // Seconds since it started playing.
    float time() const { return time_; }

    // The effects system advances playing effects by scaled seconds.
    void Advance(float dt, uint64_t frame);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class FXSystem;
    friend struct ParticleSystemFields;
    void PlaySelf();

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    MinMaxCurve startLifetime_;
    bool playing_ = false;
    float time_ = 0.0f;
    uint64_t startFrame_ = 0;
    bool tracked_ = false;  // in the effects system's list of running effects
};

}  // namespace engine
