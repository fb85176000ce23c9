/*
 * Asks for the timed destruction before it looks at the sound, so an effect without a clip is
 * still removed.
 */
#include "core/Particle_Control.h"

#include "core/SoundManager.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(Particle_Control, "Particle_Control",
                   t.Field("m_fDestoryTime", &Particle_Control::m_fDestoryTime)
                       .Field("m_nSoundIdx", &Particle_Control::m_nSoundIdx)
                       .Field("m_bSoundLoop", &Particle_Control::m_bSoundLoop))

void Particle_Control::Start() {
    Audio_Source = GetComponent<engine::AudioSource>();
    engine::Destroy(&gameObject(), m_fDestoryTime);
    // Any negative index means no sound, not just -1; index 0 goes on to play.
    if (m_nSoundIdx < 0) return;
    if (m_bSoundLoop)
        SoundManager::i()->Sound_Loop_Play(Audio_Source, m_nSoundIdx);
    else
        SoundManager::i()->Sound_One_Play(Audio_Source, m_nSoundIdx);
}
