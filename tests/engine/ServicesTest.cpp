/*
 * Exercises the services a runtime offers to game code: random numbers, input, device state,
 * clocks, per-runtime services and layer names. Most tests create a Runtime, feed it through its
 * system object or a scripted replacement, and read the result back through the static functions.
 * Those act on the current runtime, so the Runtime has to exist first. Queued input becomes
 * visible only after a step, which is why the input tests alternate queueing, stepping and
 * reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/Layers.h"
#include "engine/object/Runtime.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using namespace engine;

TEST(Random, IntegerRangeExcludesTopAndFloatRangeIncludesBothEnds) {
    Runtime rt;
    std::set<int> ints;
    float lo = 1, hi = 0;
    // With 4000 draws over eight values, the chance that an even generator leaves one out is
    // negligible.
    for (int i = 0; i < 4000; ++i) {
        ints.insert(Random::Range(0, 8));
        float f = Random::Range(2.0f, 4.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_TRUE(f >= 2.0f && f <= 4.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // "0 to 7" is eight values
    EXPECT_EQ(Random::Range(5, 5), 5);
    // The draws spread over the whole range...
    EXPECT_LT(lo, 2.01f);
    // About one even draw in 200 lands in the top 0.01 of a range 2 wide, so some 20 of the 4000
    // should pass this mark.
    EXPECT_GT(hi, 3.99f);
    // ...and its grid holds both ends exactly.
    for (auto [a, b] : {std::pair{2.0f, 4.0f}, std::pair{-1.0f, 0.3f}, std::pair{0.0f, 1.0f}}) {
        // Compared exactly, not within a tolerance. The range from -1 to 0.3 matters because 0.3
        // has no exact float form, so computing low plus width could round to a neighbour of the
        // top end.
        EXPECT_EQ(SeededRandom::FloatAtStep(a, b, 0), a);
        EXPECT_EQ(SeededRandom::FloatAtStep(a, b, SeededRandom::kFloatSteps), b);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, ScriptedDrawsComeInOrderAndOutOfRangeIsAMiss) {
    Runtime rt;
    auto scripted = std::make_unique<ScriptedRandom>();
    // The runtime takes ownership in SetRandom, so this raw pointer is kept for queueing and is
    // valid while the runtime holds the object.
    ScriptedRandom* s = scripted.get();
    rt.SetRandom(std::move(scripted));
    s->QueueInt(3);
    s->QueueFloat(0.25f);
    s->QueueInt(9);
    EXPECT_EQ(Random::Range(0, 8), 3);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
    test_support::QuietLog quiet;
    EXPECT_EQ(Random::Range(0, 8), 0);  // 9 is outside: falls back to the low end
    EXPECT_EQ(Random::Range(1, 3), 1);  // nothing queued
    // One miss for the 9 that lies outside 0 to 7, and one for the draw with an empty queue.
    EXPECT_EQ(s->Misses(), 2);
}

TEST(Input, KeyDownIsTrueForExactlyOneFrame) {
    Runtime rt;
    // A tap queues press and release together. The release is held back a frame, so even the
    // shortest tap is seen as down once and as up once.
    Input::System().QueueKeyTap(KeyCode::Escape);
    std::vector<std::tuple<bool, bool, bool>> seen;
    for (int i = 0; i < 3; ++i) {
        rt.Step(test_support::kFrame);
        // The order in each tuple is pressed this frame, held, released this frame.
        seen.emplace_back(Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                          Input::GetKeyUp(KeyCode::Escape));
    }
    EXPECT_EQ(seen[0], std::make_tuple(true, true, false));
    EXPECT_EQ(seen[1], std::make_tuple(false, false, true));
    EXPECT_EQ(seen[2], std::make_tuple(false, false, false));
}

TEST(Input, TouchesMoveThroughTheirPhases) {
    Runtime rt;
    // The last field, the movement, is left empty because the input system works it out from
    // successive positions.
    Input::System().QueueTouch({1, TouchPhase::Began, {10, 20}, {}});
    rt.Step(test_support::kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    rt.Step(test_support::kFrame);
    // No event arrived for this finger in the frame, so it is still listed but reported as not
    // moving.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::System().QueueTouch({1, TouchPhase::Moved, {15, 20}, {}});
    rt.Step(test_support::kFrame);
    // The finger went from x 10 to x 15.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 5);
    Input::System().QueueTouch({1, TouchPhase::Ended, {15, 20}, {}});
    rt.Step(test_support::kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for the one frame that reports its end and is then dropped.
    rt.Step(test_support::kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
}

// The mouse as a finger: off by default; on, button 0 begins, moves and ends
// one touch, and a click within one frame still ends in the next.
TEST(Input, TheMouseStandsInForOneFingerWhenAsked) {
    Runtime rt;
    InputSystem& in = Input::System();
    // This position carries over into the table below, where the first mouse touch begins at 10,
    // 20 without a new move.
    in.QueueMousePosition({10, 20});
    in.QueueKeyDown(KeyCode::Mouse0);
    rt.Step(test_support::kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
    in.QueueKeyUp(KeyCode::Mouse0);
    rt.Step(test_support::kFrame);

    in.SetMouseAsTouch(true);
    // A real finger stays down for the whole table. It takes index 0, so the mouse's touch is
    // looked for at index 1.
    in.QueueTouch({1, TouchPhase::Began, {500, 500}, {}});
    struct Frame {
        std::function<void()> input;
        // Counts the real finger too, so 2 means that the mouse touch is present.
        int touches;
        TouchPhase phase;
        Vector2 position, delta;
    } frames[] = {
        {[&] { in.QueueKeyDown(KeyCode::Mouse0); }, 2, TouchPhase::Began, {10, 20}, {}},
        {[] {}, 2, TouchPhase::Stationary, {10, 20}, {}},
        {[&] {
             // From 10, 20 to 14, 17 the movement is 4, -3.
             in.QueueMousePosition({14, 17});
         },
         2,
         TouchPhase::Moved,
         {14, 17},
         {4, -3}},
        {[&] { in.QueueKeyUp(KeyCode::Mouse0); }, 2, TouchPhase::Ended, {14, 17}, {}},
        {[] {}, 1, TouchPhase::Ended, {}, {}},
        {[&] {
             // Press and release fall in the same frame. The touch begins in this one and ends in
             // the next, so neither phase is lost.
             in.QueueKeyDown(KeyCode::Mouse0);
             in.QueueKeyUp(KeyCode::Mouse0);
         },
         2,
         TouchPhase::Began,
         {14, 17},
         {}},
        {[] {}, 2, TouchPhase::Ended, {14, 17}, {}},
        {[] {}, 1, TouchPhase::Ended, {}, {}},
    };
    int n = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(n++);
        f.input();
        rt.Step(test_support::kFrame);
        ASSERT_EQ(Input::touchCount(), f.touches);
        EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // the real finger goes on as it was
        // With one touch left there is no mouse touch to read, and the remaining columns of that
        // row are not used.
        if (f.touches < 2) continue;
        const Touch mouse = Input::GetTouch(1);
        EXPECT_TRUE(mouse.mouse);
        EXPECT_EQ(mouse.fingerId, InputSystem::kMouseFingerId);
        EXPECT_EQ(mouse.phase, f.phase);
        EXPECT_EQ(mouse.position, f.position);
        EXPECT_EQ(mouse.deltaPosition, f.delta);
    }
}

TEST(Device, RequestsAreRecordedAndStateIsPerRuntime) {
    {
        Runtime rt;
        // Set on this runtime's own device object and read back below through the static function,
        // which shows that both reach the same state.
        rt.device().internetReachability = NetworkReachability::NotReachable;
        Device::OpenURL("market://details?id=grimhold");
        Device::SetResolution(960, 540, true);
        // Only records the request, so the test carries on and can check the flag.
        Device::Quit();
        EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
        EXPECT_EQ(rt.device().openedUrls.size(), 1u);
        EXPECT_EQ(Device::screenHeight(), 540);
        EXPECT_TRUE(rt.device().quitRequested);
    }
    // Created after the first runtime has ended. The quit request and the lost network must not
    // carry over, so the defaults show again.
    Runtime fresh;
    EXPECT_FALSE(fresh.device().quitRequested);
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Clock, FakeClockGivesLocalTimeAndBootTime) {
    FakeClock clock;
    clock.SetUtcMillis(0);
    // Nine hours are 540 minutes, or 32,400,000 ms. With UTC at zero, local time is exactly that
    // offset.
    clock.SetOffsetMinutes(9 * 60);
    EXPECT_EQ(clock.LocalMillis(), 9LL * 3600 * 1000);
    int64_t boot = clock.BootMillis();
    clock.Advance(1500);
    // Only the difference is checked, so the test doesn't depend on where the boot time starts.
    EXPECT_EQ(clock.BootMillis() - boot, 1500);
    SystemClock system;
    EXPECT_GT(system.BootMillis(), 0);
    // A set offset replaces the machine's own, so the result is the same in any time zone.
    system.SetOffsetMinutes(-300);
    EXPECT_EQ(system.LocalOffsetMinutes(), -300);
}

TEST(Runtime, ServicesAreMadeOnceAndJoinTheFrame) {
    // Counts the frames it is called for. Deriving from FrameSystem is what lets the runtime call
    // EndFrame on it at each step.
    struct Ticker : FrameSystem {
        int frames = 0;
        void EndFrame(float) override { ++frames; }
    };
    Runtime rt;
    Ticker& t = rt.Service<Ticker>();
    // The first call creates the service and later ones return the same object, hence the
    // comparison of addresses.
    EXPECT_EQ(&t, &rt.Service<Ticker>());
    rt.Step(test_support::kFrame);
    rt.Step(test_support::kFrame);
    EXPECT_EQ(t.frames, 2);
    {
        Runtime inner;
        // FindService only looks and doesn't create, and the outer runtime's Ticker isn't visible
        // from the inner one.
        EXPECT_EQ(inner.FindService<Ticker>(), nullptr);
        EXPECT_EQ(&Runtime::Current(), &inner);
    }
    // Runtimes nest: the newest is current, and when it is destroyed the one before it becomes
    // current again.
    EXPECT_EQ(&Runtime::Current(), &rt);
}

TEST(Layers, NamesComeFromTheEngineAndTheProjectSettings) {
    // No Runtime is created here, so layer names can be looked up without one.
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Head_Shot_Target"), 10);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    // An unknown name gives -1, which can't be mistaken for a layer because 0 is a real one.
    EXPECT_EQ(Layers::NameToLayer("No_Such_Layer"), -1);
    EXPECT_EQ(Layers::LayerToName(9), "Ragdoll_Die");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(3), "");
}
