/*
 * Stands in for a sound device by logging each start and tracking voice ids. The log in plays_
 * only grows until Clear, while live_ and paused_ follow the current voices, so a stopped sound
 * still counts as played.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/time/Time.h"

namespace engine {

VoiceId RecordingAudioBackend::Start(const VoiceStart& voice) {
    plays_.push_back(AudioPlayRecord{voice.source, voice.clip ? voice.clip->name() : std::string(),
                                     voice.volume, voice.oneShot, voice.loop, voice.muted,
                                     Time::frameCount()});
    // Ids rise from 1 and are not reused, so 0 stays free to mean no voice.
    VoiceId id = next_++;
    live_.insert(id);
    return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    live_.erase(voice);
    paused_.erase(voice);
}

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
    // Ignoring voices that are not live keeps paused_ a subset of live_.
    if (!live_.count(voice)) return;
    if (paused)
        paused_.insert(voice);
    else
        paused_.erase(voice);
}

// Records keep the values a sound started with; later changes to volume, loop or position leave no
// trace.
void RecordingAudioBackend::SetVolume(VoiceId, float, bool) {}
void RecordingAudioBackend::SetLoop(VoiceId, bool) {}
void RecordingAudioBackend::Seek(VoiceId, float) {}

std::vector<std::string> RecordingAudioBackend::Clips(std::string_view source) const {
    std::vector<std::string> out;
    for (const AudioPlayRecord& p : plays_)
        if (source.empty() || p.source == source) out.push_back(p.clip);
    return out;
}

// Matches the clip's short name, not its path; an empty source matches every object.
int RecordingAudioBackend::Count(std::string_view clip, std::string_view source) const {
    int n = 0;
    for (const AudioPlayRecord& p : plays_)
        if (p.clip == clip && (source.empty() || p.source == source)) ++n;
    return n;
}

}  // namespace engine
