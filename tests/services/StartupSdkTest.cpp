/*
 * Checks how the wrappers for the social, install-attribution and analytics SDKs start, fail and
 * log, and that the services start in the hub's order. Tests call the wrappers directly, step
 * frames so that the simulated SDKs can answer, then compare the calls the SDKs recorded, the
 * captured log and the startup journal. Loops that change the network state or the answer create a
 * runtime of their own for each pass, so records do not add up between cases.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ServicesTestSupport.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "engine/time/Time.h"
#include "modes/BOSSRAID_ENTRY_TIME_Script.h"
#include "modes/PVP_ENTRY_TIME_Script.h"
#include "modes/SURVIVAL_ENTRY_TIME_Script.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/StartupJournal.h"
#include "platform/install_attribution/InstallAttribution.h"
#include "platform/social/SocialSdk.h"
#include "services/AD_MAX_Script.h"
#include "services/APPSFLYER_SDK_Script.h"
#include "services/FACEBOOK_SDK_Script.h"
#include "services/FIREBASE_SDK_Script.h"
#include "services/IN_APP_PURCHASE_Script.h"
#include "services/Tapjoy_Script.h"
#include "services/VELK_PLUGIN_Script.h"
#include "support/FrameStepper.h"

using platform::Answer;
using platform::PlatformSettings;
using platform::SocialSdk;

namespace {

// Uses the base fixture's runtime, which is an Android device build; the build flags are restored
// afterwards.
class StartupSdk : public services_test::ServicesTest {
  protected:
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (auto& r : SocialSdk::Current().Records()) {
            std::string call = r["call"];
            // Calls that carry a switch get its value appended, as in "ActivateApp" against
            // "SetAutoLogAppEventsEnabled(true)", so one list of strings checks order and
            // arguments together.
            if (r.contains("on")) call += r["on"].get<bool>() ? "(true)" : "(false)";
            out.push_back(call);
        }
        return out;
    }
};

// The words that only the wrappers' diagnostic lines carry.
bool AnyTaggedLine(const engine::LogCapture& log) {
    // The attribution wrapper's start line carries none of these, so it can be in the log while
    // this returns false.
    for (const char* tag : {"[파이어베이스]", "[페이스북]", "파이어 이벤트"})
        if (log.Contains(tag)) return true;
    return false;
}

}  // namespace

TEST_F(StartupSdk, SocialStartReportsActivationOnceInitialised) {
    engine::LogCapture log;
    FACEBOOK_SDK_Script::Facebook_Init(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "[페이스북] 초기화 시작"));
    // Before the first frame only Init has been recorded; activation has to wait for the SDK's
    // answer.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init"}));
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "[페이스북] 초기화 성공!!"));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Init", "SetAutoLogAppEventsEnabled(true)", "ActivateApp",
                                                 "SetAutoLogAppEventsEnabled(true)"}));
}

TEST_F(StartupSdk, SocialStartFailures) {
    struct Case {
        bool online;
        Answer answer;
        bool debug;
        const char* error;  // nullptr: no error line
        std::vector<std::string> calls;
    };
    // Each failure appears with the debug flag on and off: the calls are the same, but without the
    // flag nothing is logged. Offline the list is empty, because Init is not even called.
    const std::vector<Case> cases = {
        {true, Answer::Fail, true, "[페이스북] 초기화 실패!!", {"Init"}},
        {true, Answer::Fail, false, nullptr, {"Init"}},
        {false, Answer::Succeed, true, "[페이스북] 네트웍 미접속 상태 초기화 실패!", {}},
        {false, Answer::Succeed, false, nullptr, {}},
    };
    for (const Case& c : cases) {
        engine::Runtime rt;
        // Has to be set before Facebook_Init, which looks at the network when it is called.
        if (!c.online) rt.device().internetReachability = engine::NetworkReachability::NotReachable;
        PlatformSettings::Current().SetAnswer(SocialSdk::kService, c.answer);
        engine::LogCapture log;
        FACEBOOK_SDK_Script::Facebook_Init(c.debug);
        // The device comes online after the failed start and gets four frames; the unchanged call
        // list shows that nothing is retried.
        rt.device().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        test_support::StepFrames(rt, 4);
        EXPECT_EQ(Calls(), c.calls);
        if (c.error)
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
        else
            EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(log.Contains("초기화 성공"));
    }
}

// Closing the screen gives back the time scale it found: the slowed end
// countdown (0.2) stays slowed, and a repeated cover notice changes nothing.
TEST_F(StartupSdk, TheSocialScreenPausesTheGameAndRestoresItsTimeScale) {
    FACEBOOK_SDK_Script::Facebook_Init(false);
    // Lets the initialisation finish before the screen notices begin.
    Frames(1);
    // Covers normal speed and a slowed game, since restoring a fixed 1.0 would pass the first
    // value and fail the second.
    for (float found : {1.0f, 0.2f}) {
        SCOPED_TRACE(found);
        engine::Time::set_timeScale(found);
        SocialSdk::Current().CoverGame(true);
        Frames(1);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        // The scale is already 0 here. If the second notice stored the current scale again,
        // closing would restore 0 instead of the value found at first.
        SocialSdk::Current().CoverGame(true);
        Frames(1);
        SocialSdk::Current().CoverGame(false);
        Frames(1);
        EXPECT_EQ(engine::Time::timeScale(), found);
        SocialSdk::Current().CoverGame(false);
        Frames(1);
        EXPECT_EQ(engine::Time::timeScale(), found) << "a show without a cover leaves the scale alone";
    }
}

// The start line is written on every start, whatever the hub passes; offline
// the SDK is not started, and nothing is retried once the device is online.
TEST_F(StartupSdk, AttributionStart) {
    // The four combinations show that the debug flag changes only Debug_Check, while the network
    // decides whether the SDK starts.
    for (bool online : {true, false}) {
        for (bool debug : {true, false}) {
            engine::Runtime rt;
            if (!online) rt.device().internetReachability = engine::NetworkReachability::NotReachable;
            engine::LogCapture log;
            APPSFLYER_SDK_Script* sdk = APPSFLYER_SDK_Script::i();
            sdk->AppsFlyer_Init(debug);
            // Online again only after the start, so the zero records expected for the offline
            // passes also rule out a later retry.
            rt.device().internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
            test_support::StepFrames(rt, 4);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "앱스플라이어 초기화 시작"));
            EXPECT_EQ(sdk->Debug_Check, debug);
            EXPECT_EQ(sdk->AppsFlyer_Available_Check, online);
            auto records = platform::InstallAttribution::Current().Records();
            // Stops the test on a wrong count before the entries are indexed: three records
            // online, none offline.
            ASSERT_EQ(records.size(), online ? 3u : 0u);
            if (online) {
                EXPECT_EQ(records[0]["call"], "Init");
                EXPECT_EQ(records[1]["call"], "Start");
            }
        }
    }
}

// The hub and the attribution wrapper read the settings the game loaded, not a
// file of their own.
TEST_F(StartupSdk, ReviewLinksAndAttributionKeysFollowTheLoadedSettings) {
    // The process id keeps test processes that run at the same time from writing the same file.
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       ("grimhold_sdk_settings_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file)
        << "{\"table_key\": \"" << std::string(64, '0') << "\", \"table_iv\": \"" << std::string(32, '0')
        << "\", \"google_review_url\": \"market://test\", \"ios_review_url\": \"itms-apps://test\", "
           "\"appsflyer_dev_key\": \"TestKey0123456789abcde\", \"appsflyer_app_id\": \"42\"}";
    ASSERT_TRUE(Game_Settings::Load(file));
    // Called after Load, so the app id recorded below has to come from this file.
    APPSFLYER_SDK_Script::i()->AppsFlyer_Init(false);
    auto records = platform::InstallAttribution::Current().Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0]["app_id"], "42");
    // The record says that a developer key was given, without holding the key itself.
    EXPECT_EQ(records[0]["developer_key_given"], true);
    // The hub is fetched after Load, so its review links come from the test file as well.
    Link_Script* hub = Link_Script::i();
    EXPECT_EQ(hub->Google_Review_URL, "market://test");
    EXPECT_EQ(hub->IOS_Review_URL, "itms-apps://test");
    // The settings outlive this test, so the default file is loaded again for the tests that
    // follow.
    Game_Settings::Load(Game_Settings::DefaultPath());
    std::filesystem::remove(file);
}

// The hub hands its Debug_Check (off) to the wrappers: its start-up writes only
// the attribution start line, and every start is journaled in the hub's order.
TEST_F(StartupSdk, StartUpInTheHubsOrderWithTheHubsDebugCheckOff) {
    const bool debug = false;
    engine::LogCapture log;
    // The calls are made here by hand and their order matters: the journal is compared as a whole
    // list, so a swapped, missing or extra entry fails.
    VELK_PLUGIN_Script::i()->Android_Init();
    IN_APP_PURCHASE_Script::i()->InApp_Purchaser_Init(debug);
    AD_MAX_Script::i()->ADMAX_Init();
    Tapjoy_Script::i()->Tapjoy_Init(debug);
    FIREBASE_SDK_Script::i()->Firebase_Init(debug);
    FACEBOOK_SDK_Script::Facebook_Init(debug);
    APPSFLYER_SDK_Script::i()->AppsFlyer_Init(debug);
    SURVIVAL_ENTRY_TIME_Script::i()->Survival_Entry_Time_Script_Start();
    BOSSRAID_ENTRY_TIME_Script::i()->BossRaid_Entry_Time_Script_Start();
    PVP_ENTRY_TIME_Script::i()->PVP_Entry_Time_Script_Start();
    // Gives the SDKs time to answer; the availability checks at the end depend on it.
    Frames(2);

    EXPECT_EQ(
        platform::StartupJournal::Entries(),
        (std::vector<std::string>{"VELK_PLUGIN_Script.Android_Init",
                                  "IN_APP_PURCHASE_Script.InApp_Purchaser_Init", "AD_MAX_Script.ADMAX_Init",
                                  "Tapjoy_Script.Tapjoy_Init", "FIREBASE_SDK_Script.Firebase_Init",
                                  "FACEBOOK_SDK_Script.Facebook_Init", "APPSFLYER_SDK_Script.AppsFlyer_Init",
                                  "SURVIVAL_ENTRY_TIME_Script.Survival_Entry_Time_Script_Start",
                                  "BOSSRAID_ENTRY_TIME_Script.BossRaid_Entry_Time_Script_Start",
                                  "PVP_ENTRY_TIME_Script.PVP_Entry_Time_Script_Start"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "앱스플라이어 초기화 시작"));
    // With the flag off, the tagged diagnostic lines must be absent although the services did
    // start, which the last three checks confirm.
    EXPECT_FALSE(AnyTaggedLine(log));
    EXPECT_TRUE(FIREBASE_SDK_Script::i()->Firebase_Available_Check);
    EXPECT_TRUE(SocialSdk::Current().IsInitialized());
    EXPECT_TRUE(platform::InstallAttribution::Current().started());
}
