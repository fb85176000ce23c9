#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// A sound being played by a backend; 0 is never a voice.
using VoiceId = uint64_t;

// What a source asks a backend to play.
struct VoiceStart {
    std::string source;  // name of the source's object
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1; for a one-shot the source volume times its scale
    bool muted = false;
    bool loop = false;
    bool oneShot = false;
};

// Where sounds go: a recorder headless, the sound device on the desktop. Sources
// keep the playback clock themselves and stop a voice when its clip ends, so a
// backend never decides when a sound is over.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual VoiceId Start(const VoiceStart& voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume, bool muted) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void Seek(VoiceId voice, float time) = 0;
};

}  // namespace engine
