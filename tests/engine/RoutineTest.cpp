/*
 * Checks when coroutines attached to a component resume and what ends them. The fixture builds a
 * runtime, one object and a Walker, whose routines append to a log as they run. Tests start a
 * routine, step whole frames and compare the log, so a resume that is early, late or missing
 * changes an entry or the length. The stop tests run one endless routine against several ways of
 * ending it, and the last tests cover reactivation, a routine that ends itself, and starting on an
 * inactive object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Runtime.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "support/FrameStepper.h"

using namespace engine;

namespace {

using test_support::kFrame;

class Walker : public Component {
  public:
    std::vector<std::string> log;
    bool flag = false;

    // Passes through each kind of scaled wait in turn. Entries carry the frame number, so the log
    // proves both order and timing.
    Routine Sequence() {
        log.push_back("start@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{0.25f};
        log.push_back("quarter@" + std::to_string(Time::frameCount()));
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag@" + std::to_string(Time::frameCount()));
        co_await Inner();
        log.push_back("after-inner@" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        log.push_back("inner@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("inner-end@" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            log.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime{0.25f};
        log.push_back("real@" + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    // Declared first because members are initialised in order and the object needs a live runtime.
    // It is also destroyed last.
    Runtime rt;
    GameObject* go = GameObject::Create("walker");
    Walker* w = go->AddComponent<Walker>();
    void Frames(int n) { test_support::StepFrames(rt, n); }
};

}  // namespace

TEST_F(RoutineTest, WaitsResumeInTheRightFrames) {
    w->StartCoroutine(w->Sequence());
    EXPECT_EQ(w->log, (std::vector<std::string>{"start@0"}));  // runs at once up to its first wait
    Frames(1);
    EXPECT_EQ(w->log.back(), "next@1");
    // Now at frame 16, only 15 of the 16 frames that make up 0.25 s have passed since the wait
    // began, so nothing new may be logged.
    Frames(15);
    EXPECT_EQ(w->log.back(), "next@1");
    Frames(1);  // 0.25 s after frame 1 is frame 17
    EXPECT_EQ(w->log.back(), "quarter@17");
    Frames(3);
    // Set after frame 20, so the condition is first seen as true in frame 21.
    w->flag = true;
    Frames(1);
    EXPECT_EQ(w->log.back(), "inner@21");  // a nested routine starts in the same frame
    Frames(1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"start@0", "next@1", "quarter@17", "flag@21", "inner@21",
                                                "inner-end@22", "after-inner@22"}));
}

TEST_F(RoutineTest, ScaledWaitsSlowDownButRealtimeWaitsDoNot) {
    Time::set_timeScale(0.5f);
    w->StartCoroutine(w->Realtime());
    // At half speed these 16 frames advance scaled time by only 0.125 s. Resuming at frame 16
    // shows that the wait counts unscaled time.
    Frames(16);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real@16"}));
}

struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas can't capture and get what they need as arguments.
    // The name becomes part of the test's name and must be unique, with only letters, digits and
    // underscores.
    void (*stop)(Walker&, GameObject&, RoutineHandle);
};

class RoutineStops : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, RoutineEndsWithItsOwnerOrHandle) {
    RoutineHandle h = w->StartCoroutine(w->Forever());
    Frames(2);
    // One tick from the start itself and one from each of the two frames.
    ASSERT_EQ(w->log.size(), 3u);
    // Taken before the stop, because the destroyed case leaves w dangling. The log is read only if
    // the walker still exists.
    Ref<Walker> walker(w);
    GetParam().stop(*w, *go, h);
    Frames(3);
    if (walker) {
        EXPECT_EQ(walker->log.size(), 3u);
    }
    EXPECT_FALSE(rt.world().routines().IsRunning(h));
}

INSTANTIATE_TEST_SUITE_P(
    Stops, RoutineStops,
    ::testing::Values(StopCase{"handle", [](Walker& w, GameObject&, RoutineHandle h) { w.StopCoroutine(h); }},
                      StopCase{"all", [](Walker& w, GameObject&, RoutineHandle) { w.StopAllCoroutines(); }},
                      StopCase{"deactivated",
                               [](Walker&, GameObject& go, RoutineHandle) { go.SetActive(false); }},
                      StopCase{"destroyed", [](Walker&, GameObject& go, RoutineHandle) { Destroy(&go); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, DeactivatedRoutineDoesNotResumeOnReactivation) {
    w->StartCoroutine(w->Forever());
    // Deactivation ends the routine rather than pausing it, so the only tick is the one logged at
    // the start.
    go->SetActive(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(w->log.size(), 1u);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndDestroyItsOwner) {
    struct SelfStopper : Component {
        RoutineHandle me;
        int steps = 0;
        Routine Run() {
            for (;;) {
                ++steps;
                // The first step runs inside StartCoroutine, before its handle has been stored in
                // me. The second is the first that can stop itself. The body then still runs on to
                // its co_await, so its state must last until it suspends.
                if (steps == 2) {
                    StopCoroutine(me);
                    Destroy(&gameObject());
                }
                co_await NextFrame{};
            }
        }
    };
    auto* s = GameObject::Create("self")->AddComponent<SelfStopper>();
    s->me = s->StartCoroutine(s->Run());
    Frames(4);
    EXPECT_EQ(GameObject::Find("self"), nullptr);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    go->SetActive(false);
    RoutineHandle h = w->StartCoroutine(w->Forever());
    // A refused start gives an unset handle and doesn't run even the part before the first wait.
    EXPECT_FALSE(h.IsSet());
    EXPECT_TRUE(w->log.empty());
}
