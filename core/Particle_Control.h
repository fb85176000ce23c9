#pragma once

#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// Gives an effect object a lifetime and a sound: when it starts it schedules
// its own destruction (scaled seconds) and plays its clip, if it has one, on
// its own audio source.
class Particle_Control : public engine::Component {
  public:
    float m_fDestoryTime = 5;   // seconds until the object is destroyed
    int m_nSoundIdx = -1;       // clip in the sound manager's table; -1 for none
    bool m_bSoundLoop = false;  // looped at the music volume, else once at the effect volume

    engine::Ref<engine::AudioSource> Audio_Source;  // the object's own, taken at start

  protected:
    void Start() override;
};
