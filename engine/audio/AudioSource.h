#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"

namespace engine {

class AudioSystem;

// Plays clips on its object: one main clip (Play, loop, pause, time) and any
// number of overlapping one-shots (PlayOneShot), which never change the main
// clip or the volume. Playback time runs on unscaled time, like the sound
// device of the engine this stands for: a time scale of 0 (a paused game) does
// not hold sounds, Pause() does. A source that is disabled or whose object is
// hidden stops everything and cannot start playing.
class AudioSource : public Component {
  public:
    const AudioClipPtr& clip() const { return clip_; }
    // A different clip stops the main clip; one-shots go on.
    void set_clip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void set_loop(bool loop);
    float volume() const { return volume_; }
    // Clamped to 0..1; reaches the sounds already playing.
    void set_volume(float volume);
    bool mute() const { return mute_; }
    void set_mute(bool mute);
    // Plays the clip whenever the source becomes enabled (default true).
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool on) { playOnAwake_ = on; }

    // True while the main clip or a one-shot is sounding and the source is not paused.
    bool isPlaying() const;
    // Position in the main clip, seconds; 0 when it is not playing.
    float time() const { return time_; }
    // Clamped to the clip's length.
    void set_time(float seconds);

    // Plays the main clip from its start (restarts it when it is playing).
    void Play();
    // Plays a clip once over whatever else this source plays, at volume × volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // The audio system advances sources by real seconds.
    void Advance(float unscaledDt, uint64_t frame);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    friend struct AudioSourceFields;
    struct Shot {
        AudioClipPtr clip;
        float scale = 1.0f;
        float time = 0.0f;
        VoiceId voice = 0;
        uint64_t startFrame = 0;
    };
    bool CanPlay(const char* what) const;
    float ShotVolume(const Shot& shot) const;
    void StopMain();
    void Track();

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;

    bool playing_ = false;  // the main clip
    bool paused_ = false;
    float time_ = 0.0f;
    VoiceId voice_ = 0;
    uint64_t startFrame_ = 0;
    std::vector<Shot> shots_;
    bool tracked_ = false;  // in the audio system's list of sounding sources
};

}  // namespace engine
