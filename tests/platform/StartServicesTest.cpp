/*
 * Runs the social and install-attribution services through scripted answers, and checks that
 * start-up journal entries stay with their runtime. The service tests create an engine::Runtime
 * first, make their calls and then step frames, since answers arrive on a later frame and not
 * inside the call. Two of them share one table of scripts and expected results, so a new row is
 * checked against both services.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/object/Runtime.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/StartupJournal.h"
#include "platform/install_attribution/InstallAttribution.h"
#include "platform/social/SocialSdk.h"
#include "support/FrameStepper.h"

using platform::Answer;
using platform::InstallAttribution;
using platform::PlatformSettings;
using platform::SocialSdk;

namespace {
using test_support::kFrame;

struct Outcome {
    Answer answer;
    double delay;
    bool offline;
    bool answered;  // an answer arrives
    bool ok;        // ... and it is a success
    // Frame on which Init's callback runs, at 64 frames to the second: a delay of 1.0 gives 64,
    // and Slow gives 320, or five seconds. Zero means no answer, as answeredAt starts at 0.
    int frame;
};

const std::vector<Outcome> kOutcomes = {
    {Answer::Succeed, 0.0, false, true, true, 1}, {Answer::Succeed, 1.0, false, true, true, 64},
    {Answer::Slow, 0.0, false, true, true, 320},  {Answer::Fail, 0.0, false, true, false, 1},
    {Answer::Succeed, 0.0, true, true, false, 1}, {Answer::Never, 0.0, false, false, false, 0},
};
}  // namespace

TEST(SocialSdk, InitAnswersAsScripted) {
    for (const Outcome& o : kOutcomes) {
        engine::Runtime rt;
        PlatformSettings::Current().SetScript(SocialSdk::kService, {o.answer, o.delay, o.offline});
        int answeredAt = 0;
        // The callback reports completion, not success: it also runs for the Fail and offline
        // rows, so IsInitialized is checked separately.
        SocialSdk::Current().Init([&] { answeredAt = static_cast<int>(rt.world().time().frameCount); },
                                  nullptr);
        // 400 frames outlast the slowest row, 320, so a zero for Never does not just mean too
        // short a wait.
        test_support::StepFrames(rt, 400);
        EXPECT_EQ(answeredAt, o.frame) << PlatformSettings::AnswerName(o.answer) << o.offline;
        EXPECT_EQ(SocialSdk::Current().IsInitialized(), o.ok)
            << PlatformSettings::AnswerName(o.answer) << o.offline;
    }
}

TEST(SocialSdk, CoveringTheGameIsAnsweredOnTheNextFrame) {
    engine::Runtime rt;
    std::vector<bool> shown;
    SocialSdk::Current().Init(nullptr, [&](bool gameShown) { shown.push_back(gameShown); });
    SocialSdk::Current().CoverGame(true);
    SocialSdk::Current().CoverGame(false);
    EXPECT_TRUE(shown.empty());
    rt.Step(kFrame);
    // Covering reports the game as not shown, hence the inverted values; both calls made in one
    // frame are answered, in order.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST(InstallAttribution, StartAnswersAsScriptedAndIsRecordedWithoutTheKey) {
    for (const Outcome& o : kOutcomes) {
        platform_test::TempDataDir dir;
        engine::Runtime::Options options;
        options.dataDir = dir.path();
        engine::Runtime rt(options);
        PlatformSettings::Current().SetScript(InstallAttribution::kService, {o.answer, o.delay, o.offline});
        InstallAttribution& sdk = InstallAttribution::Current();
        sdk.Init("ABCDEFGHIJKLMNOPQRSTUV", "123456789");
        sdk.Start();
        test_support::StepFrames(rt, 400);
        EXPECT_EQ(sdk.installTracked(), o.ok);
        auto lines = platform_test::ReadJsonLines(dir.path() / "platform" / "install_attribution.jsonl");
        // Init and Start each write a line and an answer adds a third, so Never leaves two. The
        // assertion ends the test before lines[2] could be read out of range.
        ASSERT_EQ(lines.size(), o.answered ? 3u : 2u);
        EXPECT_EQ(lines[0], nlohmann::json::parse(
                                R"({"call": "Init", "developer_key_given": true, "app_id": "123456789"})"));
        EXPECT_EQ(lines[1]["call"], "Start");
        if (o.answered) {
            EXPECT_EQ(lines[2]["answer"],
                      o.ok ? "install tracked" : (o.offline ? "no network" : "start failed"));
        }
        // The raw text is searched, so the key would be found in whichever member held it.
        std::ifstream in(dir.path() / "platform" / "install_attribution.jsonl");
        std::string all((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(all.find("ABCDEFGHIJKLMNOPQRSTUV"), std::string::npos);
    }
}

TEST(InstallAttribution, StartWithoutAKeyFails) {
    engine::Runtime rt;
    InstallAttribution::Current().Init("", "1");
    InstallAttribution::Current().Start();
    rt.Step(kFrame);
    EXPECT_TRUE(InstallAttribution::Current().started());
    EXPECT_FALSE(InstallAttribution::Current().installTracked());
}

TEST(StartupJournal, KeepsOrderAndBelongsToItsRuntime) {
    {
        engine::Runtime rt;
        platform::StartupJournal::Append("A.Start");
        platform::StartupJournal::Append("B.Start");
        EXPECT_EQ(platform::StartupJournal::Entries(), (std::vector<std::string>{"A.Start", "B.Start"}));
        platform::StartupJournal::Clear();
        EXPECT_TRUE(platform::StartupJournal::Entries().empty());
        // This entry is still there when the runtime ends, so a journal shared between runtimes
        // would show it below.
        platform::StartupJournal::Append("C.Start");
    }
    engine::Runtime rt;
    EXPECT_TRUE(platform::StartupJournal::Entries().empty());
}
