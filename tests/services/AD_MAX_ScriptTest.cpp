/*
 * Drives the AD_MAX_Script wrapper against a scripted advert SDK and checks what callers are told,
 * when loads are repeated and what is reported about revenue. A typical test scripts the answers
 * for a format, starts the wrapper, calls AD_Show with an owner and a receiver, then steps frames
 * while the SDK answers. The wrapper's load state is compared with the SDK's own load and show
 * counters, so both sides of an exchange are seen. A script meant for the first load must be set
 * before Started(); one set afterwards affects only later loads and shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "core/Game_Settings.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "platform/adverts/AdMediation.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/PlatformSettings.h"
#include "platform/event_attribution/EventAttribution.h"
#include "services/AD_MAX_Script.h"
#include "services/ATTRIBUTION_EVENT_Script.h"

using platform::AdFormat;
using platform::AdMediation;
using platform::Answer;

namespace {

class Adverts : public services_test::ServicesTest {
  protected:
    // The wrapper started and both first loads answered.
    AD_MAX_Script* Started() {
        AD_MAX_Script* ads = AD_MAX_Script::i();
        ads->ADMAX_Init();
        Frames(2);
        return ads;
    }
    AdMediation& sdk() { return AdMediation::Current(); }

    // An owner object whose receiver writes down every answer.
    struct Caller {
        engine::GameObject* owner = engine::GameObject::Create("Caller");
        std::vector<AD_RECEIVE_RESULT> answers;
        AD_ReceiveDelegate Receiver() {
            // The lambda keeps this, so the Caller must stay alive and in place while frames that
            // can answer it are run.
            return [this](AD_RECEIVE_RESULT r) { answers.push_back(r); };
        }
    };

    // Real seconds until the kind has been asked to load `count` times (-1: not within the limit).
    double SecondsUntilLoads(AdFormat format, int count, double limit = 200) {
        // Unscaled time goes on while the time scale is 0, so the wait can be measured in a paused
        // game too. The loop checks once per frame, which limits the precision to whole frames.
        double start = rt_.world().time().unscaledTime;
        while (sdk().loads(format) < count) {
            if (rt_.world().time().unscaledTime - start > limit) return -1;
            Frames(1);
        }
        return rt_.world().time().unscaledTime - start;
    }

    using R = AD_RECEIVE_RESULT;
};

TEST_F(Adverts, StartLoadsBothKindsAndStartsTheAttributionSdk) {
    engine::LogCapture log;
    AD_MAX_Script* ads = Started();
    EXPECT_EQ(ads->MaxSdkKey.size(), 86u);
    EXPECT_EQ(ads->InterstitialAdUnitId, Game_Settings::Text("max_interstitial_unit_id"));
    EXPECT_EQ(sdk().loads(AdFormat::Interstitial), 1);
    EXPECT_EQ(sdk().loads(AdFormat::Rewarded), 1);
    EXPECT_EQ(ads->Interstitial_Load_State, INTERSTITIAL_LOAD_STATE::COMPLETE);
    EXPECT_EQ(ads->Reward_Load_State, REWARD_LOAD_STATE::COMPLETE);
    EXPECT_TRUE(ads->AD_IsLoad_Check(AD_KIND::REWARD));
    // Being loaded is not enough: the same advert stops counting as available once the network is
    // gone.
    SetOnline(false);
    EXPECT_FALSE(ads->AD_IsLoad_Check(AD_KIND::REWARD));
    for (const char* line :
         {"전면광고 로드중", "보상광고 로드중", "Interstitial loaded", "Rewarded ad loaded"})
        EXPECT_TRUE(log.Contains(line)) << line;

    platform::EventAttribution& attribution = platform::EventAttribution::Current();
    ASSERT_TRUE(attribution.started());
    // A device build reports to the production environment; the token is never recorded in clear.
    EXPECT_EQ(attribution.environment(), "production");
    const std::string token = Game_Settings::Text("adjust_app_token");
    for (auto& r : attribution.Records()) EXPECT_EQ(r.dump().find(token), std::string::npos);
    for (auto& r : sdk().Records()) EXPECT_EQ(r.dump().find(ads->MaxSdkKey), std::string::npos);
}

TEST_F(Adverts, EditorBuildsReportToTheSandbox) {
    // Set before Started(), since starting the wrapper also starts the attribution SDK with its
    // environment.
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    Started();
    EXPECT_EQ(platform::EventAttribution::Current().environment(), "sandbox");
}

TEST_F(Adverts, RetryDelaysDoubleUpToSixtyFourSeconds) {
    // Two to the power of the attempt number, counted from 1 and capped at the sixth: attempt 3
    // gives 8, attempts 6 to 8 all give 64.
    const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(AD_MAX_Script::Retry_Delay(static_cast<int>(n) + 1), expected[n]) << n + 1;
}

TEST_F(Adverts, FailedLoadsRetryOnRealTimeAndASuccessResetsTheCount) {
    // One answer is used per load. Loads 1 to 4 fail, 5 succeeds and clears the count, 6 fails
    // after the show, and 7 is the retry that shows the delay is back at 2 seconds.
    sdk().FormatScript(AdFormat::Interstitial).loads = {Answer::Fail,   Answer::Fail,    Answer::Fail,
                                                        Answer::Fail,   Answer::Succeed, Answer::Fail,
                                                        Answer::Succeed};
    engine::Time::set_timeScale(0);  // a paused game still retries
    engine::LogCapture log;
    AD_MAX_Script* ads = Started();
    EXPECT_EQ(ads->Interstitial_Load_State, INTERSTITIAL_LOAD_STATE::EMPTY);
    EXPECT_EQ(ads->interstitialRetryAttempt, 1);
    EXPECT_TRUE(log.Contains("Interstitial failed to load with error code: 204\nRetrying in 2s..."));
    const double frame = services_test::kFrame;
    int loads = 1;
    for (double delay : {2.0, 4.0, 8.0, 16.0}) {
        // From load 3 on, timing starts when the previous load is asked for, before its failure
        // has come back, so the measured wait can exceed the delay by a frame or so. The tolerance
        // of three frames covers this and the whole-frame steps.
        double waited = SecondsUntilLoads(AdFormat::Interstitial, ++loads);
        EXPECT_NEAR(waited, delay, 3 * frame) << "load " << loads;
    }
    Frames(1);
    EXPECT_EQ(ads->Interstitial_Load_State, INTERSTITIAL_LOAD_STATE::COMPLETE);
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);

    // The next failure (after a show) waits 2 s again.
    Caller caller;
    ads->AD_Show(AD_KIND::INTERSTITIAL, caller.owner, caller.Receiver());
    Frames(2);  // shown and closed, reloaded at once, that load failed
    EXPECT_EQ(sdk().loads(AdFormat::Interstitial), 6);
    EXPECT_NEAR(SecondsUntilLoads(AdFormat::Interstitial, 7), 2.0, 3 * frame);
    engine::Time::set_timeScale(1);
}

TEST_F(Adverts, RewardedAdvertAnswersRewardThenEndAndReloads) {
    AD_MAX_Script* ads = Started();
    Caller caller;
    engine::LogCapture log;
    ads->AD_Show(AD_KIND::REWARD, caller.owner, caller.Receiver());
    Frames(1);
    // The reward comes before END, and both arrive in the frame that shows the advert. A caller
    // can take END as the point after which nothing more follows.
    EXPECT_EQ(caller.answers, (std::vector<R>{R::REWORD, R::END}));
    for (const char* line : {"Rewarded ad displayed", "Rewarded ad revenue paid",
                             "Rewarded ad received reward", "Rewarded ad dismissed"})
        EXPECT_TRUE(log.Contains(line)) << line;
    // Closing has already asked for the next advert, so the state is LOADING here and COMPLETE
    // only after the following frame.
    EXPECT_EQ(ads->Reward_Load_State, REWARD_LOAD_STATE::LOADING);
    EXPECT_EQ(sdk().loads(AdFormat::Rewarded), 2);
    Frames(1);
    EXPECT_EQ(ads->Reward_Load_State, REWARD_LOAD_STATE::COMPLETE);
}

TEST_F(Adverts, DisplayFailureAnswersEndAndReloadsAtOnce) {
    AD_MAX_Script* ads = Started();
    sdk().FormatScript(AdFormat::Interstitial).show = Answer::Fail;
    sdk().FormatScript(AdFormat::Interstitial).errorCode = 17;
    Caller caller;
    engine::LogCapture log;
    ads->AD_Show(AD_KIND::INTERSTITIAL, caller.owner, caller.Receiver());
    Frames(1);
    // A failed display ends the request as a closed advert does, with END; ERROR is the answer for
    // being offline.
    EXPECT_EQ(caller.answers, (std::vector<R>{R::END}));
    EXPECT_TRUE(log.Contains("Interstitial failed to display with error code: 17"));
    EXPECT_EQ(sdk().loads(AdFormat::Interstitial), 2);
    EXPECT_EQ(ads->Interstitial_Load_State, INTERSTITIAL_LOAD_STATE::LOADING);
}

TEST_F(Adverts, OfflineAnswersErrorAndKeepsTheStoredReceiver) {
    AD_MAX_Script* ads = Started();
    sdk().FormatScript(AdFormat::Rewarded).show = Answer::Never;  // the first advert stays up
    Caller first, second;
    ads->AD_Show(AD_KIND::REWARD, first.owner, first.Receiver());
    SetOnline(false);
    ads->AD_Show(AD_KIND::REWARD, second.owner, second.Receiver());
    // ERROR is given inside AD_Show, before a frame has run, and the SDK is not asked to show: the
    // count stays at the first caller's 1.
    EXPECT_EQ(second.answers, (std::vector<R>{R::ERROR}));
    EXPECT_EQ(sdk().shows(AdFormat::Rewarded), 1);
    // The first caller's advert fails later: its receiver is still the stored one.
    SetOnline(true);
    // The failed load ends the wait at once: END arrives within two frames, not after the
    // ten-second limit.
    sdk().FormatScript(AdFormat::Rewarded).loads = {Answer::Fail};
    ads->AD_Show(AD_KIND::REWARD, first.owner, first.Receiver());  // not ready: waits for a load
    Frames(2);
    EXPECT_EQ(first.answers, (std::vector<R>{R::END}));
    EXPECT_EQ(second.answers, (std::vector<R>{R::ERROR}));
}

TEST_F(Adverts, ACallerWhoseAdvertCannotShowGetsEndWithinTenSeconds) {
    struct Case {
        const char* what;
        bool expire;  // loaded, but the SDK no longer reports it ready
        // An expired advert makes AD_Show ask for a replacement, so loads go from 1 to 2; a load
        // still pending is left to finish, so the count stays 1.
        int loadsAfterShow;
    };
    for (const Case& c : {Case{"expired", true, 2}, Case{"still loading", false, 1}}) {
        engine::Runtime rt;
        AD_MAX_Script* ads = AD_MAX_Script::i();
        AdMediation& sdk = AdMediation::Current();
        // The second answer is Never, so a replacement load cannot arrive and the time limit is
        // the one way left for the caller to be answered.
        sdk.FormatScript(AdFormat::Rewarded).loads = {c.expire ? Answer::Succeed : Answer::Never,
                                                      Answer::Never};
        ads->ADMAX_Init();
        for (int i = 0; i < 2; ++i) rt.Step(services_test::kFrame);
        if (c.expire) sdk.Expire(AdFormat::Rewarded);
        std::vector<R> answers;
        engine::GameObject* owner = engine::GameObject::Create("Caller");
        ads->AD_Show(AD_KIND::REWARD, owner, [&](R r) { answers.push_back(r); });
        EXPECT_EQ(sdk.loads(AdFormat::Rewarded), c.loadsAfterShow) << c.what;
        // At 64 frames a second, ten seconds are 640 frames. No answer may exist after 638, and
        // END must be there after 642, which leaves two frames on either side.
        for (int i = 0; i < 64 * 10 - 2; ++i) rt.Step(services_test::kFrame);
        EXPECT_TRUE(answers.empty()) << c.what;
        for (int i = 0; i < 4; ++i) rt.Step(services_test::kFrame);
        EXPECT_EQ(answers, (std::vector<R>{R::END})) << c.what;
        EXPECT_EQ(sdk.shows(AdFormat::Rewarded), 0) << c.what;
    }
}

TEST_F(Adverts, AnAdvertThatArrivesWhileTheCallerWaitsIsShown) {
    sdk().FormatScript(AdFormat::Interstitial).loads = {Answer::Never, Answer::Succeed};
    AD_MAX_Script* ads = Started();
    sdk().Expire(AdFormat::Interstitial);
    // The first load never answers, so the state is set by hand to make the wrapper believe an
    // advert is there. AD_Show then finds the SDK not ready and asks for load 2, which succeeds.
    ads->Interstitial_Load_State = INTERSTITIAL_LOAD_STATE::COMPLETE;
    Caller caller;
    ads->AD_Show(AD_KIND::INTERSTITIAL, caller.owner, caller.Receiver());
    Frames(2);  // loaded, then shown and closed
    EXPECT_EQ(sdk().shows(AdFormat::Interstitial), 1);
    EXPECT_EQ(caller.answers, (std::vector<R>{R::END}));
    // 704 frames are eleven seconds, past the ten-second limit: the limit must not add a second
    // END for a caller already answered.
    Frames(64 * 11);
    EXPECT_EQ(caller.answers, (std::vector<R>{R::END}));
}

TEST_F(Adverts, ShowingWhileLoadingStartsNoSecondLoad) {
    sdk().FormatScript(AdFormat::Interstitial).loads = {Answer::Never};
    AD_MAX_Script* ads = Started();
    ASSERT_EQ(ads->Interstitial_Load_State, INTERSTITIAL_LOAD_STATE::LOADING);
    Caller caller;
    ads->AD_Show(AD_KIND::INTERSTITIAL, caller.owner, caller.Receiver());
    // A second call during a pending load must not ask for another one, which would raise the
    // count to 2.
    ads->AD_Show(AD_KIND::INTERSTITIAL, caller.owner, caller.Receiver());
    EXPECT_EQ(sdk().loads(AdFormat::Interstitial), 1);
}

TEST_F(Adverts, AGoneOwnerIsNeverAnsweredAndEndIsTheLastAnswer) {
    AD_MAX_Script* ads = Started();
    // The owner closes while its advert shows (the advert takes a second).
    platform::PlatformSettings::Current().SetAnswer(AdMediation::kService, Answer::Succeed, 1.0);
    std::vector<R> answers;
    engine::GameObject* owner = engine::GameObject::Create("Panel");
    ads->AD_Show(AD_KIND::REWARD, owner, [&answers](R r) { answers.push_back(r); });
    // Destroyed before a frame runs, while the advert is still up. 70 frames cover its one second,
    // 64 frames, and the show still counts, but neither the reward nor END is passed on.
    engine::Destroy(owner);
    Frames(70);
    EXPECT_EQ(sdk().shows(AdFormat::Rewarded), 1);
    EXPECT_TRUE(answers.empty());
    platform::PlatformSettings::Current().SetAnswer(AdMediation::kService, Answer::Succeed, 0.0);

    // After END, later events of the kind (a failed reload) reach nobody.
    sdk().FormatScript(AdFormat::Interstitial).loads = {Answer::Fail};
    Caller caller;
    ads->AD_Show(AD_KIND::INTERSTITIAL, caller.owner, caller.Receiver());
    Frames(3);  // shown and closed; the reload fails
    EXPECT_EQ(caller.answers, (std::vector<R>{R::END}));
    EXPECT_GE(ads->interstitialRetryAttempt, 1);
}

TEST_F(Adverts, ALoadFailureBeforeAnyShowAnswersNobodyAndStillRetries) {
    sdk().FormatScript(AdFormat::Rewarded).loads = {Answer::Fail};
    // The failure arrives with no receiver stored; the wrapper must cope with that and still
    // schedule load 2 after 2 seconds.
    AD_MAX_Script* ads = Started();
    EXPECT_EQ(ads->rewardedRetryAttempt, 1);
    EXPECT_NEAR(SecondsUntilLoads(AdFormat::Rewarded, 2), 2.0, 3 * services_test::kFrame);
}

TEST_F(Adverts, RevenueGoesToAttributionAndAnalyticsWithTheExactMembers) {
    // These values come back with the advert's revenue, and both reports must carry them unchanged
    // under their own member names, such as network in one and ad_source in the other.
    sdk().FormatScript(AdFormat::Rewarded).network = "NetA";
    sdk().FormatScript(AdFormat::Rewarded).placement = "result_bonus";
    sdk().FormatScript(AdFormat::Rewarded).revenue = 0.0375;
    AD_MAX_Script* ads = Started();
    Caller caller;
    ads->AD_Show(AD_KIND::REWARD, caller.owner, caller.Receiver());
    Frames(1);

    auto delivered = platform::EventAttribution::Current().Delivered();
    ASSERT_EQ(delivered.size(), 1u);
    nlohmann::ordered_json expected = {{"ad_revenue", Game_Settings::Text("adjust_ad_revenue_source")},
                                       {"revenue", 0.0375},
                                       {"currency", "USD"},
                                       {"network", "NetA"},
                                       {"ad_unit", ads->RewardedAdUnitId},
                                       {"placement", "result_bonus"}};
    EXPECT_EQ(delivered[0], expected);

    auto events = platform::Analytics::Current().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "ad_impression");
    nlohmann::ordered_json params = {{"ad_platform", Game_Settings::Text("max_mediation_platform")},
                                     {"ad_source", "NetA"},
                                     {"ad_unit_name", ads->RewardedAdUnitId},
                                     {"ad_format", "REWARDED"},
                                     {"value", 0.0375},
                                     {"currency", "USD"}};
    EXPECT_EQ(events[0]["params"], params);
    EXPECT_TRUE(events[0]["params"]["value"].is_number_float());
}

TEST_F(Adverts, AnAnalyticsFailureStaysInsideTheAdvertCallback) {
    // Analytics is offline while the device is online, so the advert runs normally and only the
    // analytics call fails. Attribution must still get its report, and the caller both answers.
    platform::PlatformSettings::Current().SetOffline(platform::Analytics::kService, true);
    AD_MAX_Script* ads = Started();
    Caller caller;
    engine::LogCapture log;
    ads->AD_Show(AD_KIND::REWARD, caller.owner, caller.Receiver());
    Frames(1);
    EXPECT_EQ(caller.answers, (std::vector<R>{R::REWORD, R::END}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ad_impression not sent"));
    EXPECT_EQ(platform::EventAttribution::Current().Delivered().size(), 1u);
}

TEST_F(Adverts, TheDebuggerButtonIsAttachedOnce) {
    AD_MAX_Script* ads = Started();
    engine::GameObject* go = engine::GameObject::Create("AdTest_Button");
    engine::Button* button = go->AddComponent<engine::Button>();
    ads->Button_Adding(button);
    ads->Button_Adding(button);  // the menu initialises again
    button->onClick.Invoke();
    // A second listener on the button would make one click open the debugger twice.
    EXPECT_EQ(sdk().debuggerOpened(), 1);
}

TEST_F(Adverts, AttributionEventsWaitInOrderUntilTheSdkStarts) {
    ATTRIBUTION_EVENT_Script* attribution = ATTRIBUTION_EVENT_Script::i();
    // 105 events and then last01 are offered, but the queue holds 100. The first 100 are kept in
    // order and the other six dropped: the delivered names run from ev0abc to ev9abc ten times
    // over, without last01.
    for (int n = 0; n < 105; ++n) attribution->Attribution_Event("ev" + std::to_string(n % 10) + "abc");
    attribution->Attribution_Event("last01", 1.5, "KRW");
    EXPECT_EQ(attribution->Waiting(), ATTRIBUTION_EVENT_Script::kQueue_MAX);
    EXPECT_TRUE(platform::EventAttribution::Current().Delivered().empty());
    Started();
    auto delivered = platform::EventAttribution::Current().Delivered();
    ASSERT_EQ(delivered.size(), 100u);
    for (int n = 0; n < 100; ++n) EXPECT_EQ(delivered[n]["event"], "ev" + std::to_string(n % 10) + "abc");
    attribution->Attribution_Event("after1", 2.0, "USD");
    // The variable is a copy, so it is fetched again to see the event that went straight through
    // without waiting.
    delivered = platform::EventAttribution::Current().Delivered();
    EXPECT_EQ(delivered.back(),
              (nlohmann::ordered_json{{"event", "after1"}, {"revenue", 2.0}, {"currency", "USD"}}));
}

}  // namespace
