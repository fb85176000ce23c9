#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/PersistentSingleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// The music clips of the sound manager's table.
enum class BGM_INDEX : int {
    LOBBY = 72,
    STAGE = 77,
    BOSS_STAGE = 78,
    CLEAR = 79,
    DEATHMODE = 93,
};

// Plays every sound of the game from one table of clips chosen by index, on the
// audio source the caller names: one-shots and looped effects at the effect
// volume, looped music at the music volume. A persistent singleton made from
// the stored template "100_Common_Prefab/SoundManager", which holds the clip
// table and the two shared sources.
//
// An index without a clip (below 0, past the table, or an empty slot) plays
// nothing, leaves the source as it is and logs the warning "<index>번 사운드
// 클립 등록 안됨".
class SoundManager : public PersistentSingleton<SoundManager, "SoundManager"> {
  public:
    static constexpr const char* Template_Path = "100_Common_Prefab/SoundManager";

    // Creation hook of i(): the manager comes from its template (the clip
    // table and the two sources are set there).
    static SoundManager* Create_Instance();

    // Does nothing; the hub calls it when it starts, which makes the instance.
    void SoundManager_Start() {}

    // Clip `index` once on `source` at the effect volume, with the source's
    // looping off. The volume is the shot's own (times the source's), so a
    // shot never changes sounds already playing on a shared source;
    // overlapping shots all play.
    void Sound_One_Play(const engine::Ref<engine::AudioSource>& source, int index);
    // Clip `index` looped on `source` at the effect volume, replacing its clip.
    void Sound_Effect_Loop_Play(const engine::Ref<engine::AudioSource>& source, int index);
    // Clip `index` looped on `source` at the music volume, replacing its clip.
    void Sound_Loop_Play(const engine::Ref<engine::AudioSource>& source, int index);
    void Sound_Stop_Play(const engine::Ref<engine::AudioSource>& source);
    // Plays the source's current clip again from its start.
    void Sound_Play(const engine::Ref<engine::AudioSource>& source);
    // Set the source's own volume to the effect or the music volume. A source's
    // volume also scales its one-shots, so these suit looping sources.
    void Sound_Volume_Init(const engine::Ref<engine::AudioSource>& source);
    void Sound_BGM_Volume_Init(const engine::Ref<engine::AudioSource>& source);

    // Around adverts and the offerwall: on iOS only, stop the music, and loop
    // clip `index` again afterwards; elsewhere nothing.
    void AD_BG_Sound_Stop();
    void AD_BG_Sound_Play(int index);

    engine::Ref<engine::AudioSource> Audio_Source_Effect;  // shared source of interface and effect sounds
    engine::Ref<engine::AudioSource> Audio_Source_Loop;    // shared source of the music loop
    std::vector<engine::AudioClipPtr> Audio_Clip;          // the clip table; position = index
    float Sound_Volume = 1.0f;                             // effect volume, 0 to 1
    float Sound_BGM_Volume = 1.0f;                         // music volume, 0 to 1

  private:
    // The clip at index, or nullptr after logging the warning.
    engine::AudioClipPtr Clip_At(int index) const;
    // The source, or nullptr after a warning naming the operation.
    static engine::AudioSource* Source_Of(const engine::Ref<engine::AudioSource>& source,
                                          const char* operation);
    void Loop_Play(const engine::Ref<engine::AudioSource>& source, int index, float volume,
                   const char* operation);
};
