#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/object/FrameSystem.h"
#include "engine/object/Ref.h"

namespace engine {

class AudioSource;
class RecordingAudioBackend;

// The audio service: owns the backend (a RecordingAudioBackend until another is
// set) and advances the sources that are sounding, once per frame at the end of
// the frame on unscaled time. A sound started during a frame starts counting
// with the next frame.
class AudioSystem : public FrameSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    // The current runtime's audio service.
    static AudioSystem& Current();

    AudioBackend& backend() { return *backend_; }
    // Stops every sounding source on the old backend first.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The headless recorder, or nullptr when another backend is in use.
    RecordingAudioBackend* recording() { return recording_; }

    void EndFrame(float dt) override;

    // A source that starts sounding joins the list (sources call this).
    void Track(AudioSource& source);

  private:
    std::unique_ptr<AudioBackend> backend_;
    RecordingAudioBackend* recording_ = nullptr;
    std::vector<Ref<AudioSource>> sounding_;
};

}  // namespace engine
