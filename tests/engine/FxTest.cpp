/*
 * Tests the effect components by stepping a real runtime frame by frame and reading back their
 * state. Timelines and particle systems are driven through Play, Stop and hiding, and their times,
 * notices and playing flags are checked after exact frame counts. Renderers and lines are checked
 * directly through their accessors, without stepping. The last test builds the same kinds of
 * component from a JSON template and compares the parsed values with what the setters would give.
 * The fixture's runtime must be alive before an object is created, since the helpers create
 * objects without naming a world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/FXSystem.h"
#include "engine/fx/Light.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/PlayableDirector.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/fx/Renderer.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"
#include "engine/time/Time.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using namespace engine;

namespace {

using test_support::kFrame;

class FxTest : public ::testing::Test {
  protected:
    // Declared before rt, so it is built first and destroyed last and covers the runtime's whole
    // life.
    test_support::QuietLog quiet_;

    // Play on awake is switched off so that each test decides the frame on which the clock starts.
    PlayableDirector* MakeTimeline(double duration) {
        auto* d = GameObject::Create("Timeline")->AddComponent<PlayableDirector>();
        d->set_playOnAwake(false);
        d->set_duration(duration);
        return d;
    }
    // Play on awake stays on here, so the returned system is already playing and tests that need a
    // stopped one must stop it first.
    ParticleSystem* MakeEffect(const std::string& name, Transform* parent = nullptr) {
        auto* p = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        return p;
    }
    // A frame is 1/64 s, which binary floating point holds exactly, so whole frames add up without
    // rounding: 640 frames give 10.0 s.
    void Run(int frames) { test_support::StepFrames(rt, frames); }

    Runtime rt;
};

}  // namespace

TEST_F(FxTest, TimelineRunsOnScaledTimeAndSettingTheTimeJumps) {
    PlayableDirector* d = MakeTimeline(45.0);
    d->Play();
    Run(640);
    EXPECT_DOUBLE_EQ(d->time(), 10.0);
    d->set_time(26.1);
    EXPECT_DOUBLE_EQ(d->time(), 26.1);  // at once, not at the next frame
    EXPECT_EQ(d->state(), PlayableDirector::State::Playing);
    // 64 frames are one real second, which at half scale moves the timeline by 0.5 s, from 26.1 to
    // 26.6.
    Time::set_timeScale(0.5f);
    Run(64);
    EXPECT_DOUBLE_EQ(d->time(), 26.1 + 0.5);
    Time::set_timeScale(1.0f);
    d->Pause();
    Run(64);
    EXPECT_DOUBLE_EQ(d->time(), 26.6);
    // Play after Pause goes on from the held 26.6 and does not restart at zero.
    d->Play();
    Run(1);
    EXPECT_DOUBLE_EQ(d->time(), 26.6 + kFrame);
    d->set_time(100.0);
    EXPECT_DOUBLE_EQ(d->time(), 45.0);  // clamped to the timeline
}

TEST_F(FxTest, StoppedNoticeFiresOnceAtTheEndAndNotAfterUnsubscribe) {
    PlayableDirector* d = MakeTimeline(1.0);
    int stopped = 0, other = 0;
    // The state is already Stopped when the notice arrives, so a handler sees the finished
    // timeline.
    int id = d->AddStoppedListener([&](PlayableDirector& who) {
        EXPECT_EQ(&who, d);
        EXPECT_EQ(who.state(), PlayableDirector::State::Stopped);
        ++stopped;
    });
    d->AddStoppedListener([&](PlayableDirector&) { ++other; });
    d->Play();
    // 63 frames make 0.984375 s, just short of the 1 s duration; the next frame reaches it
    // exactly.
    Run(63);
    EXPECT_EQ(stopped, 0);
    Run(1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(d->state(), PlayableDirector::State::Stopped);
    EXPECT_DOUBLE_EQ(d->time(), 0.0);
    Run(100);
    d->Stop();  // already stopped: no second notice
    EXPECT_EQ(stopped, 1);

    EXPECT_TRUE(d->RemoveStoppedListener(id));
    EXPECT_FALSE(d->RemoveStoppedListener(id));
    // The time went back to zero at the end, so this Play runs the full 64 frames again. The
    // remaining listener counts its second notice while the removed one stays at 1.
    d->Play();
    Run(64);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(other, 2);

    d->Play();
    Run(10);
    d->Stop();  // stopping a playing timeline sends the notice too
    EXPECT_EQ(other, 3);
}

TEST_F(FxTest, ListenerRemovedDuringTheNoticeIsNotCalled) {
    PlayableDirector* d = MakeTimeline(0.5);
    int second = 0, firstCalls = 0;
    int secondId = 0;
    int firstId = 0;
    // Both ids are captured by reference because they are assigned only after AddStoppedListener
    // returns; by the time the notice fires they hold their real values. Removing the second
    // listener from inside the first must take effect within the same round of calls.
    firstId = d->AddStoppedListener([&](PlayableDirector& who) {
        ++firstCalls;
        who.RemoveStoppedListener(firstId);  // a handler detaching itself
        who.RemoveStoppedListener(secondId);
    });
    secondId = d->AddStoppedListener([&](PlayableDirector&) { ++second; });
    d->Play();
    Run(32);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(second, 0);
    d->Play();
    Run(32);
    EXPECT_EQ(firstCalls, 1);
}

TEST_F(FxTest, HiddenTimelineHoldsItsTime) {
    PlayableDirector* d = MakeTimeline(1.0);
    int stopped = 0;
    d->AddStoppedListener([&](PlayableDirector&) { ++stopped; });
    d->Play();
    Run(16);
    // 16 frames have brought the time to 0.25 s. The 200 hidden frames add nothing, so 48 more
    // frames (0.75 s) are needed to reach the end.
    d->gameObject().SetActive(false);
    Run(200);
    EXPECT_DOUBLE_EQ(d->time(), 0.25);
    EXPECT_EQ(stopped, 0);
    d->gameObject().SetActive(true);
    Run(48);
    EXPECT_EQ(stopped, 1);
}

TEST_F(FxTest, ParticleSystemPlaysForDurationPlusLongestLifetimeUnlessLooping) {
    struct Case {
        bool loop;
        float duration;
        float lifeMin, lifeMax;
        int frames;
        bool playing;
    };
    // The playing time is the duration plus the upper lifetime. The third row gives 0.5 + 0.25 =
    // 0.75 s, or 48 frames; the looping row has the same settings and still plays after 1000.
    const std::vector<Case> cases = {
        {false, 1.0f, 0.5f, 1.0f, 127, true},  // 2 s = 128 frames
        {false, 1.0f, 0.5f, 1.0f, 128, false},
        {false, 0.5f, 0.25f, 0.25f, 48, false},
        {true, 0.5f, 0.25f, 0.25f, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("loop " + std::to_string(c.loop) + " frames " + std::to_string(c.frames));
        ParticleSystem* p = MakeEffect("Blood_Effect");
        p->Stop();  // it played on awake
        p->set_loop(c.loop);
        p->set_duration(c.duration);
        p->set_startLifetime({c.lifeMin, c.lifeMax});
        EXPECT_FALSE(p->isPlaying());
        p->Play();
        Run(c.frames);
        EXPECT_EQ(p->isPlaying(), c.playing);
        p->Stop();
        EXPECT_FALSE(p->isPlaying());
    }
}

TEST_F(FxTest, ParticlePlayAndStopReachChildrenButNotHiddenOnes) {
    ParticleSystem* root = MakeEffect("Muzzle");
    ParticleSystem* child = MakeEffect("Sparks", &root->transform());
    ParticleSystem* hidden = MakeEffect("Smoke", &root->transform());
    // Passing false stops just the one system, so each is stopped by its own call.
    for (ParticleSystem* p : {root, child, hidden}) p->Stop(false);
    hidden->gameObject().SetActive(false);

    root->Play();
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    root->Stop();
    EXPECT_FALSE(child->isPlaying());

    // With false, Play leaves the children alone, so the child stays stopped from the Stop above.
    root->Play(false);
    EXPECT_FALSE(child->isPlaying());
    root->gameObject().SetActive(false);  // hiding ends it
    EXPECT_FALSE(root->isPlaying());
    root->gameObject().SetActive(true);  // and showing plays it again (play on awake)
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(FxTest, MaterialColourIsPerRendererByProperty) {
    auto* a = GameObject::Create("Zombie_A")->AddComponent<Renderer>();
    auto* b = GameObject::Create("Zombie_B")->AddComponent<Renderer>();
    // A colour that was not set reads as white for _Color and as clear for _TintColor; HasColor
    // tells an unset property from one set to clear.
    EXPECT_EQ(a->material().GetColor("_Color"), Color::white());
    EXPECT_EQ(a->material().GetColor("_TintColor"), Color::clear());
    EXPECT_FALSE(a->material().HasColor("_TintColor"));
    a->material().SetColor("_Color", Color(1, 0, 0, 0.5f));
    a->material().SetColor("_TintColor", Color::green());
    EXPECT_EQ(a->material().color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(a->material().GetColor("_TintColor"), Color::green());
    EXPECT_EQ(b->material().color(), Color::white());
    a->set_enabled(false);
    EXPECT_FALSE(a->enabled());
}

TEST_F(FxTest, LineRendererPoints) {
    auto* line = GameObject::Create("Laser")->AddComponent<LineRenderer>();
    line->set_positionCount(2);
    line->SetPosition(1, Vector3(0, 0, 30));
    EXPECT_EQ(line->GetPosition(0), Vector3::zero());
    EXPECT_EQ(line->GetPosition(1), Vector3(0, 0, 30));
    // Capturing starts here, so the count covers the next three calls. With two points the valid
    // indices are 0 and 1, so writing 2, writing -1 and reading 5 log one error each; the writes
    // change nothing and the read falls back to zero.
    LogCapture log;
    line->SetPosition(2, Vector3(1, 1, 1));
    line->SetPosition(-1, Vector3(1, 1, 1));
    EXPECT_EQ(line->GetPosition(5), Vector3::zero());
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(line->positionCount(), 2);
    line->set_positionCount(1);
    EXPECT_EQ(line->positions().size(), 1u);
}

TEST_F(FxTest, EffectComponentsComeFromTemplates) {
    nlohmann::json node = nlohmann::json::parse(R"({
        "name": "Intro",
        "components": [
            {"type": "PlayableDirector", "duration": 45.5},
            {"type": "Light", "cullingMask": -1, "intensity": 0.7, "color": [1, 0.5, 0], "range": 4.5},
            {"type": "PostProcessVolume", "weight": 3},
            {"type": "Renderer", "colors": {"_Color": [0, 0, 1, 0.25]}},
            {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 1, 2]], "startWidth": 0.1, "endColor": [1, 0, 0]}
        ],
        "children": [{"name": "Flame", "components": [
            {"type": "ParticleSystem", "duration": 2, "loop": false, "startLifetime": [0.5, 1.5]}
        ]}]
    })");
    // Starts at -1 so that a zero afterwards shows that Build wrote the count.
    int errors = -1;
    GameObject* go = Templates::Build(node, "test", nullptr, &errors);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(errors, 0);
    auto* d = go->GetComponent<PlayableDirector>();
    EXPECT_DOUBLE_EQ(d->duration(), 45.5);
    EXPECT_EQ(d->state(), PlayableDirector::State::Playing);  // plays on awake by default
    auto* light = go->GetComponent<Light>();
    // The template's -1 has every bit set, which is the mask for all layers.
    EXPECT_EQ(light->cullingMask(), kAllLayers);
    EXPECT_FLOAT_EQ(light->intensity(), 0.7f);
    EXPECT_EQ(light->color(), Color(1, 0.5f, 0));
    EXPECT_FLOAT_EQ(light->range(), 4.5f);
    // The template asks for 3, and the weight is clamped to 1.
    EXPECT_FLOAT_EQ(go->GetComponent<PostProcessVolume>()->weight(), 1.0f);
    EXPECT_EQ(go->GetComponent<Renderer>()->material().color(), Color(0, 0, 1, 0.25f));
    auto* line = go->GetComponent<LineRenderer>();
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(line->startWidth(), 0.1f);
    EXPECT_EQ(line->endColor(), Color::red());
    auto* flame = go->transform().Find("Flame")->gameObject().GetComponent<ParticleSystem>();
    EXPECT_FALSE(flame->loop());
    EXPECT_FLOAT_EQ(flame->startLifetime().constantMin, 0.5f);
    EXPECT_FLOAT_EQ(flame->startLifetime().constantMax, 1.5f);
    EXPECT_TRUE(flame->isPlaying());
    // 3.5 s at 64 frames a second is 224 frames; the upper lifetime of 1.5 s counts, not the lower
    // 0.5 s.
    Run(224);  // 2 s + 1.5 s
    EXPECT_FALSE(flame->isPlaying());
}
