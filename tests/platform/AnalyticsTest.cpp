/*
 * Drives the scriptable analytics SDK and checks when its callbacks run, on which thread, and what
 * gets recorded. Each test builds an engine::Runtime before touching Analytics::Current(), then
 * scripts the outcome through PlatformSettings or the SDK's own switches. Dependency checks and
 * push deliveries are only posted by the call and run inside a later rt.Step(), so a test has to
 * step frames to see them. Event and property sends act within the call itself: they record, lose
 * the data or throw before returning.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "PlatformTestSupport.h"
#include "engine/object/Runtime.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/PlatformError.h"
#include "platform/core/PlatformSettings.h"
#include "support/FrameStepper.h"

using platform::Analytics;
using platform::Answer;
using platform::DependencyStatus;
using platform::PlatformSettings;

namespace {

using test_support::kFrame;

// With no answer, status stays empty and frame stays 0, a number no real step has.
struct Readiness {
    std::optional<DependencyStatus> status;
    int frame = 0;
};

// Starts the check and steps up to `frames` frames, noting when it answered.
Readiness RunCheck(engine::Runtime& rt, int frames) {
    Readiness r;
    int frame = 0;
    // The callback writes to locals by reference, so `frames` has to outlast any answer that will
    // come. The loop sets frame before each Step, which lets the callback read the number of the
    // step it runs in.
    Analytics::Current().CheckAndFixDependenciesAsync([&r, &frame](DependencyStatus s) {
        r.status = s;
        r.frame = frame;
    });
    for (frame = 1; frame <= frames && !r.status; ++frame) rt.Step(kFrame);
    return r;
}

}  // namespace

TEST(Analytics, ReadinessArrivesThroughTheQueueAfterTheScriptedDelay) {
    struct Case {
        Answer answer;
        double delay;
        std::optional<DependencyStatus> status;
        int frame;
    };
    // Expected frames are the delay times 64: 0.25 s gives 16, 0.5 s gives 32, 2 s gives 128 and 5
    // s gives 320. A zero delay still takes one frame.
    const std::vector<Case> cases = {
        {Answer::Succeed, 0.0, DependencyStatus::Available, 1},
        {Answer::Succeed, 0.5, DependencyStatus::Available, 32},
        {Answer::Slow, 0.0, DependencyStatus::Available, 320},  // the default slow delay, 5 s
        {Answer::Slow, 2.0, DependencyStatus::Available, 128},
        {Answer::Fail, 0.25, DependencyStatus::UnavailableOther, 16},
        {Answer::Never, 0.0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        engine::Runtime rt;
        PlatformSettings::Current().SetAnswer(Analytics::kService, c.answer, c.delay);
        // 700 frames are over twice the longest wait of 320, so an empty status means no answer
        // rather than one cut short.
        Readiness r = RunCheck(rt, 700);
        EXPECT_EQ(r.status, c.status) << PlatformSettings::AnswerName(c.answer) << " " << c.delay;
        EXPECT_EQ(r.frame, c.frame) << PlatformSettings::AnswerName(c.answer) << " " << c.delay;
    }
}

// The SDK's task thread only posts: the answer itself runs on the main thread, in
// the frame after it was due, never on the worker.
TEST(Analytics, AnswerFromAWorkerThreadRunsOnTheMainThread) {
    engine::Runtime rt;
    Analytics& sdk = Analytics::Current();
    sdk.SetAnswerFromWorker(true);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    for (int i = 0; i < 8; ++i)
        sdk.CheckAndFixDependenciesAsync(
            [&](DependencyStatus) { ranOn.push_back(std::this_thread::get_id()); });
    // Joining puts all eight posts in the queue before the single Step below; without it a late
    // worker could miss that frame. It also makes the emptiness check meaningful, since every
    // worker has finished by then.
    sdk.JoinWorkers();
    EXPECT_TRUE(ranOn.empty());  // posted, not run
    rt.Step(kFrame);
    ASSERT_EQ(ranOn.size(), 8u);
    for (std::thread::id id : ranOn) EXPECT_EQ(id, main);
}

// The test steps no frame and does not join the workers itself, so the runtime ends with answers
// still outstanding and none of them may run. The counter lives outside the inner block to be
// readable afterwards.
TEST(Analytics, ARuntimeGoingAwayWithWorkersPendingIsSafe) {
    int ran = 0;
    {
        engine::Runtime rt;
        Analytics::Current().SetAnswerFromWorker(true);
        for (int i = 0; i < 4; ++i)
            Analytics::Current().CheckAndFixDependenciesAsync([&](DependencyStatus) { ++ran; });
    }
    EXPECT_EQ(ran, 0);
}

TEST(Analytics, EventsAndUserPropertiesAreRecordedAsJsonLines) {
    platform_test::TempDataDir dir;
    engine::Runtime::Options options;
    options.dataDir = dir.path();
    engine::Runtime rt(options);
    Analytics& sdk = Analytics::Current();
    sdk.LogEvent("First_Progress_1_Intro_Start");
    sdk.LogEvent("PVP_Reward", {{"Tier", std::string("Gold")}, {"Count", int64_t{3}}, {"Rate", 0.5}});
    sdk.SetUserProperty("EventPush", "on");

    // Read while the runtime is still alive, so each line has to be on disk once its call returns.
    // Comparing parsed JSON ignores key order and spacing, but still tells the number 3 from the
    // string "3".
    auto lines = platform_test::ReadJsonLines(dir.path() / "platform" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"event": "First_Progress_1_Intro_Start", "params": {}})"));
    EXPECT_EQ(lines[1],
              nlohmann::json::parse(
                  R"({"event": "PVP_Reward", "params": {"Tier": "Gold", "Count": 3, "Rate": 0.5}})"));
    EXPECT_EQ(lines[2], nlohmann::json::parse(R"({"user_property": "EventPush", "value": "on"})"));
    // Both kinds share the file but are held apart in memory: three lines, two events, one
    // property.
    EXPECT_EQ(sdk.Events().size(), 2u);
    EXPECT_EQ(sdk.UserProperties().size(), 1u);
}

// Sends fail the way an SDK does: by throwing. "never" loses them quietly.
TEST(Analytics, ScriptedSendFailures) {
    struct Case {
        Answer answer;
        bool serviceOffline;
        bool deviceOffline;
        const char* thrown;  // nullptr: no throw
        bool recorded;
    };
    // No frame is stepped in this test, so the Slow row shows that a send is recorded without
    // waiting for a delay. Being offline, by service or by device, overrides Succeed.
    const std::vector<Case> cases = {
        {Answer::Succeed, false, false, nullptr, true},
        {Answer::Slow, false, false, nullptr, true},
        {Answer::Never, false, false, nullptr, false},
        {Answer::Fail, false, false, "refused", false},
        {Answer::Succeed, true, false, "no network", false},
        {Answer::Succeed, false, true, "no network", false},
    };
    for (const Case& c : cases) {
        // The counts below are per row, so they hold only if a new runtime starts with no events
        // or properties.
        engine::Runtime rt;
        PlatformSettings::Current().SetAnswer(Analytics::kService, c.answer);
        PlatformSettings::Current().SetOffline(Analytics::kService, c.serviceOffline);
        if (c.deviceOffline) rt.device().internetReachability = engine::NetworkReachability::NotReachable;
        for (int kind = 0; kind < 2; ++kind) {
            // Stays empty when nothing is thrown, which separates a quiet loss (Never) from a
            // refusal (Fail), as neither leaves a record.
            std::string what;
            try {
                if (kind == 0)
                    Analytics::Current().LogEvent("E");
                else
                    Analytics::Current().SetUserProperty("P", "v");
            } catch (const platform::PlatformError& e) {
                what = e.what();
            }
            if (c.thrown)
                EXPECT_NE(what.find(c.thrown), std::string::npos) << what;
            else
                EXPECT_EQ(what, "");
        }
        EXPECT_EQ(Analytics::Current().Events().size(), c.recorded ? 1u : 0u);
        EXPECT_EQ(Analytics::Current().UserProperties().size(), c.recorded ? 1u : 0u);
    }
}

TEST(Analytics, PushTokensAndMessagesReachTheHandlersOnTheNextFrame) {
    engine::Runtime rt;
    Analytics& sdk = Analytics::Current();
    std::vector<std::string> seen;
    sdk.DeliverToken("lost");  // nobody registered yet
    // This step passes while no handler exists; registering before it could let the queued token
    // still find one.
    rt.Step(kFrame);
    sdk.RegisterPushHandlers(
        [&](const std::string& token) { seen.push_back("token " + token); },
        [&](const platform::PushMessage& m) { seen.push_back("message " + m.messageId); });
    EXPECT_TRUE(sdk.pushHandlersRegistered());
    sdk.DeliverToken("abc");
    sdk.DeliverMessage({"sender", "m1", {}});
    EXPECT_TRUE(seen.empty());
    rt.Step(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"token abc", "message m1"}));
}
