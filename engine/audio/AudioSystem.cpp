/*
 * Owns the backend and the list of sounding sources. Sources add themselves through Track, and
 * EndFrame advances each one and drops those that are finished or destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/object/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem() {
    auto recorder = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which leaves recorder empty.
    recording_ = recorder.get();
    backend_ = std::move(recorder);
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() {
    return Runtime::Current().Service<AudioSystem>();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    // Voice ids belong to the backend that issued them, so sources must let go of theirs before it
    // is replaced.
    for (const Ref<AudioSource>& ref : std::vector<Ref<AudioSource>>(sounding_))
        if (AudioSource* s = ref.Get()) s->Stop();
    recording_ = dynamic_cast<RecordingAudioBackend*>(backend.get());
    backend_ = std::move(backend);
}

void AudioSystem::Track(AudioSource& source) {
    sounding_.emplace_back(&source);
}

void AudioSystem::EndFrame(float) {
    const float dt = Time::unscaledDeltaTime();
    const uint64_t frame = Time::frameCount();
    // Sources only leave here; one that starts sounding is appended and waits for the next frame.
    size_t keep = 0;
    for (size_t i = 0; i < sounding_.size(); ++i) {
        AudioSource* s = sounding_[i].Get();
        // Skipping without raising keep drops the dead entry. If the second of three sources is
        // gone, the third moves to slot 1 and the list shrinks to 2.
        if (!s) continue;
        s->Advance(dt, frame);
        if (s->playing_ || !s->shots_.empty()) {
            sounding_[keep++] = sounding_[i];
        } else {
            s->tracked_ = false;
        }
    }
    sounding_.resize(keep);
}

}  // namespace engine
