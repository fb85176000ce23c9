/*
 * Checks the order and the frame in which AnswerQueue runs posted callbacks. The queue is reached
 * through Current() while a Runtime is alive, and its callbacks run only from that runtime's Step,
 * so each test posts first and then steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/Runtime.h"
#include "engine/time/Time.h"
#include "platform/core/AnswerQueue.h"
#include "support/FrameStepper.h"

using platform::AnswerQueue;

namespace {
using test_support::kFrame;
}

// Answers run at the frame whose real time first reaches their due time; answers
// due in the same frame keep their posting order.
TEST(AnswerQueue, DelaysAndPostingOrder) {
    engine::Runtime rt;
    struct Case {
        const char* name;
        double delay;
        int frame;  // 1-based frame in which it runs
    };
    // At 64 frames a second, 0.5 s falls exactly on frame 32, while one microsecond more has to
    // wait for frame 33.
    const std::vector<Case> cases = {
        {"now-a", 0.0, 1}, {"half", 0.5, 32},   {"now-b", 0.0, 1}, {"just-after-half", 0.5 + 1e-6, 33},
        {"one", 1.0, 64},  {"half-b", 0.5, 32}, {"tiny", 1e-6, 1},
    };
    std::vector<std::pair<int, std::string>> ran;
    // Still 0 while posting, so a callback run straight from PostAfter would show up as frame 0.
    int frame = 0;
    for (const Case& c : cases)
        AnswerQueue::Current().PostAfter(
            c.delay, [&ran, &frame, name = std::string(c.name)] { ran.emplace_back(frame, name); });
    for (frame = 1; frame <= 70; ++frame) rt.Step(kFrame);

    std::vector<std::pair<int, std::string>> expected = {
        {1, "now-a"}, {1, "now-b"}, {1, "tiny"}, {32, "half"}, {32, "half-b"}, {33, "just-after-half"},
        {64, "one"}};
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(AnswerQueue::Current().Pending(), 0u);
}

// Deferring the inner post keeps an answer that posts again from holding up one frame without end.
TEST(AnswerQueue, AnswerPostedByAnAnswerWaitsForTheNextFrame) {
    engine::Runtime rt;
    std::vector<uint64_t> frames;
    AnswerQueue::Current().Post([&] {
        frames.push_back(engine::Time::frameCount());
        AnswerQueue::Current().Post([&] { frames.push_back(engine::Time::frameCount()); });
    });
    test_support::StepFrames(rt, 3);
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2}));
}

// A paused game (time scale 0) still receives its platform answers on time.
TEST(AnswerQueue, DelaysRunOnRealTime) {
    engine::Runtime rt;
    // Scaled time now stands still, so a delay measured on it would never elapse and ranAt would
    // stay 0; on real time 0.25 s is frame 16.
    engine::Time::set_timeScale(0.0f);
    int ranAt = 0;
    AnswerQueue::Current().PostAfter(0.25, [&] { ranAt = static_cast<int>(engine::Time::frameCount()); });
    test_support::StepFrames(rt, 20);
    EXPECT_EQ(ranAt, 16);
}

// The 10 s delay keeps the answer waiting when the first runtime ends; a pending count of 0 under
// the second shows it was dropped and not carried over.
TEST(AnswerQueue, ANewRuntimeStartsEmpty) {
    bool ran = false;
    {
        engine::Runtime rt;
        AnswerQueue::Current().PostAfter(10.0, [&] { ran = true; });
        EXPECT_EQ(AnswerQueue::Current().Pending(), 1u);
    }
    engine::Runtime rt;
    EXPECT_EQ(AnswerQueue::Current().Pending(), 0u);
    rt.Step(kFrame);
    EXPECT_FALSE(ran);
}
