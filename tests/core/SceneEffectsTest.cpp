/*
 * Checks tweens, particle effects with their sounds, and the frame-rate components by running them
 * in a live engine runtime. EffectTest sets up a canvas, an event system and template roots that
 * include the fixtures; a test then opens a fixture template or builds an object by hand, advances
 * frames and reads back transforms, recorded sounds, logs or counters. Several rules are tables of
 * cases looped over in one runtime, so a case destroys its object and steps once before the next
 * begins. Time scale is shared by the whole runtime, and the loops that change it put it back to
 * 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Button_Script.h"
#include "core/FPSDisplay.h"
#include "core/FrameRateLimiter.h"
#include "core/IPHONE_X_Script.h"
#include "core/Particle_Control.h"
#include "core/Particle_Event.h"
#include "core/SoundManager.h"
#include "core/TWEEN_Effect_Script.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/device/Device.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "support/FrameStepper.h"

using engine::GameObject;
using engine::Ref;
using engine::TweenType;
using engine::Vector2;
using engine::Vector3;

namespace {

using test_support::kFrame;

// Receives a button's relayed events and counts releases, so a press that is never released leaves
// the count at 0.
class Press_Counter : public Button_Relay_Panel {
  public:
    int ups = 0;
    void Button_Down_Event(const std::string&) override {}
    void Button_Up_Event(const std::string&) override { ++ups; }
};

// Adds the fixture folder in front of the roots already in force, which stay in the list. It runs
// while roots_ is being initialised, so it reads the roots from before the fixture's own scope.
std::vector<std::filesystem::path> Fixture_Roots() {
    std::vector<std::filesystem::path> roots = engine::TextAssets::Roots();
    roots.insert(roots.begin(), std::filesystem::path(GRIMHOLD_TEST_FIXTURES) / "Resources");
    return roots;
}

// Angles read back in [0, 360) as signed degrees.
float Signed(float degrees) {
    // 350 becomes -10, while 180 stays 180. A reading just under 360 also comes out close to 0, so
    // a near comparison with 0 does not miss by a whole turn.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// Member order matters: roots_ is built before the runtime and outlives it, since members are
// destroyed in reverse.
class EffectTest : public ::testing::Test {
  protected:
    // The members exist before this body runs, so the runtime is ready when the canvas is created.
    // The template cache is cleared here and again at the end, so templates loaded under one set
    // of roots are not reused under another.
    EffectTest() : roots_(Fixture_Roots()) {
        engine::Log::SetStderr(false);
        engine::Templates::ClearCache();
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        canvas_->AddComponent<engine::CanvasScaler>()->set_referenceResolution({1280, 720});
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    ~EffectTest() override {
        // The limiter test installs a lambda that refers to a vector local to its body. That
        // vector is gone by now, so the function has to be dropped before another frame could call
        // it.
        FrameRateLimiter::Set_Sleep_Function(nullptr);
        engine::Templates::ClearCache();
        engine::Log::SetStderr(true);
    }
    void Step(int frames = 1) { test_support::StepFrames(rt_, frames); }
    // Counts 64 frames to the second: 0.25 gives 16 and 1.25 gives 80. The cast drops any
    // fraction, so use multiples of 1/64.
    void Seconds(float seconds) { Step(static_cast<int>(seconds * 64)); }
    // Instantiates a fixture template, at the root when parent is null. The log capture covers the
    // instantiation alone, so errors logged later are not counted here. A failed load marks the
    // test failed but still returns null to the caller.
    GameObject* Open(const std::string& name, GameObject* parent) {
        engine::LogCapture log;
        GameObject* go =
            engine::Templates::Instantiate("Test_Panels/" + name, parent ? &parent->transform() : nullptr);
        EXPECT_NE(go, nullptr) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << name;
        return go;
    }
    engine::RecordingAudioBackend& Recorder() { return *engine::AudioSystem::Current().recording(); }

    engine::TextAssetRootsScope roots_;
    engine::Runtime rt_;
    GameObject* canvas_ = nullptr;
};

}  // namespace

// The name is checked in both directions: the registry has to find a type by it, and an instance
// created from that type has to report the same name.
TEST_F(EffectTest, EveryPanelAndEffectComponentRegistersUnderItsClassName) {
    const char* names[] = {"OBJECT_SIBLING_Script",   "Button_Script",        "NOTE_POPUP_Panel_Script",
                           "APPLICATION_QUIT_Script", "LOADING_Panel_Script", "LOADING_ROTATION_Panel_Script",
                           "SIZE_DELTA_Script",       "TWEEN_Effect_Script",  "Particle_Control",
                           "Particle_Event",          "FPSDisplay",           "FrameRateLimiter",
                           "IPHONE_X_Script"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const engine::ComponentType* type = engine::ComponentRegistry::Instance().Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->create()->TypeName(), name);
    }
    // This component is built without a game object, so both calls have to work without an owner.
    IPHONE_X_Script notch;
    notch.IPhoneX_Screen_Check();
    EXPECT_TRUE(notch.Android_Check());
}

// ---- tweens ----

TEST_F(EffectTest, CodeDrivenTweenWaitsThenSnapsToItsStartAndRunsToItsEnd) {
    GameObject* button = Open("Upgrade_Button", canvas_);
    auto* tween = button->GetComponent<TWEEN_Effect_Script>();
    // With a component-driven kind the tween would play on enable, and the checks that nothing
    // moves would fail for the wrong reason.
    ASSERT_EQ(tween->Control_Kind, TWEEN_Control::CODE);
    engine::Transform& t = button->transform();
    // Created: the start values at once, z 0; enabled: nothing moves.
    EXPECT_EQ(t.localScale(), Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(t.localPosition(), Vector3(0, -40, 0));
    EXPECT_NEAR(Signed(t.localEulerAngles().z), -10, 1e-3f);
    // 20 frames are about 0.31 s, more than half of this tween's 0.5 s run, so a tween started by
    // mistake would show clearly.
    Step(20);
    EXPECT_FALSE(engine::Tween::IsTweening(*button));
    EXPECT_EQ(t.localScale(), Vector3(0.5f, 0.5f, 0));

    // Values that lie outside the tween's range, so the checks right after TWEEN_Start prove it
    // writes the start values at once, before any frame runs.
    t.set_localScale({3, 3, 3});
    t.set_localPosition({7, 7, 7});
    tween->TWEEN_Start();
    EXPECT_EQ(t.localScale(), Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(t.localPosition(), Vector3(0, -40, 0));
    Seconds(0.25f);
    // Half way: the rotation goes the short way through 0, not round through 180.
    EXPECT_NEAR(Signed(t.localEulerAngles().z), 0, 1e-3f);
    // Half way from 0.5 to 1.5.
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-5f);
    Seconds(0.25f);
    EXPECT_EQ(t.localScale(), Vector3(1.5f, 1.5f, 0));
    EXPECT_NEAR(t.localEulerAngles().z, 10, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, 40, 1e-4f) << "the ping-pong group is at its far end";
    // The move takes 0.5 s each way, so one second after the start it is back at -40.
    Seconds(0.5f);
    EXPECT_NEAR(t.localPosition().y, -40, 1e-4f) << "and back";
    EXPECT_TRUE(engine::Tween::IsTweening(*button)) << "looping until cancelled";
}

TEST_F(EffectTest, TweenKindIsTheEaseOfAOnceGroupAndTheLoopKindOfALoopingOne) {
    struct Case {
        const char* what;
        TWEEN_PlayType play;
        TweenType kind;
        float seconds;
        float x;
    };
    // All cases move x from 0 to 100 in one second. At half time ease in gives 0.5 squared, so 25,
    // and ease out gives 1 minus 0.5 squared, so 75. At 1.25 s a ping-pong is a quarter of the way
    // back, at 75, while a restart is a quarter into its second pass, at 25.
    const Case cases[] = {
        {"once, linear", TWEEN_PlayType::ONCE, TweenType::linear, 0.5f, 50},
        {"once, ease in", TWEEN_PlayType::ONCE, TweenType::easeInQuad, 0.5f, 25},
        {"once, ease out", TWEEN_PlayType::ONCE, TweenType::easeOutQuad, 0.5f, 75},
        {"once, a loop kind eases linearly", TWEEN_PlayType::ONCE, TweenType::pingPong, 0.5f, 50},
        {"once, done", TWEEN_PlayType::ONCE, TweenType::pingPong, 1.5f, 100},
        {"loop, ping-pong on its way back", TWEEN_PlayType::LOOP, TweenType::pingPong, 1.25f, 75},
        {"loop, restart", TWEEN_PlayType::LOOP, TweenType::restart, 1.25f, 25},
        {"loop, an ease kind restarts", TWEEN_PlayType::LOOP, TweenType::easeInQuad, 1.25f, 25},
        {"another play type starts nothing", static_cast<TWEEN_PlayType>(2), TweenType::linear, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("Effect", &canvas_->transform());
        // Inactive while the fields are filled in; otherwise the component could be enabled, and
        // play, with its default values.
        go->SetActive(false);
        auto* tween = go->AddComponent<TWEEN_Effect_Script>();
        tween->Move_On = true;
        tween->Move_Start_Pos = {0, 10};
        tween->Move_End_Pos = {100, 10};
        tween->Move_Time = 1;
        tween->Move_Play_Type = c.play;
        tween->Move_EaseType = c.kind;
        go->SetActive(true);  // a component-driven tween plays on enable
        Seconds(c.seconds);
        EXPECT_NEAR(go->transform().localPosition().x, c.x, 1e-3f);
        // Start and end share y = 10, so it must hold throughout. In the case that starts no
        // tween, x 0 with y 10 shows that the start position is applied all the same.
        EXPECT_EQ(go->transform().localPosition().y, 10);
        engine::Destroy(go);
        // Lets the destruction go through before the next case creates its object.
        Step();
    }
}

TEST_F(EffectTest, DisablingMidTweenRestoresTheStartAndEnablingPlaysAgain) {
    GameObject* go = GameObject::Create("Effect", &canvas_->transform());
    go->SetActive(false);
    auto* tween = go->AddComponent<TWEEN_Effect_Script>();
    tween->Scale_On = true;
    tween->Scale_Start_Size = {1, 1};
    tween->Scale_End_Size = {2, 2};
    tween->Rotate_On = true;
    tween->Rotate_End_Angle = {0, 0, 90};
    go->SetActive(true);
    Seconds(0.5f);
    EXPECT_NEAR(go->transform().localScale().x, 1.5f, 1e-5f);

    // Disabled half way, at scale 1.5. The start size has no depth, hence z 0, and the start angle
    // was left unset, hence 0.
    go->SetActive(false);
    EXPECT_EQ(go->transform().localScale(), Vector3(1, 1, 0));
    EXPECT_NEAR(Signed(go->transform().localEulerAngles().z), 0, 1e-3f);
    EXPECT_FALSE(engine::Tween::IsTweening(*go));
    // A full second passes while disabled, long enough for a leftover tween to reach its end and
    // show.
    Seconds(1);
    EXPECT_EQ(go->transform().localScale(), Vector3(1, 1, 0));

    go->SetActive(true);
    // Longer than the one-second run, so this also checks that the end values hold once the tween
    // is done.
    Seconds(1.25f);
    EXPECT_EQ(go->transform().localScale(), Vector3(2, 2, 0));
    EXPECT_NEAR(go->transform().localEulerAngles().z, 90, 1e-3f);
}

// A z scale of 0 flattens the object's matrix so that it has no inverse; hit testing must not
// depend on inverting it.
TEST_F(EffectTest, ScaleTweenWithZeroDepthLeavesTheControlPressable) {
    GameObject* button = Open("Upgrade_Button", canvas_);
    auto* counter = button->AddComponent<Press_Counter>();
    button->GetComponent<TWEEN_Effect_Script>()->TWEEN_Start();
    Seconds(0.5f);
    // Guards the premise: with any other depth the press below would prove nothing.
    ASSERT_EQ(button->transform().localScale().z, 0);
    EXPECT_TRUE(engine::UiSystem::IsHittable(*button));
    const Vector2 at = engine::UiSystem::ScreenCenterOf(*button);
    engine::UiSystem::PressAt(at);
    engine::UiSystem::ReleaseAt(at);
    Step(2);
    EXPECT_EQ(counter->ups, 1);
}

// ---- effect objects ----

TEST_F(EffectTest, ParticleControlDestroysItsObjectOnScaledTimeAndPlaysItsSound) {
    SoundManager* sm = SoundManager::i();
    // The two volumes differ so that the recorded volume tells which setting was used.
    sm->Sound_Volume = 0.25f;
    sm->Sound_BGM_Volume = 0.75f;
    struct Case {
        const char* what;
        int sound;
        bool loop;
        float life;
        float time_scale;
    };
    const Case cases[] = {
        {"no sound", -1, false, 5, 1.0f},
        {"once at the effect volume", 3, false, 0.5f, 1.0f},
        {"looped at the music volume", 3, true, 0.5f, 1.0f},
        {"slowed time lives longer", -1, false, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forgets the sounds of earlier cases, so the first recorded play belongs to this one.
        Recorder().Clear();
        GameObject* go = GameObject::Create("Hit_Effect");
        // The source must not play by itself, or its play would be recorded next to the one the
        // effect asks for.
        go->AddComponent<engine::AudioSource>()->set_playOnAwake(false);
        auto* effect = go->AddComponent<Particle_Control>();
        effect->m_nSoundIdx = c.sound;
        effect->m_bSoundLoop = c.loop;
        effect->m_fDestoryTime = c.life;
        // Turns false once the object is destroyed. The plain pointers go and effect must not be
        // used after that point.
        Ref<GameObject> ref(go);
        engine::Time::set_timeScale(c.time_scale);
        Step();  // it starts
        EXPECT_EQ(effect->Audio_Source.Get(), go->GetComponent<engine::AudioSource>());
        if (c.sound < 0) {
            EXPECT_TRUE(Recorder().plays().empty());
        } else {
            ASSERT_EQ(Recorder().plays().size(), 1u);
            const engine::AudioPlayRecord& play = Recorder().plays()[0];
            EXPECT_EQ(play.source, "Hit_Effect");
            EXPECT_EQ(play.clip, "SE_003");
            EXPECT_EQ(play.oneShot, !c.loop);
            EXPECT_EQ(play.loop, c.loop);
            EXPECT_FLOAT_EQ(play.volume, c.loop ? 0.75f : 0.25f);
        }
        // A life of 0.5 s is 32 frames at normal speed and 64 at half speed. With the starting
        // step already taken, the object must still exist one frame before that count and be gone
        // by two frames after it.
        const int frames = static_cast<int>(c.life / c.time_scale * 64);
        Step(frames - 2);
        EXPECT_TRUE(ref);
        Step(3);
        EXPECT_FALSE(ref);
        engine::Time::set_timeScale(1.0f);
    }
}

TEST_F(EffectTest, ParticleEventPlaysTheEffectAtItsIndexWithItsChildren) {
    SoundManager::i();
    GameObject* go = Open("Hit_Effect", nullptr);
    auto* events = go->GetComponent<Particle_Event>();
    ASSERT_EQ(events->Parent_Particle_OJ.size(), 2u);
    // Takes a path below the effect's root. The path must exist and carry a particle system, as
    // the lookups are not checked.
    auto playing = [&](const char* path) {
        return go->transform().Find(path)->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying();
    };
    EXPECT_FALSE(playing("Spark"));
    events->Particle_Play(0);
    EXPECT_TRUE(playing("Spark"));
    EXPECT_TRUE(playing("Spark/Spark_Trail"));
    EXPECT_FALSE(playing("Smoke"));
    // An animation's clip event.
    EXPECT_EQ(go->SendMessage("Particle_Play", 1), 1);
    EXPECT_TRUE(playing("Smoke"));

    // Two effects make 0 and 1 the valid indices. One index above, one below and a string argument
    // must each log a warning and do no more harm than that.
    engine::LogCapture log;
    events->Particle_Play(2);
    events->Particle_Play(-1);
    go->SendMessage("Particle_Play", std::string("1"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);

    // The template's lifetime and sound.
    auto* control = go->GetComponent<Particle_Control>();
    EXPECT_EQ(control->m_nSoundIdx, 3);
    EXPECT_FLOAT_EQ(control->m_fDestoryTime, 0.5f);
    EXPECT_FALSE(control->m_bSoundLoop);
}

// ---- frame rate ----

TEST_F(EffectTest, FpsDisplayCountsFramesPerRealSecond) {
    struct Case {
        float dt;
        float time_scale;
        int frames;
        int fps;
    };
    // These frame times are exact in binary, so 64 steps of 1/64 add up to exactly one second. The
    // last case slows the time scale to a quarter yet still expects 64, because real time is what
    // counts.
    const Case cases[] = {{1.0f / 64, 1.0f, 64, 64}, {1.0f / 32, 1.0f, 32, 32}, {1.0f / 64, 0.25f, 64, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.time_scale));
        GameObject* go = GameObject::Create("FPS");
        auto* fps = go->AddComponent<FPSDisplay>();
        engine::Time::set_timeScale(c.time_scale);
        // Stops one frame short of the second. The component's first frame counts too, so 63 steps
        // give a count of 63.
        for (int f = 0; f < c.frames - 1; ++f) rt_.Step(c.dt);
        EXPECT_EQ(fps->Fps_View_Count, 0) << "not a full second yet";
        EXPECT_EQ(fps->Fps_Now_Count, c.frames - 1);
        rt_.Step(c.dt);
        engine::Time::set_timeScale(1.0f);
        EXPECT_EQ(fps->Fps_View_Count, c.fps);
        EXPECT_EQ(fps->Fps_Now_Count, 0);
        // Exactly zero, as the frames fill the second with nothing left over.
        EXPECT_EQ(fps->deltaTime, 0.0f);
        EXPECT_EQ(fps->Label_Text, "Fps : " + std::to_string(c.fps));
        engine::Destroy(go);
        Step();
    }
}

TEST_F(EffectTest, FpsLabelIsSizedFromTheScreenHeight) {
    struct Case {
        int width, height;
        int box, font;
    };
    // The box is 2% of the height and the font 4%, each truncated separately: 1080 gives 21.6 and
    // 43.2, so 21 and 43, not twice 21. At a height of 49 the box shrinks to 0 while the font
    // stays at 1.
    const Case cases[] = {{1920, 1080, 21, 43}, {1280, 720, 14, 28}, {640, 360, 7, 14}, {100, 49, 0, 1}};
    // One component serves all the sizes, so the label has to follow a screen that changes while
    // it is running.
    auto* fps = GameObject::Create("FPS")->AddComponent<FPSDisplay>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        engine::Device::State().screenWidth = c.width;
        engine::Device::State().screenHeight = c.height;
        Step();
        EXPECT_EQ(fps->Label_Font_Size, c.font);
        // y is measured from the bottom here, so the top edge strip starts at height minus box:
        // 1080 - 21 = 1059.
        EXPECT_EQ(fps->Label_Rect, engine::Rect(0, static_cast<float>(c.height - c.box),
                                                static_cast<float>(c.width), static_cast<float>(c.box)))
            << "top left, as wide as the screen";
        EXPECT_EQ(fps->Label_Color, engine::Color::white());
    }
}

TEST_F(EffectTest, FrameRateLimiterSleepsWhatIsLeftOfTheFrameOnRealTime) {
    std::vector<int> sleeps;
    // Records the requested milliseconds instead of sleeping, which keeps the test fast and its
    // results exact.
    FrameRateLimiter::Set_Sleep_Function([&](int ms) { sleeps.push_back(ms); });
    struct Case {
        const char* what;
        float max_frames;
        float frame_seconds;
        float time_scale;
        int sleep;  // 0: no sleep
        float max_after;
    };
    // The sleep is the frame's share of a second less the time already spent, truncated. 30 fps
    // allows 33.3 ms, so a 10 ms frame leaves 23; 4 fps allows 250, leaving 240; 59 fps allows
    // 16.9, so 1 ms spent leaves 15, where rounding would give 16. A 40 ms frame has nothing left,
    // so no sleep is asked for.
    const Case cases[] = {
        {"30 fps, 10 ms frame", 30, 0.010f, 1.0f, 23, 30},
        {"slowed time does not lengthen it", 30, 0.010f, 0.2f, 23, 30},
        {"below 4 is raised to 4", 2, 0.010f, 1.0f, 240, 4},
        {"just below 4", 3.5f, 0.0f, 1.0f, 250, 4},
        {"59 fps truncates", 59, 0.001f, 1.0f, 15, 59},
        {"frame already longer", 30, 0.040f, 1.0f, 0, 30},
        {"60 is not limited", 60, 0.0f, 1.0f, 0, 60},
        {"the default is not limited", 9999, 0.0f, 1.0f, 0, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = GameObject::Create("Limiter");
        auto* limiter = go->AddComponent<FrameRateLimiter>();
        limiter->MaxFrames = c.max_frames;
        sleeps.clear();
        engine::Time::set_timeScale(c.time_scale);
        rt_.Step(c.frame_seconds);
        engine::Time::set_timeScale(1.0f);
        // Comparing the whole list also catches a second sleep within the same frame.
        EXPECT_EQ(sleeps, c.sleep ? std::vector<int>{c.sleep} : std::vector<int>{});
        // The raised minimum is written back to the field: 2 and 3.5 both read 4 afterwards.
        EXPECT_EQ(limiter->MaxFrames, c.max_after);
        engine::Destroy(go);
        Step();
    }
    // Ties the 9999 used in the last case to the value a new component really starts with.
    EXPECT_EQ(FrameRateLimiter().MaxFrames, 9999);
}

TEST_F(EffectTest, FrameRateTemplateCarriesTheLimit) {
    GameObject* go = Open("Frame_Rate", nullptr);
    EXPECT_EQ(go->GetComponent<FrameRateLimiter>()->MaxFrames, 30);
    EXPECT_NE(go->GetComponent<FPSDisplay>(), nullptr);
}
