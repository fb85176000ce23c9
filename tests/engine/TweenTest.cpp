/*
 * Steps a Runtime by fixed frames and checks when tweens finish, which values they pass through
 * and which callbacks run, then checks the easing curves directly. A frame is 1/64 of a second, so
 * a one-second tween ends on frame 64, and quarter and half points fall on whole frames. Such
 * fractions are exact in binary, which is why many positions are compared for equality without a
 * tolerance. Callbacks capture locals by reference, so a tween must finish or be cancelled before
 * those locals go out of scope if frames are still to be stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "support/FrameStepper.h"

using namespace engine;

namespace {

using test_support::kFrame;

class TweenTest : public ::testing::Test {
  protected:
    GameObject* Make(const std::string& name = "Button") { return GameObject::Create(name); }
    void Run(int frames) { test_support::StepFrames(rt, frames); }
    // Steps until `done` or the limit; the frame it became true, or -1.
    int RunUntil(const bool& done, int limit) {
        // The flag is taken by reference because a callback sets it during Step; a copy would
        // never change. It is tested after each step, so the earliest result is 1, and a flag that
        // was already true still costs one frame.
        for (int i = 1; i <= limit; ++i) {
            rt.Step(kFrame);
            if (done) return i;
        }
        return -1;
    }

    Runtime rt;
};

}  // namespace

TEST_F(TweenTest, CompletesAtTheFrameItsTimeRunsOut) {
    struct Case {
        const char* name;
        float time;
        float delay;
        float timeScale;
        bool unscaled;
        int frame;
    };
    // Frames are (delay + time) × 64, divided by the time scale unless unscaled. For example,
    // (0.25 + 0.5) × 64 = 48, and 1 × 64 / 0.5 = 128. Unscaled tweens advance even at scale 0.
    const std::vector<Case> cases = {
        {"one second", 1.0f, 0.0f, 1.0f, false, 64},
        {"delay counts first", 0.5f, 0.25f, 1.0f, false, 48},
        {"half time scale", 1.0f, 0.0f, 0.5f, false, 128},
        {"unscaled ignores the scale", 1.0f, 0.0f, 0.5f, true, 64},
        {"unscaled runs while paused", 0.5f, 0.0f, 0.0f, true, 32},
        {"unscaled delay too", 0.25f, 0.25f, 0.0f, true, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::set_timeScale(c.timeScale);
        GameObject* go = Make();
        bool done = false;
        Tween::Move(
            *go, Vector3(10, 20, 0), c.time,
            TweenOptions().SetDelay(c.delay).SetUnscaledTime(c.unscaled).OnComplete([&] { done = true; }));
        EXPECT_EQ(RunUntil(done, 400), c.frame);
        EXPECT_EQ(go->transform().localPosition(), Vector3(10, 20, 0));
        EXPECT_FALSE(Tween::IsTweening(*go));
        // The scale is set through a static call and outlives the tween, so it goes back to 1
        // here; the last case would otherwise leave time paused.
        Time::set_timeScale(1.0f);
    }
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, MoveScaleAndRotateGoThroughTheirMiddles) {
    GameObject* go = Make();
    go->transform().set_localPosition(Vector3(0, 0, 5));
    Tween::Move(*go, Vector3(100, 0, 5), 1.0f);
    Tween::Scale(*go, Vector3(3, 3, 3), 1.0f, TweenOptions().SetEase(TweenType::easeInQuad));
    Tween::RotateZ(*go, 90.0f, 1.0f);
    Run(32);
    // Half of the second has passed and no ease was given, so the linear default puts x at 50; z
    // stays at 5 because start and target agree.
    EXPECT_EQ(go->transform().localPosition(), Vector3(50, 0, 5));
    EXPECT_EQ(go->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));  // 1 + 2 × 0.5²
    EXPECT_NEAR(go->transform().localEulerAngles().z, 45.0f, 1e-3f);
    Run(32);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TweenTest, CancelByObjectStopsItsTweensWithoutTheirCallbacks) {
    GameObject* go = Make();
    GameObject* other = Make("Other");
    int completed = 0;
    float lastValue = -1.0f;
    auto counting = TweenOptions().OnComplete([&] { ++completed; });
    Tween::Move(*go, Vector3(64, 0, 0), 1.0f, counting);
    Tween::Value(
        go, 0.0f, 1.0f, 1.0f, [&](float v) { lastValue = v; }, counting);
    TweenId kept = Tween::Scale(*other, Vector3(2, 2, 2), 1.0f, counting);
    // 16 frames are a quarter of the second, so the move stands at 64 × 0.25 = 16 and the value at
    // 0.25 when the cancel comes.
    Run(16);
    EXPECT_EQ(Tween::Cancel(*go), 2);
    EXPECT_FALSE(Tween::IsTweening(*go));
    EXPECT_TRUE(Tween::IsActive(kept));
    // Longer than the 48 frames that were left, so a cancelled tween that was still running would
    // have completed and raised the count.
    Run(64);
    EXPECT_EQ(completed, 1);                                        // only the other object's tween
    EXPECT_EQ(go->transform().localPosition(), Vector3(16, 0, 0));  // left where the cancel found it
    EXPECT_FLOAT_EQ(lastValue, 0.25f);
    EXPECT_EQ(Tween::Cancel(*go), 0);
}

TEST_F(TweenTest, DurationZeroSetsAtOnceAndCallsBackAtOnce) {
    GameObject* go = Make();
    bool done = false;
    TweenId id = Tween::Move(*go, Vector3(3, 4, 0), 0.0f, TweenOptions().OnComplete([&] { done = true; }));
    // The work is finished inside the call, so there is no running tween to name and the id is 0.
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(done);  // before any frame
    EXPECT_EQ(go->transform().localPosition(), Vector3(3, 4, 0));
    Tween::Scale(*go, Vector3(1, 1, 0), 0.0f);
    EXPECT_EQ(go->transform().localScale(), Vector3(1, 1, 0));
    float value = 0;
    // A value tween needs no object; its setter still gets the end value at once.
    Tween::Value(nullptr, 0.0f, 7.0f, 0.0f, [&](float v) { value = v; });
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(Tween::Count(), 0);

    // With a delay, even no duration waits for it.
    done = false;
    Tween::Move(*go, Vector3(9, 9, 0), 0.0f, TweenOptions().SetDelay(0.25f).OnComplete([&] { done = true; }));
    EXPECT_EQ(RunUntil(done, 100), 16);
}

TEST_F(TweenTest, RotationStartsFromTheAnglesLastSetEvenWhenNegative) {
    // An effect snaps to -10 degrees, then swings to +10: it must pass through 0, not 180.
    GameObject* go = Make();
    // Reading the angle back as 350 would make the halfway point (350 + 10) / 2 = 180. Starting
    // from the -10 that was set gives 0.
    Tween::Rotate(*go, Vector3(0, 0, -10), 0.0f);
    Tween::Rotate(*go, Vector3(0, 0, 10), 1.0f);
    Run(32);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 0.0f, 1e-3f);
    Run(32);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 10.0f, 1e-3f);

    // A full turn from rest goes all the way round.
    GameObject* spinner = Make("Loading");
    // -360 is the same orientation as 0, so a shortest-way rotation would not move at all. A
    // quarter of the way must be -90, which reads back as 270.
    Tween::RotateZ(*spinner, -360.0f, 1.0f);
    Run(16);
    EXPECT_NEAR(spinner->transform().localEulerAngles().z, 270.0f, 1e-3f);  // -90
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        const char* name;
        TweenType loop;
        int count;
        std::vector<float> expected;  // value every 16 frames (0.25 s) of a 0.5 s tween from 0 to 1
        int completeFrame;            // -1: never
    };
    // One pass is 32 frames. A restart count is the number of passes, so 2 ends at 64, and the
    // sample at 32 already shows the new pass at 0. A ping-pong count is a round trip, so 1 also
    // ends at 64, back at 0. A count of 0 repeats without end, except for once.
    const std::vector<Case> cases = {
        {"once", TweenType::once, 0, {0.5f, 1.0f, 1.0f}, 32},
        {"restart twice", TweenType::restart, 2, {0.5f, 0.0f, 0.5f, 1.0f}, 64},
        {"ping-pong once", TweenType::pingPong, 1, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}, 64},
        {"ping-pong forever", TweenType::pingPong, 0, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f}, -1},
        {"an ease kind as the loop restarts", TweenType::easeOutBack, 0, {0.5f, 0.0f, 0.5f, 0.0f}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1.0f;
        int completedAt = -1;
        int frame = 0;
        TweenId id = Tween::Value(
            nullptr, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; },
            TweenOptions().SetLoop(c.loop, c.count).OnComplete([&] { completedAt = frame; }));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            for (int f = 0; f < 16; ++f) {
                // Raised before the step because the completion callback reads it during the step;
                // raising it afterwards would record 31 instead of 32.
                ++frame;
                rt.Step(kFrame);
            }
            EXPECT_NEAR(value, c.expected[i], 1e-5f) << "after " << frame << " frames";
        }
        EXPECT_EQ(completedAt, c.completeFrame);
        // Endless loops are still running here, and their setter writes to this pass's local
        // value, so they must stop before the next case steps frames.
        Tween::Cancel(id);
    }
}

TEST_F(TweenTest, DestroyedObjectStopsItsTweenSilently) {
    GameObject* go = Make();
    bool done = false;
    int updates = 0;
    Tween::Move(*go, Vector3(1, 0, 0), 1.0f, TweenOptions().OnComplete([&] { done = true; }));
    Tween::Value(go, 0.0f, 1.0f, 1.0f, [&](float) { ++updates; });
    Run(10);
    Destroy(go);  // takes effect at the end of the next frame
    Run(100);
    EXPECT_FALSE(done);
    // Ten frames before Destroy, plus the one at whose end the object goes away.
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(Tween::Count(), 0);
}

TEST_F(TweenTest, HiddenObjectKeepsTweeningAndCallbacksMayChain) {
    GameObject* go = Make();
    go->SetActive(false);
    int stage = 0;
    Tween::Move(*go, Vector3(1, 0, 0), 0.25f, TweenOptions().OnComplete([&] {
        stage = 1;
        // Starts inside the completion callback of the first tween, from the x of 1 where that one
        // ended.
        Tween::Move(*go, Vector3(2, 0, 0), 0.25f, TweenOptions().OnComplete([&] { stage = 2; }));
    }));
    Run(16);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(go->transform().localPosition(), Vector3(1, 0, 0));
    Run(15);  // the chained tween counts from the frame after the one that started it
    EXPECT_EQ(stage, 1);
    // 15 of the 16 frames have run: 1 + 15/16 = 1.9375. Had the chained tween also advanced in its
    // starting frame, it would already be at 2.
    EXPECT_EQ(go->transform().localPosition(), Vector3(1.9375f, 0, 0));
    Run(1);
    EXPECT_EQ(stage, 2);
}

TEST(Easing, CurvesHitTheirEndsAndShapes) {
    struct Case {
        TweenType ease;
        float at;
        float expected;
    };
    // Values come from the curve formulas: easeInOutCubic at 0.75 is 1 - (2 × 0.25)³ / 2 = 0.9375,
    // and easeOutSine at 1/3 is sin 30° = 0.5. A loop kind used as an ease, such as pingPong,
    // gives the linear value.
    const std::vector<Case> cases = {
        {TweenType::linear, 0.3f, 0.3f},
        {TweenType::easeInQuad, 0.5f, 0.25f},
        {TweenType::easeOutQuad, 0.5f, 0.75f},
        {TweenType::easeInOutQuad, 0.25f, 0.125f},
        {TweenType::easeInCubic, 0.5f, 0.125f},
        {TweenType::easeOutCubic, 0.5f, 0.875f},
        {TweenType::easeInOutCubic, 0.75f, 0.9375f},
        {TweenType::easeOutSine, 1.0f / 3, 0.5f},
        {TweenType::easeInOutSine, 0.5f, 0.5f},
        {TweenType::pingPong, 0.4f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.at), c.expected, 1e-5f);
        // The ends are compared exactly, so a tween using one of these curves starts and lands on
        // its set values without rounding error.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
    }
    float peak = 0;
    // Samples the curve in steps of 0.01, since the overshoot lies between the ends and the end
    // value alone would not show it.
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, Easing::Evaluate(TweenType::easeOutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);  // overshoots
    EXPECT_EQ(Easing::Evaluate(TweenType::easeOutBack, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(TweenType::punch, 1.0f), 0.0f);  // ends where it began
    EXPECT_GT(Easing::Evaluate(TweenType::punch, 0.15f), 0.5f);
}
