/*
 * Drives AudioSource components inside a live Runtime and checks what reaches a recording backend
 * in place of heard sound. The fixture loads a clip list with known lengths; a test then starts
 * sounds, steps whole frames of 1/64 s and compares source state with the backend's play records
 * and live voice count. That step is exact in binary, so a clip's end can be pinned to one frame.
 * The clip registry is static, so the fixture clears it before and after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "engine/time/Time.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using namespace engine;

namespace {

using test_support::kFrame;

// A clip table as game components keep one (a sound manager's list of clips by index).
class ClipTable : public Component {
  public:
    std::vector<AudioClipPtr> clips;
};

// Registers the type under the name that the template in ClipTableFieldReadsPathsAndNulls uses,
// and binds the JSON key "clips" to the vector.
GRIMHOLD_COMPONENT(ClipTable, "AudioTest_ClipTable", t.Field("clips", &ClipTable::clips))

class AudioTest : public ::testing::Test {
  protected:
    test_support::QuietLog quiet_;
    // Members are built before this body runs, so the fixture root is already in place when
    // LoadList looks up its relative path. Clearing first keeps clips left in the static registry
    // from affecting the lengths read here.
    AudioTest() : roots_({GRIMHOLD_TEST_FIXTURES}) {
        AudioClips::Clear();
        EXPECT_TRUE(AudioClips::LoadList("audio/clips"));
        shot_ = AudioClips::Load("Sound/Shot");    // 0.5 s
        click_ = AudioClips::Load("Sound/Click");  // 0.25 s
        music_ = AudioClips::Load("Sound/Music");  // 2 s
    }
    ~AudioTest() override { AudioClips::Clear(); }

    // With playOnAwake off, the play records come from the test's own Play and PlayOneShot calls.
    // The source has no clip yet; a test that needs a main clip sets one.
    AudioSource* MakeSource(const std::string& name) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->set_playOnAwake(false);
        return source;
    }
    // Needs a current audio system whose backend is the recording one, since the pointer is
    // dereferenced directly.
    RecordingAudioBackend& rec() { return *AudioSystem::Current().recording(); }
    void Run(int frames) { test_support::StepFrames(rt, frames); }

    TextAssetRootsScope roots_;
    Runtime rt;
    AudioClipPtr shot_, click_, music_;
};

}  // namespace

// A one-shot gets its own voice, and its scale multiplies the source volume for that voice alone:
// 0.8 * 0.5 = 0.4 for the shots, and 0.8 for the click, which passes no scale. The source loops,
// yet its one-shots are recorded as not looping.
TEST_F(AudioTest, OneShotsOverlapAndLeaveTheSourceVolumeAndMainClipAlone) {
    AudioSource* source = MakeSource("SoundManager");
    source->set_volume(0.8f);
    source->set_clip(music_);
    source->set_loop(true);
    source->Play();
    source->PlayOneShot(shot_, 0.5f);
    Run(8);
    source->PlayOneShot(shot_, 0.5f);
    source->PlayOneShot(click_);

    ASSERT_EQ(rec().plays().size(), 4u);
    const AudioPlayRecord& main = rec().plays()[0];
    EXPECT_EQ(main.clip, "Music");
    EXPECT_FALSE(main.oneShot);
    EXPECT_TRUE(main.loop);
    EXPECT_FLOAT_EQ(main.volume, 0.8f);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(rec().plays()[i].clip, "Shot");
        EXPECT_TRUE(rec().plays()[i].oneShot);
        EXPECT_FALSE(rec().plays()[i].loop);
        EXPECT_FLOAT_EQ(rec().plays()[i].volume, 0.4f);
    }
    EXPECT_FLOAT_EQ(rec().plays()[3].volume, 0.8f);
    EXPECT_EQ(rec().LiveVoices(), 4u);  // all sounding together
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_EQ(source->clip(), music_);

    Run(16);  // the click (0.25 s) has ended, both shots still sound
    EXPECT_EQ(rec().LiveVoices(), 3u);
    Run(8);  // the first shot ends 0.5 s after it started, the second 8 frames later
    EXPECT_EQ(rec().LiveVoices(), 2u);
    // Frame 40: the second shot started at frame 8 and lasts 32 frames, which leaves just the
    // looping music.
    Run(8);
    EXPECT_EQ(rec().LiveVoices(), 1u);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip(), music_);
    EXPECT_FLOAT_EQ(source->time(), 40 * kFrame);
}

TEST_F(AudioTest, PlayRestartsTheMainClipFromItsStart) {
    AudioSource* source = MakeSource("Player");
    source->set_clip(music_);
    source->Play();
    Run(32);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    // Calling Play on a playing source rewinds it at once, with no frame in between, and adds a
    // second record.
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(rec().Count("Music"), 2);
    EXPECT_EQ(rec().LiveVoices(), 1u);  // the first voice was stopped, not doubled
    // 127 frames are 1.984 s, just short of the 2 s clip. Had the end been timed from the first
    // Play, the clip would have stopped after 96 of them.
    Run(127);
    EXPECT_TRUE(source->isPlaying());  // 2 s clip, timed from the restart
    Run(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec().LiveVoices(), 0u);
}

TEST_F(AudioTest, NonLoopingClipEndsAtItsLengthOnRealTime) {
    struct Case {
        bool loop;
        float timeScale;
        int frames;
        bool playing;
    };
    // The shot is 0.5 s = 32 frames; sounds run on real time, so a time scale changes nothing.
    const std::vector<Case> cases = {
        {false, 1.0f, 31, true}, {false, 1.0f, 32, false}, {false, 0.0f, 32, false},
        {false, 2.0f, 31, true}, {true, 1.0f, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loop " + std::to_string(c.loop) + " scale " + std::to_string(c.timeScale) + " frames " +
                     std::to_string(c.frames));
        Time::set_timeScale(c.timeScale);
        AudioSource* source = MakeSource("Case");
        source->set_clip(shot_);
        source->set_loop(c.loop);
        source->Play();
        Run(c.frames);
        EXPECT_EQ(source->isPlaying(), c.playing);
        // Removes this case's source and restores the global time scale, then gives the
        // destruction a frame to take effect before the next case starts.
        Destroy(&source->gameObject());
        Time::set_timeScale(1.0f);
        Run(1);
    }
    AudioSource* looping = MakeSource("Looping");
    looping->set_clip(shot_);
    looping->set_loop(true);
    looping->Play();
    Run(40);
    // 40 frames are 0.625 s; less one 0.5 s pass, that leaves 0.125 s, or 8 frames.
    EXPECT_FLOAT_EQ(looping->time(), 8 * kFrame);  // wrapped once
}

// Records are kept in call order across sources, and the filters match the name of the source's
// GameObject. Frame numbers count from 0, so a play made after Run(2) carries frame 2.
TEST_F(AudioTest, RecordKeepsTheOrderAndTellsSourcesApart) {
    AudioSource* ui = MakeSource("SoundManager");
    AudioSource* enemy = MakeSource("Zombie_01");
    ui->PlayOneShot(click_);
    Run(2);
    enemy->set_clip(music_);
    enemy->Play();
    ui->PlayOneShot(shot_, 0.25f);
    enemy->PlayOneShot(shot_);

    EXPECT_EQ(rec().Clips(), (std::vector<std::string>{"Click", "Music", "Shot", "Shot"}));
    EXPECT_EQ(rec().Clips("Zombie_01"), (std::vector<std::string>{"Music", "Shot"}));
    EXPECT_EQ(rec().Count("Shot"), 2);
    EXPECT_EQ(rec().Count("Shot", "SoundManager"), 1);
    ASSERT_NE(rec().Last(), nullptr);
    EXPECT_EQ(rec().Last()->source, "Zombie_01");
    EXPECT_EQ(rec().plays()[0].frame, 0u);
    EXPECT_EQ(rec().plays()[1].frame, 2u);
    rec().Clear();
    EXPECT_EQ(rec().Last(), nullptr);
}

TEST_F(AudioTest, PauseHoldsStopEndsAndAHiddenSourceIsSilent) {
    AudioSource* source = MakeSource("Music");
    source->set_clip(music_);
    source->Play();
    source->PlayOneShot(shot_);
    Run(16);
    // Pause acts on the whole source: both the main voice and the one-shot are held, and isPlaying
    // turns false although the voices still exist.
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec().PausedVoices(), 2u);
    Run(64);
    // Time stands at the 16 frames played before the pause; the 64 paused frames add nothing.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(rec().PausedVoices(), 0u);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec().LiveVoices(), 0u);

    source->Play();
    source->gameObject().SetActive(false);  // hiding stops it
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(rec().LiveVoices(), 0u);
    // Captured from here on, so the two warnings counted below come from the two refused calls on
    // the inactive object.
    LogCapture log;
    source->Play();
    source->PlayOneShot(shot_);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    // One record from the first Play and one from the Play before hiding; the refused Play left
    // none.
    EXPECT_EQ(rec().Count("Music"), 2);
}

TEST_F(AudioTest, DestroyingASourceStopsItsVoices) {
    AudioSource* source = MakeSource("Effect");
    source->set_clip(music_);
    source->Play();
    source->PlayOneShot(shot_);
    // Destruction gets one frame to complete; after it neither the main voice nor the one-shot may
    // remain.
    Destroy(&source->gameObject());
    Run(1);
    EXPECT_EQ(rec().LiveVoices(), 0u);
}

TEST_F(AudioTest, TemplateSourceTakesItsClipByPathAndPlaysOnAwake) {
    nlohmann::json node = {
        {"name", "Audio_Loop"},
        {"components",
         {{{"type", "AudioSource"}, {"clip", "Sound/Music"}, {"loop", true}, {"volume", 1.5}, {"mute", true}},
          {{"type", "AudioSource"}, {"clip", "Sound/Shot"}, {"playOnAwake", false}}}}};
    // Starts at -1 so that a 0 afterwards proves Build wrote the count.
    int errors = -1;
    GameObject* go = Templates::Build(node, "test", nullptr, &errors);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(errors, 0);
    auto sources = go->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0]->clip(), music_);  // shared with the registry
    // The template's 1.5 is clamped to 1 without counting as an error.
    EXPECT_FLOAT_EQ(sources[0]->volume(), 1.0f);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    // Awake playback begins during Build, before any frame is stepped. A muted source still starts
    // its voice, and the record carries the mute flag.
    ASSERT_EQ(rec().plays().size(), 1u);
    EXPECT_TRUE(rec().plays()[0].muted);
    EXPECT_TRUE(rec().plays()[0].loop);
}

TEST_F(AudioTest, ClipTableFieldReadsPathsAndNulls) {
    nlohmann::json node = nlohmann::json::parse(R"({"name": "SoundManager", "components": [
        {"type": "AudioTest_ClipTable", "clips": ["Sound/Click", null, "Sound/Music", 7]}]})");
    int errors = -1;
    GameObject* go = Templates::Build(node, "test", nullptr, &errors);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(errors, 1);  // the 7
    const auto& clips = go->GetComponent<ClipTable>()->clips;
    // A bad entry keeps its slot as null, so the clips after it stay at the index the list gives
    // them. An explicit null does the same but isn't an error.
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[0], click_);
    EXPECT_EQ(clips[1], nullptr);
    EXPECT_EQ(clips[2], music_);
    EXPECT_EQ(clips[3], nullptr);
}

TEST_F(AudioTest, ClipListsAndUnlistedClips) {
    LogCapture log;
    // Bad entries are logged one by one and don't fail the list: the call returns true and the
    // good clip is usable. A list that can't be found returns false.
    EXPECT_TRUE(AudioClips::LoadList("audio/broken_clips"));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_FLOAT_EQ(AudioClips::Load("Sound/Good")->length(), 1.5f);
    EXPECT_FALSE(AudioClips::LoadList("audio/none"));

    AudioClipPtr unlisted = AudioClips::Load("Sound/Unlisted");
    ASSERT_NE(unlisted, nullptr);
    EXPECT_EQ(unlisted->name(), "Unlisted");
    EXPECT_FLOAT_EQ(unlisted->length(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound/Unlisted"));
    // The placeholder made for an unlisted path is registered, so asking again gives the same
    // object. That identity lets the later list fill in its length for holders of the pointer.
    EXPECT_EQ(AudioClips::Load("Sound/Unlisted"), unlisted);
    EXPECT_EQ(AudioClips::Load(""), nullptr);

    // A list read later gives its length to the clip already handed out.
    AudioClips::ReadList(nlohmann::json::parse(R"([{"path": "Sound/Unlisted", "length": 3}])"), "inline");
    EXPECT_FLOAT_EQ(unlisted->length(), 3.0f);

    // A one-shot of a 0 s clip ends at the next frame rather than hanging on.
    AudioSource* source = MakeSource("Zero");
    source->PlayOneShot(AudioClip::Create("Empty", 0.0f));
    // No main clip is set here, so isPlaying also counts one-shots.
    EXPECT_TRUE(source->isPlaying());
    Run(1);
    EXPECT_FALSE(source->isPlaying());
}
