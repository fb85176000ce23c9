/*
 * Runs each source's playback clock and tells the backend about every change. Play and PlayOneShot
 * start a backend voice and put the source on the audio system's list; the system then calls
 * Advance once per frame, which moves the clocks and stops voices whose clip has run out. The main
 * clip's state is separate from the one-shots in shots_, but paused_ covers both. A voice_ of 0
 * means there is no main voice, and the setters then leave the backend alone for it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {

struct AudioSourceFields {
    static void Register(ComponentTypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip_)
            .Field("loop", &AudioSource::loop_)
            .Custom("volume",
                    [](AudioSource& s, const nlohmann::json& v, FieldContext& ctx) {
                        // Goes through the setter so that a loaded volume is clamped too; starting
                        // from the current value keeps it if the read assigns nothing.
                        float volume = s.volume();
                        FieldCodec<float>::Read(v, volume, ctx);
                        s.set_volume(volume);
                    })
            .Field("mute", &AudioSource::mute_)
            .Field("playOnAwake", &AudioSource::playOnAwake_);
    }
};

GRIMHOLD_COMPONENT(AudioSource, "AudioSource", AudioSourceFields::Register(t))

void AudioSource::set_clip(AudioClipPtr clip) {
    // Setting the same clip again must not interrupt it.
    if (clip == clip_) return;
    StopMain();
    clip_ = std::move(clip);
}

void AudioSource::set_loop(bool loop) {
    loop_ = loop;
    if (voice_) AudioSystem::Current().backend().SetLoop(voice_, loop);
}

void AudioSource::set_volume(float volume) {
    volume_ = Mathf::Clamp01(volume);
    // With nothing sounding, the new volume is just stored and the next start passes it on.
    if (!voice_ && shots_.empty()) return;
    AudioBackend& backend = AudioSystem::Current().backend();
    if (voice_) backend.SetVolume(voice_, volume_, mute_);
    for (const Shot& s : shots_) backend.SetVolume(s.voice, ShotVolume(s), mute_);
}

void AudioSource::set_mute(bool mute) {
    mute_ = mute;
    // The backend takes volume and mute in one call, so this resends both for every voice.
    set_volume(volume_);
}

bool AudioSource::isPlaying() const {
    return (playing_ || !shots_.empty()) && !paused_;
}

void AudioSource::set_time(float seconds) {
    // Without a clip the range is 0..0, so the position stays 0.
    float length = clip_ ? clip_->length() : 0.0f;
    time_ = Mathf::Clamp(seconds, 0.0f, length);
    if (voice_) AudioSystem::Current().backend().Seek(voice_, time_);
}

// The product is clamped, not the scale: volume 0.5 with scale 1.5 gives 0.75, with scale 3 it
// gives 1.
float AudioSource::ShotVolume(const Shot& shot) const {
    return Mathf::Clamp01(volume_ * shot.scale);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string(what) + ": the audio source of '" + gameObject().name() +
                 "' is disabled or hidden");
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("Play")) return;
    // The old voice must be stopped first, or its id would be overwritten and nothing could stop
    // it later.
    StopMain();
    AudioBackend& backend = AudioSystem::Current().backend();
    if (paused_) {
        // Playing again resumes what the pause held.
        paused_ = false;
        for (const Shot& s : shots_) backend.SetPaused(s.voice, false);
    }
    voice_ = backend.Start(VoiceStart{gameObject().name(), clip_, volume_, mute_, loop_, false});
    playing_ = true;
    time_ = 0.0f;
    // Lets Advance skip the frame in which the clip started, so that frame's time is not counted.
    startFrame_ = Time::frameCount();
    Track();
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot on '" + gameObject().name() + "' was given no clip");
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    // The shot is built with voice 0 because ShotVolume needs its scale before the backend can
    // return an id.
    Shot shot{std::move(clip), std::max(0.0f, volumeScale), 0.0f, 0, Time::frameCount()};
    AudioBackend& backend = AudioSystem::Current().backend();
    shot.voice =
        backend.Start(VoiceStart{gameObject().name(), shot.clip, ShotVolume(shot), mute_, false, true});
    // A one-shot started during a pause is held with the rest until UnPause or Play.
    if (paused_) backend.SetPaused(shot.voice, true);
    shots_.push_back(std::move(shot));
    Track();
}

// Leaves paused_ and the one-shots alone, so changing the clip of a paused source does not release
// its held shots.
void AudioSource::StopMain() {
    if (voice_) AudioSystem::Current().backend().Stop(voice_);
    voice_ = 0;
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::Stop() {
    StopMain();
    if (!shots_.empty()) {
        AudioBackend& backend = AudioSystem::Current().backend();
        for (const Shot& s : shots_) backend.Stop(s.voice);
        shots_.clear();
    }
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_ || (!playing_ && shots_.empty())) return;
    paused_ = true;
    AudioBackend& backend = AudioSystem::Current().backend();
    if (voice_) backend.SetPaused(voice_, true);
    for (const Shot& s : shots_) backend.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& backend = AudioSystem::Current().backend();
    if (voice_) backend.SetPaused(voice_, false);
    for (const Shot& s : shots_) backend.SetPaused(s.voice, false);
}

void AudioSource::Advance(float dt, uint64_t frame) {
    if (paused_) return;
    AudioBackend* backend = nullptr;
    if (playing_ && startFrame_ != frame) {
        float length = clip_ ? clip_->length() : 0.0f;
        time_ += dt;
        // A clip of length 0 meets this on its first counted frame, even when dt is 0. A looping 2
        // second clip at 1.9 with dt 0.25 reaches 2.15 and wraps to 0.15, keeping the overshoot.
        if (time_ >= length) {
            if (loop_) {
                // A clip of unknown (0) length loops in place rather than ending.
                time_ = length > 0.0f ? std::fmod(time_, length) : 0.0f;
            } else {
                StopMain();
            }
        }
    }
    for (size_t i = 0; i < shots_.size();) {
        Shot& s = shots_[i];
        if (s.startFrame != frame) s.time += dt;
        if (s.startFrame != frame && s.time >= s.clip->length()) {
            if (!backend) backend = &AudioSystem::Current().backend();
            // The voice is stopped before the erase, which invalidates s. The next shot then
            // slides into slot i, so i only advances when nothing was removed.
            backend->Stop(s.voice);
            shots_.erase(shots_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void AudioSource::Track() {
    // A second list entry would advance the source twice per frame. AudioSystem::EndFrame clears
    // the flag when it drops the source.
    if (tracked_) return;
    tracked_ = true;
    AudioSystem::Current().Track(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // This stops rather than pauses, so enabling the source again starts from the beginning or not
    // at all.
    Stop();
}

}  // namespace engine
