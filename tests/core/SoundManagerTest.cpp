/*
 * Drives the sound manager inside a live runtime and judges it by the recording audio backend,
 * which keeps the clip, source, volume and loop flags of what was played. The fixture builds the
 * runtime first and then fetches the manager; tests start sounds by clip index, step frames where
 * time matters and read the records back. Two tests build their own runtime instead, because the
 * template cache or the resource roots must be prepared before the manager is loaded. The platform
 * setting and that cache are shared by the whole process, so they are reset around the tests that
 * depend on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/DEFINE_Script.h"
#include "core/SoundManager.h"
#include "core/Sound_Event.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;

namespace {

using test_support::kFrame;

// The runtime is a member, so it exists before SetUp asks for the manager and is still there
// during TearDown. Define_Init runs on both sides of a test because Define_OS is static and tests
// here assign it.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        DEFINE_Script::Define_Init();
        sm_ = SoundManager::i();
    }
    void TearDown() override {
        DEFINE_Script::Define_Init();
        engine::Log::SetStderr(true);
    }
    engine::RecordingAudioBackend& recorder() { return *engine::AudioSystem::Current().recording(); }
    AudioSource& effect() { return *sm_->Audio_Source_Effect.Get(); }
    AudioSource& loop() { return *sm_->Audio_Source_Loop.Get(); }
    // An empty string stands for a source without a clip, so a comparison with a clip name fails
    // instead of dereferencing null.
    std::string LoopClip() { return loop().clip() ? loop().clip()->name() : ""; }

    engine::Runtime rt_;
    SoundManager* sm_ = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, TemplateGivesOnePersistentManagerWithItsTableAndSources) {
    EXPECT_EQ(SoundManager::i(), sm_);
    EXPECT_EQ(sm_->gameObject().name(), "SoundManager");
    EXPECT_TRUE(sm_->gameObject().persistent());
    ASSERT_NE(sm_->Audio_Source_Effect.Get(), nullptr);
    ASSERT_NE(sm_->Audio_Source_Loop.Get(), nullptr);
    EXPECT_NE(sm_->Audio_Source_Effect.Get(), sm_->Audio_Source_Loop.Get());
    EXPECT_EQ(sm_->Sound_Volume, 1.0f);
    EXPECT_EQ(sm_->Sound_BGM_Volume, 1.0f);
    EXPECT_TRUE(recorder().plays().empty()) << "nothing plays until asked";

    // Every index the game names, with a length from the clip list.
    struct Named {
        int index;
        const char* clip;
    };
    const Named named[] = {{0, "UI_Button_Click"},  {72, "BGM_Lobby"},    {77, "BGM_Stage"},
                           {78, "BGM_Boss_Stage"},  {79, "BGM_Clear"},    {93, "BGM_DeathMode"},
                           {94, "SE_FlameThrower"}, {95, "SE_Drone_Fire"}};
    // The highest index named above is 95, so 96 entries are the fewest that keep the lookups in
    // range; a shorter table ends the test before any of them.
    ASSERT_GE(sm_->Audio_Clip.size(), 96u);
    for (const Named& n : named) {
        SCOPED_TRACE(n.index);
        ASSERT_NE(sm_->Audio_Clip[n.index], nullptr);
        EXPECT_EQ(sm_->Audio_Clip[n.index]->name(), n.clip);
    }
    // Covers the entries without a name above as well: a hole in the table is reported by index, a
    // clip of zero length by path.
    for (size_t i = 0; i < sm_->Audio_Clip.size(); ++i) {
        ASSERT_NE(sm_->Audio_Clip[i], nullptr) << i;
        EXPECT_GT(sm_->Audio_Clip[i]->length(), 0.0f) << sm_->Audio_Clip[i]->path() << " is in no clip list";
    }
}

TEST(SoundManagerTemplateTest, LoadsWithoutErrors) {
    test_support::QuietLog quiet;
    // An earlier test in the same process may have cached the template, and its load messages
    // would then not appear again. Clearing first makes the load happen while the capture below is
    // listening.
    engine::Templates::ClearCache();
    {
        engine::Runtime rt;
        LogCapture log;
        ASSERT_NE(SoundManager::i(), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    }
}

TEST_F(SoundManagerTest, IndexWithoutAClipWarnsAndLeavesTheSourceAlone) {
    // Valid music is started first so that the bad calls have something to disturb: its clip, loop
    // flag and playing state are checked after each of them.
    sm_->Sound_Loop_Play(sm_->Audio_Source_Loop, 77);
    // Index 5 is now in range but null, a case that a bounds check alone would let through.
    sm_->Audio_Clip[5] = nullptr;
    const int past_end = static_cast<int>(sm_->Audio_Clip.size());
    struct Op {
        const char* name;
        void (*play)(SoundManager&, int);
    };
    // The lambdas capture nothing, so they convert to plain function pointers. The one-shot is
    // aimed at the loop source on purpose: a valid one-shot clears the loop flag, and a rejected
    // one must not. The advert entry switches to iOS because on the other platforms that call
    // leaves the music alone.
    const Op ops[] = {
        {"one-shot", [](SoundManager& s, int i) { s.Sound_One_Play(s.Audio_Source_Loop, i); }},
        {"effect loop", [](SoundManager& s, int i) { s.Sound_Effect_Loop_Play(s.Audio_Source_Loop, i); }},
        {"music loop", [](SoundManager& s, int i) { s.Sound_Loop_Play(s.Audio_Source_Loop, i); }},
        {"after an advert (iOS)",
         [](SoundManager& s, int i) {
             DEFINE_Script::Define_OS = DEFINE_OS::IOS;
             s.AD_BG_Sound_Play(i);
             DEFINE_Script::Define_Init();
         }},
    };
    for (const Op& op : ops) {
        for (int index : {-1, past_end, past_end + 100, 5}) {
            SCOPED_TRACE(std::string(op.name) + " " + std::to_string(index));
            // Removes the record of the opening music, so an empty list below means that this call
            // played nothing.
            recorder().Clear();
            LogCapture log;
            op.play(*sm_, index);
            EXPECT_TRUE(log.Contains(LogLevel::Warning, std::to_string(index) + "번 사운드 클립 등록 안됨"));
            EXPECT_TRUE(recorder().plays().empty());
            EXPECT_EQ(LoopClip(), "BGM_Stage");
            EXPECT_TRUE(loop().loop());
            EXPECT_TRUE(loop().isPlaying());
        }
    }
    // Checks the exact text and that nothing else is logged, while the loop above only looks for
    // the message among the captured lines.
    LogCapture log;
    sm_->Sound_One_Play(sm_->Audio_Source_Effect, -1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "-1번 사운드 클립 등록 안됨");
}

TEST_F(SoundManagerTest, MusicLoopReplacesTheLoopingClipAtOnce) {
    // Differs from the effect volume, which is still 1, so the record shows which of the two
    // fields the music used.
    sm_->Sound_BGM_Volume = 0.25f;
    sm_->Sound_Loop_Play(sm_->Audio_Source_Loop, static_cast<int>(BGM_INDEX::STAGE));
    rt_.Step(kFrame);
    sm_->Sound_Loop_Play(sm_->Audio_Source_Loop, static_cast<int>(BGM_INDEX::LOBBY));
    EXPECT_EQ(LoopClip(), "BGM_Lobby");
    EXPECT_TRUE(loop().isPlaying());
    // The history keeps both plays, while LiveVoices counts those still sounding: two records with
    // one live voice mean that the second call cut off the first.
    EXPECT_EQ(recorder().Clips("Audio_Source_Loop"), (std::vector<std::string>{"BGM_Stage", "BGM_Lobby"}));
    EXPECT_EQ(recorder().LiveVoices(), 1u) << "the stage music stopped";
    const engine::AudioPlayRecord* last = recorder().Last();
    EXPECT_TRUE(last->loop);
    EXPECT_FALSE(last->oneShot);
    EXPECT_FLOAT_EQ(last->volume, 0.25f);

    // Loops last past their clip's length.
    test_support::StepFrames(rt_, 64 * 130);
    // The step above is 8320 frames at 64 a second, so 130 seconds have passed.
    EXPECT_TRUE(loop().isPlaying());
}

TEST_F(SoundManagerTest, OneShotsOverlapAtTheEffectVolumeWithoutTouchingTheSource) {
    sm_->Sound_Volume = 0.5f;
    // Raised beforehand so that the check further down can show a one-shot lowering it.
    effect().set_loop(true);
    sm_->Sound_One_Play(sm_->Audio_Source_Effect, 0);
    sm_->Sound_One_Play(sm_->Audio_Source_Effect, 0);
    sm_->Sound_One_Play(sm_->Audio_Source_Effect, 95);
    EXPECT_EQ(recorder().Count("UI_Button_Click", "Audio_Source_Effect"), 2);
    EXPECT_EQ(recorder().LiveVoices(), 3u);
    for (const engine::AudioPlayRecord& play : recorder().plays()) {
        EXPECT_TRUE(play.oneShot);
        EXPECT_FALSE(play.loop);
        EXPECT_FLOAT_EQ(play.volume, 0.5f);
    }
    EXPECT_FALSE(effect().loop());
    // The effect volume travels with the play itself: 0.5 in the record, 1.0 on the source.
    EXPECT_FLOAT_EQ(effect().volume(), 1.0f) << "the shared source's own volume is unchanged";

    // One-shots end with their clips.
    test_support::StepFrames(rt_, 64 * 2);
    // The 128 frames make two seconds, which outlasts both clips used here; no stop call is
    // needed.
    EXPECT_EQ(recorder().LiveVoices(), 0u);
}

TEST_F(SoundManagerTest, EffectLoopStopPlayAndVolumes) {
    // Two different volumes make a mix-up between the effect and music fields visible.
    sm_->Sound_Volume = 0.4f;
    sm_->Sound_BGM_Volume = 0.8f;
    sm_->Sound_Effect_Loop_Play(sm_->Audio_Source_Effect, 94);
    EXPECT_TRUE(effect().loop());
    EXPECT_EQ(effect().clip()->name(), "SE_FlameThrower");
    EXPECT_FLOAT_EQ(recorder().Last()->volume, 0.4f);

    sm_->Sound_Stop_Play(sm_->Audio_Source_Effect);
    EXPECT_FALSE(effect().isPlaying());
    // Takes no clip index: it starts the clip the source still holds after the stop, which gives
    // the second SE_FlameThrower record.
    sm_->Sound_Play(sm_->Audio_Source_Effect);
    EXPECT_TRUE(effect().isPlaying());
    EXPECT_EQ(recorder().Count("SE_FlameThrower"), 2);

    sm_->Sound_Loop_Play(sm_->Audio_Source_Loop, 72);
    sm_->Sound_BGM_Volume = 0.1f;
    // The music started at 0.8. These two calls copy their field into whichever source they are
    // given, so the same source goes to 0.1 and then to 0.4.
    sm_->Sound_BGM_Volume_Init(sm_->Audio_Source_Loop);
    EXPECT_FLOAT_EQ(loop().volume(), 0.1f);
    sm_->Sound_Volume_Init(sm_->Audio_Source_Loop);
    EXPECT_FLOAT_EQ(loop().volume(), 0.4f);

    LogCapture log;
    // Clip 0 exists, so the empty reference is the only thing wrong with this call.
    sm_->Sound_One_Play(engine::Ref<AudioSource>(), 0);
    sm_->Sound_Stop_Play(engine::Ref<AudioSource>());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "a missing source is reported, never a crash";
}

TEST_F(SoundManagerTest, MusicPausesAroundAdvertsOnIosOnly) {
    struct Case {
        DEFINE_OS os;
        bool playing_during_advert;
        const char* after;
    };
    // On iOS the music is stopped, and the later call starts the index it is given, 72, rather
    // than resuming the stage music. On the other two platforms neither call affects the music, so
    // clip 77 plays on.
    const Case cases[] = {
        {DEFINE_OS::ANDROID, true, "BGM_Stage"},
        {DEFINE_OS::IOS, false, "BGM_Lobby"},
        {DEFINE_OS::UNKNOWN, true, "BGM_Stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.os));
        DEFINE_Script::Define_OS = c.os;
        // Starting clip 77 in each pass removes whatever the case before left on the source.
        sm_->Sound_Loop_Play(sm_->Audio_Source_Loop, 77);
        sm_->AD_BG_Sound_Stop();
        EXPECT_EQ(loop().isPlaying(), c.playing_during_advert);
        sm_->AD_BG_Sound_Play(72);
        EXPECT_TRUE(loop().isPlaying());
        EXPECT_EQ(LoopClip(), c.after);
    }
}

TEST_F(SoundManagerTest, SoundEventPlaysOnItsOwnSourceFromClipEvents) {
    engine::GameObject* zombie = engine::GameObject::Create("Zombie_Model");
    // Sound_Event plays through the source on its own object, so the records carry the name
    // Zombie_Model and not that of a manager source.
    AudioSource* own = zombie->AddComponent<AudioSource>();
    zombie->AddComponent<Sound_Event>();
    EXPECT_EQ(zombie->SendMessage("Sound_One_Play", 95), 1);
    EXPECT_EQ(zombie->SendMessage("Sound_Loop_Play", 79), 1);
    EXPECT_EQ(recorder().Clips("Zombie_Model"), (std::vector<std::string>{"SE_Drone_Fire", "BGM_Clear"}));
    EXPECT_TRUE(recorder().plays()[0].oneShot);
    EXPECT_TRUE(own->loop());
    EXPECT_EQ(own->clip()->name(), "BGM_Clear");

    LogCapture log;
    // A string is not converted to the int the method takes, even when its text is a number: one
    // warning, and the record count stays at 2.
    zombie->SendMessage("Sound_One_Play", std::string("95"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(recorder().plays().size(), 2u);
}

TEST(SoundManagerFallbackTest, MissingTemplateLeavesAManagerWithoutSound) {
    engine::Log::SetStderr(false);
    const std::filesystem::path empty = std::filesystem::path(GRIMHOLD_BINARY_DIR) / "h-clocks-no-resources";
    std::filesystem::create_directories(empty);
    {
        engine::TextAssetRootsScope roots({empty});
        // A template cached by an earlier test would hide that the file is missing. The second
        // clear, after the roots are restored, keeps this failed lookup from reaching later tests.
        engine::Templates::ClearCache();
        engine::Runtime rt;
        LogCapture log;
        SoundManager* sm = SoundManager::i();
        ASSERT_NE(sm, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "100_Common_Prefab/SoundManager"));
        EXPECT_TRUE(sm->gameObject().persistent());
        // Without the template the clip table has no entry even for index 0, so the call has to
        // warn before it reads the table.
        sm->Sound_One_Play(sm->Audio_Source_Effect, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "0번 사운드 클립 등록 안됨"));
    }
    engine::Templates::ClearCache();
    engine::Log::SetStderr(true);
}
