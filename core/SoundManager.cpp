/*
 * Starts, loops and stops clips on audio sources passed in by the caller. A play first finds its
 * clip, then its source, and changes the source only when both exist. One-shots carry their volume
 * with the shot, while loops write it to the source. The volume fields are read at the moment of a
 * call, so changing one does not reach a loop already playing until the matching volume call or a
 * new loop play.
 */
#include "core/SoundManager.h"

#include "core/DEFINE_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"

GRIMHOLD_COMPONENT(SoundManager, "SoundManager",
                   t.Field("Audio_Source_Effect", &SoundManager::Audio_Source_Effect)
                       .Field("Audio_Source_Loop", &SoundManager::Audio_Source_Loop)
                       .Field("Audio_Clip", &SoundManager::Audio_Clip)
                       .Field("Sound_Volume", &SoundManager::Sound_Volume)
                       .Field("Sound_BGM_Volume", &SoundManager::Sound_BGM_Volume))

SoundManager* SoundManager::Create_Instance() {
    // A failed load or a template without the component still ends in a usable instance, so
    // callers of the singleton need no special case for missing sound data.
    engine::GameObject* go = engine::Templates::Instantiate(Template_Path);
    if (!go) {
        // Play goes on without sound: every play then warns that its clip is missing.
        engine::Log::Error(std::string("SoundManager: template '") + Template_Path +
                           "' could not be loaded; the game runs without sound");
        go = engine::GameObject::Create(std::string(Object_Name));
    }
    SoundManager* instance = go->GetComponent<SoundManager>();
    // The bare object made above also comes through here, so a missing template logs both errors.
    // The component added here starts with an empty clip table.
    if (!instance) {
        engine::Log::Error(std::string("SoundManager: template '") + Template_Path + "' has no SoundManager");
        instance = go->AddComponent<SoundManager>();
    }
    return instance;
}

engine::AudioClipPtr SoundManager::Clip_At(int index) const {
    // The bounds are tested before the slot is read, and an empty slot counts as missing. With 80
    // slots, index 79 is the last that can play.
    if (index >= 0 && static_cast<size_t>(index) < Audio_Clip.size() && Audio_Clip[index])
        return Audio_Clip[index];
    engine::Log::Warning(std::to_string(index) + "번 사운드 클립 등록 안됨");
    return nullptr;
}

// Turns the reference into a plain pointer for immediate use; callers test it for null on each
// call and do not keep it.
engine::AudioSource* SoundManager::Source_Of(const engine::Ref<engine::AudioSource>& source,
                                             const char* operation) {
    engine::AudioSource* s = source.Get();
    if (!s) engine::Log::Warning(std::string("SoundManager.") + operation + ": no audio source");
    return s;
}

void SoundManager::Sound_One_Play(const engine::Ref<engine::AudioSource>& source, int index) {
    // The clip is looked up before the source, so when both are missing only the clip warning
    // appears.
    engine::AudioClipPtr clip = Clip_At(index);
    if (!clip) return;
    engine::AudioSource* s = Source_Of(source, "Sound_One_Play");
    if (!s) return;
    s->set_loop(false);
    s->PlayOneShot(std::move(clip), Sound_Volume);
}

// Shared body of the two loop calls, which differ only in the volume and in the name used for the
// warning.
void SoundManager::Loop_Play(const engine::Ref<engine::AudioSource>& source, int index, float volume,
                             const char* operation) {
    engine::AudioClipPtr clip = Clip_At(index);
    if (!clip) return;
    engine::AudioSource* s = Source_Of(source, operation);
    if (!s) return;
    // Clip, looping and volume are set before Play, so the sound starts with the new settings and
    // not those of the source's previous use.
    s->set_clip(std::move(clip));
    s->set_loop(true);
    s->set_volume(volume);
    s->Play();
}

void SoundManager::Sound_Effect_Loop_Play(const engine::Ref<engine::AudioSource>& source, int index) {
    Loop_Play(source, index, Sound_Volume, "Sound_Effect_Loop_Play");
}

void SoundManager::Sound_Loop_Play(const engine::Ref<engine::AudioSource>& source, int index) {
    Loop_Play(source, index, Sound_BGM_Volume, "Sound_Loop_Play");
}

void SoundManager::Sound_Stop_Play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = Source_Of(source, "Sound_Stop_Play")) s->Stop();
}

void SoundManager::Sound_Play(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = Source_Of(source, "Sound_Play")) s->Play();
}

// Affects only the source, not the stored setting; call it after changing Sound_Volume to update a
// loop that is already playing.
void SoundManager::Sound_Volume_Init(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = Source_Of(source, "Sound_Volume_Init")) s->set_volume(Sound_Volume);
}

void SoundManager::Sound_BGM_Volume_Init(const engine::Ref<engine::AudioSource>& source) {
    if (engine::AudioSource* s = Source_Of(source, "Sound_BGM_Volume_Init")) s->set_volume(Sound_BGM_Volume);
}

void SoundManager::AD_BG_Sound_Stop() {
    // Android pauses the whole game, sound included, while an advert shows; iOS does not.
    if (DEFINE_Script::Define_OS == DEFINE_OS::IOS) Sound_Stop_Play(Audio_Source_Loop);
}

// The caller passes the index because AD_BG_Sound_Stop does not record which music was playing.
// The loop is started anew, not resumed, at the current music volume.
void SoundManager::AD_BG_Sound_Play(int index) {
    if (DEFINE_Script::Define_OS == DEFINE_OS::IOS) Sound_Loop_Play(Audio_Source_Loop, index);
}
