#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One sound that started, as the headless backend saw it.
struct AudioPlayRecord {
    std::string source;  // name of the source's object
    std::string clip;    // clip name
    float volume = 1.0f;
    bool oneShot = false;  // PlayOneShot, as opposed to the source's main clip
    bool loop = false;
    bool muted = false;
    uint64_t frame = 0;  // frame count when it started
};

// Headless backend: records every sound that starts, in order, and which voices
// are still sounding, so tests can ask what played.
class RecordingAudioBackend : public AudioBackend {
  public:
    VoiceId Start(const VoiceStart& voice) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume, bool muted) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Seek(VoiceId voice, float time) override;

    const std::vector<AudioPlayRecord>& plays() const { return plays_; }
    // Clip names in the order they started; only those of one source's object when named.
    std::vector<std::string> Clips(std::string_view source = {}) const;
    // How many times a clip started (on one source's object when named).
    int Count(std::string_view clip, std::string_view source = {}) const;
    // The latest start, or nullptr when nothing played.
    const AudioPlayRecord* Last() const { return plays_.empty() ? nullptr : &plays_.back(); }
    // Voices started and not yet stopped (paused ones count).
    size_t LiveVoices() const { return live_.size(); }
    size_t PausedVoices() const { return paused_.size(); }
    // Forgets the record of what played; live voices stay live.
    void Clear() { plays_.clear(); }

  private:
    std::vector<AudioPlayRecord> plays_;
    std::unordered_set<VoiceId> live_;
    std::unordered_set<VoiceId> paused_;
    VoiceId next_ = 1;
};

}  // namespace engine
