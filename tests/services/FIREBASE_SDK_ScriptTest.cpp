/*
 * Checks when FIREBASE_SDK_Script passes events on to the analytics SDK, what it logs and what it
 * drops. Firebase_Init asks the SDK for readiness, the answer arrives on a later frame and turns
 * Firebase_Available_Check on, and a send goes out only with that flag, an online device and a
 * device build together. Dropped events are not kept for later. Several tests create a runtime per
 * case inside the fixture's own, so they fetch the wrapper and the services again through i() and
 * Current() once that runtime exists.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ServicesTestSupport.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/PlatformSettings.h"
#include "services/FIREBASE_SDK_Script.h"
#include "support/FrameStepper.h"

using platform::Analytics;
using platform::Answer;
using platform::PlatformSettings;

namespace {

class Firebase : public services_test::ServicesTest {
  protected:
    FIREBASE_SDK_Script* Ready(bool debug = false) {
        FIREBASE_SDK_Script* sdk = FIREBASE_SDK_Script::i();
        sdk->Firebase_Init(debug);
        Frames(1);
        // EXPECT and not ASSERT: a fatal assertion returns without a value and does not compile in
        // a function that returns one.
        EXPECT_TRUE(sdk->Firebase_Available_Check);
        return sdk;
    }
    size_t Sent() const {
        // Counts both kinds of output, so zero means that neither an event nor a user property
        // went out.
        return Analytics::Current().Events().size() + Analytics::Current().UserProperties().size();
    }
};

}  // namespace

TEST_F(Firebase, SentOnlyOnlineOnADeviceBuildAndAfterReadiness) {
    struct Case {
        bool online, device, ready;
    };
    for (int bits = 0; bits < 8; ++bits) {
        // Bit 0 is online, bit 1 the device build, bit 2 readiness. For 3 the SDK has not answered
        // and nothing goes; only 7 has all three and sends.
        Case c{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        engine::Runtime rt;
        DEFINE_Script::Define_DEVICE = c.device ? DEFINE_DEVICE::DEVICE : DEFINE_DEVICE::EDITOR;
        if (!c.ready) PlatformSettings::Current().SetAnswer(Analytics::kService, Answer::Never);
        FIREBASE_SDK_Script* sdk = FIREBASE_SDK_Script::i();
        sdk->Firebase_Init(false);
        rt.Step(services_test::kFrame);
        // The network is cut only after the start. Cut earlier, the SDK would not even be asked,
        // and this would repeat the case of missing readiness.
        if (!c.online) rt.device().internetReachability = engine::NetworkReachability::NotReachable;

        sdk->Firebase_LogEvent("E0");
        sdk->Firebase_LogEvent("E1", "p", "text");
        sdk->Firebase_LogEvent("E2", "p", 7);
        sdk->Firebase_LogEvent("E3", "a", "b", "c");
        sdk->Firebase_Push_Send();
        bool goes = c.online && c.device && c.ready;
        EXPECT_EQ(sdk->Event_Available_Check(), goes) << bits;
        EXPECT_EQ(Analytics::Current().Events().size(), goes ? 4u : 0u) << bits;
        EXPECT_EQ(Analytics::Current().UserProperties().size(), goes ? 1u : 0u) << bits;
    }
}

TEST_F(Firebase, EachOverloadSendsItsParameters) {
    FIREBASE_SDK_Script* sdk = Ready();
    sdk->Firebase_LogEvent("First_Progress_1_Intro_Start");
    sdk->Firebase_LogEvent("PVP_Repeat_Reward", "Tier", "Gold");
    sdk->Firebase_LogEvent("Count", "Value", -3);
    sdk->Firebase_LogEvent("Three", "a", "b", "c");
    sdk->Firebase_Push_Send();
    auto events = Analytics::Current().Events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].dump(), R"({"event":"First_Progress_1_Intro_Start","params":{}})");
    EXPECT_EQ(events[1].dump(), R"({"event":"PVP_Repeat_Reward","params":{"Tier":"Gold"}})");
    EXPECT_EQ(events[2].dump(), R"({"event":"Count","params":{"Value":-3}})");
    // The three strings after the event name are parameter names, each sent with the value 1; they
    // are not a name and its values.
    EXPECT_EQ(events[3].dump(), R"({"event":"Three","params":{"a":1,"b":1,"c":1}})");
    EXPECT_EQ(Analytics::Current().UserProperties().at(0).dump(),
              R"({"user_property":"EventPush","value":"on"})");
}

// The first funnel event is normally sent before the SDK answers: it is lost,
// quietly.
TEST_F(Firebase, EventBeforeReadinessIsDroppedWithoutAFailure) {
    // Half a second is 32 frames. The first event goes after 2 and is lost; 32 more bring the
    // total to 34, past the answer.
    PlatformSettings::Current().SetAnswer(Analytics::kService, Answer::Succeed, 0.5);
    FIREBASE_SDK_Script* sdk = FIREBASE_SDK_Script::i();
    sdk->Firebase_Init(true);
    engine::LogCapture log;
    Frames(2);
    sdk->Firebase_LogEvent("First_Progress_1_Intro_Start");
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    Frames(32);
    ASSERT_TRUE(sdk->Firebase_Available_Check);
    sdk->Firebase_LogEvent("First_Progress_2_Intro_End");
    ASSERT_EQ(Analytics::Current().Events().size(), 1u);
    EXPECT_EQ(Analytics::Current().Events()[0]["event"], "First_Progress_2_Intro_End");
}

TEST_F(Firebase, OfflineAfterStartDropsUntilOnlineAgain) {
    FIREBASE_SDK_Script* sdk = Ready();
    SetOnline(false);
    sdk->Firebase_LogEvent("Lost");
    SetOnline(true);
    // The network is looked at on each send, so delivery resumes without a new start; Lost is not
    // sent afterwards.
    sdk->Firebase_LogEvent("Sent");
    auto events = Analytics::Current().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "Sent");
}

TEST_F(Firebase, OfflineAtStartStaysOffForTheRun) {
    SetOnline(false);
    FIREBASE_SDK_Script* sdk = FIREBASE_SDK_Script::i();
    sdk->Firebase_Init(false);
    // Coming back online does not repeat the start: Firebase_Init has already given up, and the
    // flag stays off.
    SetOnline(true);
    Frames(10);
    sdk->Firebase_LogEvent("Never_Sent");
    EXPECT_FALSE(sdk->Firebase_Available_Check);
    EXPECT_TRUE(Analytics::Current().Records().empty());  // the SDK was never asked
}

// No SDK failure reaches a caller; it is logged only while Debug_Check is set.
TEST_F(Firebase, SendFailuresNeverReachTheCaller) {
    // Pairs the function name expected in the log line with the call. The four overloads share one
    // name.
    const std::vector<std::pair<const char*, std::function<void(FIREBASE_SDK_Script*)>>> calls = {
        {"Firebase_LogEvent", [](FIREBASE_SDK_Script* s) { s->Firebase_LogEvent("E"); }},
        {"Firebase_LogEvent", [](FIREBASE_SDK_Script* s) { s->Firebase_LogEvent("E", "p", "v"); }},
        {"Firebase_LogEvent", [](FIREBASE_SDK_Script* s) { s->Firebase_LogEvent("E", "p", 1); }},
        {"Firebase_LogEvent", [](FIREBASE_SDK_Script* s) { s->Firebase_LogEvent("E", "a", "b", "c"); }},
        {"Firebase_SetUserProperty", [](FIREBASE_SDK_Script* s) { s->Firebase_Push_Send(); }},
    };
    struct Script {
        bool refuse, serviceOffline;
        const char* why;
    };
    for (Script script : {Script{true, false, "refused"}, Script{false, true, "no network"}}) {
        for (bool debug : {true, false}) {
            for (const auto& [what, call] : calls) {
                engine::Runtime rt;
                FIREBASE_SDK_Script* sdk = FIREBASE_SDK_Script::i();
                sdk->Firebase_Init(debug);
                rt.Step(services_test::kFrame);
                // Set after the start has succeeded. Set earlier, Fail would keep the flag off and
                // the send would be dropped before it reached the SDK.
                if (script.refuse) PlatformSettings::Current().SetAnswer(Analytics::kService, Answer::Fail);
                // Only the service goes offline here, not the device, so the wrapper's own check
                // passes and the failure comes from the SDK call.
                PlatformSettings::Current().SetOffline(Analytics::kService, script.serviceOffline);
                engine::LogCapture log;
                EXPECT_NO_THROW(call(sdk));
                EXPECT_EQ(
                    log.Contains(engine::LogLevel::Error, std::string("[파이어베이스] ") + what + " Fail = "),
                    debug)
                    << what;
                EXPECT_EQ(log.Contains(script.why), debug) << what;
                if (!debug) {
                    EXPECT_TRUE(log.Lines().empty());
                }
            }
        }
    }
}

TEST_F(Firebase, ReadinessLinesAndPushHandlers) {
    struct Case {
        Answer answer;
        bool debug;
        bool ready;
        const char* line;  // nullptr: nothing logged
        engine::LogLevel level;
    };
    const std::vector<Case> cases = {
        {Answer::Succeed, true, true, "[파이어베이스] Firebase 초기화 성공", engine::LogLevel::Debug},
        {Answer::Fail, true, false, "[파이어베이스] Firebase 초기화 실패!! : UnavailableOther",
         engine::LogLevel::Error},
        {Answer::Succeed, false, true, nullptr, engine::LogLevel::Debug},
        {Answer::Fail, false, false, nullptr, engine::LogLevel::Error},
        {Answer::Never, true, false, nullptr, engine::LogLevel::Debug},
    };
    for (const Case& c : cases) {
        engine::Runtime rt;
        PlatformSettings::Current().SetAnswer(Analytics::kService, c.answer);
        // Capture starts before Firebase_Init, so a line written inside that call would be seen as
        // well as one written with the answer.
        engine::LogCapture log;
        FIREBASE_SDK_Script::i()->Firebase_Init(c.debug);
        test_support::StepFrames(rt, 4);
        EXPECT_EQ(FIREBASE_SDK_Script::i()->Firebase_Available_Check, c.ready);
        // Push handlers are registered only with a successful answer, so both values follow
        // c.ready.
        EXPECT_EQ(Analytics::Current().pushHandlersRegistered(), c.ready);
        if (c.line)
            EXPECT_TRUE(log.Contains(c.level, c.line)) << c.line;
        else
            EXPECT_TRUE(log.Lines().empty()) << PlatformSettings::AnswerName(c.answer);
    }
}

TEST_F(Firebase, PushTokensAndMessagesAreOnlyLogged) {
    // The handlers must be registered before anything is delivered, which Ready sees to; debug is
    // on so that they write their lines.
    Ready(true);
    engine::LogCapture log;
    Analytics::Current().DeliverToken("tok-1");
    Analytics::Current().DeliverMessage({"sender", "m-1", {{"k", "v"}}});
    Frames(1);
    EXPECT_TRUE(log.Contains("[파이어베이스] Received Registration Token: tok-1"));
    EXPECT_TRUE(log.Contains("[파이어베이스] OnMessageReceived"));
    EXPECT_EQ(Sent(), 0u);
}

TEST_F(Firebase, DiagnosticLinesOfTheSends) {
    struct Case {
        std::function<void(FIREBASE_SDK_Script*)> call;
        const char* line;
        bool whenUnavailable;  // written even when the event is dropped
    };
    const std::vector<Case> cases = {
        {[](FIREBASE_SDK_Script* s) { s->Firebase_LogEvent("Stage_Clear"); },
         "[파이어베이스] 이벤트 날리기 : Stage_Clear", true},
        {[](FIREBASE_SDK_Script* s) { s->Firebase_LogEvent("R", "Tier", "Gold"); },
         "[파이어베이스] 로그 보내기 : 로그이름 = R, 파라미터이름 = Tier, 파라미터값 = Gold", true},
        {[](FIREBASE_SDK_Script* s) { s->Firebase_LogEvent("R", "N", 12); },
         "[파이어베이스] 로그 보내기 : 로그이름 = R, 파라미터이름 = N, 파라미터값 = 12", true},
        {[](FIREBASE_SDK_Script* s) { s->Firebase_LogEvent("R", "a", "b", "c"); }, "파이어 이벤트 날리기",
         false},
        {[](FIREBASE_SDK_Script* s) { s->Firebase_Push_Send(); },
         "[파이어베이스] Firebase 유저 셋팅값 로그 날리기 : EventPush, on", true},
    };
    for (const Case& c : cases) {
        for (bool available : {true, false}) {
            for (bool debug : {true, false}) {
                engine::Runtime rt;
                FIREBASE_SDK_Script* sdk = FIREBASE_SDK_Script::i();
                sdk->Firebase_Init(debug);
                rt.Step(services_test::kFrame);
                if (!available) DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
                engine::LogCapture log;
                c.call(sdk);
                // Put back before the next case: Define_DEVICE is static, and the next runtime is
                // started with whatever it holds.
                DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::DEVICE;
                // With the SDK unavailable and debug on, Stage_Clear is still logged although the
                // event is dropped, while the overload with three names logs only when the event
                // goes out. Without debug no line is expected in either case.
                EXPECT_EQ(log.Contains(engine::LogLevel::Debug, c.line),
                          debug && (available || c.whenUnavailable))
                    << c.line << " available " << available << " debug " << debug;
            }
        }
    }
}

// An SDK that answers from its own thread posts the answer: the flag turns and
// the handlers are registered on the main thread, at the next frame.
TEST_F(Firebase, AnswerFromTheSdksThread) {
    Analytics::Current().SetAnswerFromWorker(true);
    FIREBASE_SDK_Script* sdk = FIREBASE_SDK_Script::i();
    sdk->Firebase_Init(false);
    // The join makes sure the worker has posted its answer, so the two false checks show that it
    // is waiting for the frame and not merely late.
    Analytics::Current().JoinWorkers();
    EXPECT_FALSE(sdk->Firebase_Available_Check);
    EXPECT_FALSE(Analytics::Current().pushHandlersRegistered());
    Frames(1);
    EXPECT_TRUE(sdk->Firebase_Available_Check);
    EXPECT_TRUE(Analytics::Current().pushHandlersRegistered());
}

TEST_F(Firebase, AnAnswerAfterTheWrapperWentIsIgnored) {
    // A tenth of a second is 6.4 frames, so ten frames go past the answer. Debug is on: a callback
    // still reaching the wrapper would leave a line.
    PlatformSettings::Current().SetAnswer(Analytics::kService, Answer::Succeed, 0.1);
    FIREBASE_SDK_Script* sdk = FIREBASE_SDK_Script::i();
    sdk->Firebase_Init(true);
    engine::Destroy(&sdk->gameObject());
    engine::LogCapture log;
    Frames(10);
    EXPECT_FALSE(Analytics::Current().pushHandlersRegistered());
    EXPECT_FALSE(log.Contains("[파이어베이스]"));
}
