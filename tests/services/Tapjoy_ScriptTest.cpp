/*
 * Runs offerwall requests on a simulated phone: a test scripts what the SDK earns or which step
 * fails, calls Tapjoy_Show, lets phone time pass, then reads the answers, the show count and the
 * balance. The first request of a run spends its ten seconds on connecting, so tests that need the
 * wall to open call Connected() first. Answers are compared as whole lists, so a second callback
 * fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicePhone.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "platform/offerwall/Offerwall.h"
#include "services/Tapjoy_Script.h"

using platform::Answer;
using platform::Offerwall;
using R = TAPJOY_RECEIVE_RESULT;

namespace {

class OfferwallTest : public services_test::ServicePhoneTest {
  protected:
    void SetUp() override { hub_ = phone_.Launch(); }
    Tapjoy_Script* tapjoy() { return Tapjoy_Script::i(); }
    Offerwall& sdk() { return Offerwall::Current(); }

    // Receiver() captures this, so a Caller must stay alive at the same address until its request
    // has answered.
    struct Caller {
        engine::GameObject* owner = engine::GameObject::Create("Shop");
        std::vector<R> answers;
        TAPJOY_ReceiveDelegate Receiver() {
            return [this](R r) { answers.push_back(r); };
        }
    };
    // The first request of a run only connects and times out (no content was asked for).
    void Connected() {
        Caller first;
        tapjoy()->Tapjoy_Show(first.owner, first.Receiver());
        // Runs past the ten-second limit, so the request has answered before first goes out of
        // scope.
        phone_.Seconds(10.2);
        ASSERT_EQ(first.answers, (std::vector<R>{R::ERROR}));
        ASSERT_TRUE(sdk().IsConnected());
    }

    Link_Script* hub_ = nullptr;
};

TEST_F(OfferwallTest, TheFirstRequestOnlyConnectsAndAnswersErrorAfterTenSeconds) {
    engine::LogCapture log;
    Caller caller;
    tapjoy()->Tapjoy_Show(caller.owner, caller.Receiver());
    // 9.9 s and then 0.2 s more put the checks on both sides of the limit: connected early, yet no
    // answer until 10.1 s have passed.
    phone_.Seconds(9.9);
    EXPECT_TRUE(caller.answers.empty());
    EXPECT_TRUE(sdk().IsConnected());
    EXPECT_TRUE(log.Contains("Connect Success"));
    phone_.Seconds(0.2);
    EXPECT_EQ(caller.answers, (std::vector<R>{R::ERROR}));
    EXPECT_EQ(sdk().shows(), 0);
    phone_.Step(2);
    EXPECT_EQ(tapjoy()->Tapjoy_State, TAPJOY_STATE::IDLE);
}

TEST_F(OfferwallTest, EditorBuildsGiveUpAfterTwoSeconds) {
    DEFINE_Script::Define_DEVICE = DEFINE_DEVICE::EDITOR;
    Caller caller;
    tapjoy()->Tapjoy_Show(caller.owner, caller.Receiver());
    phone_.Seconds(1.9);
    EXPECT_TRUE(caller.answers.empty());
    phone_.Seconds(0.2);
    EXPECT_EQ(caller.answers, (std::vector<R>{R::ERROR}));
}

TEST_F(OfferwallTest, ClosingTheOfferwallCollectsAndSpendsTheWholeBalance) {
    struct Case {
        int earned;
        R answer;
    };
    for (const Case& c : {Case{35, R::REWORD}, Case{0, R::END}}) {
        phone_.Relaunch();
        sdk().script().earn = c.earned;
        sdk().script().requests = true;
        Connected();
        Caller caller;
        tapjoy()->Tapjoy_Show(caller.owner, caller.Receiver());
        phone_.Seconds(0.2);
        EXPECT_EQ(sdk().shows(), 1);
        phone_.Seconds(1.5);  // the player's visit, then balance and spend
        EXPECT_EQ(caller.answers, (std::vector<R>{c.answer})) << c.earned;
        EXPECT_EQ(tapjoy()->TapJoy_Reword, c.earned);
        EXPECT_EQ(sdk().balance(), 0);
        // Stays false if no record carries purchase_completed; with several, the last one decides.
        bool completed = false;
        for (auto& r : sdk().Records())
            if (r.contains("purchase_completed"))
                completed = r["purchase_completed"].get<bool>() && r["reward_completed"].get<bool>();
        EXPECT_TRUE(completed);
    }
}

TEST_F(OfferwallTest, EveryFailureAnswersErrorOnce) {
    struct Case {
        const char* what;
        Answer platform::OfferwallScript::*step;
        // Content fails before the wall opens; balance and spend come after it, so there one show
        // is counted.
        bool shown;
    };
    const Case cases[] = {
        {"content", &platform::OfferwallScript::content, false},
        {"balance", &platform::OfferwallScript::balance, true},
        {"spend", &platform::OfferwallScript::spend, true},
    };
    for (const Case& c : cases) {
        phone_.Relaunch();
        sdk().script().earn = 20;
        Connected();
        // Set after Connected(), so the failure hits only the second request.
        sdk().script().*c.step = Answer::Fail;
        Caller caller;
        tapjoy()->Tapjoy_Show(caller.owner, caller.Receiver());
        // Longer than the ten-second limit, so a timeout that answered again after the failure
        // would show as a second ERROR.
        phone_.Seconds(12);
        EXPECT_EQ(caller.answers, (std::vector<R>{R::ERROR})) << c.what;
        EXPECT_EQ(sdk().shows(), c.shown ? 1 : 0) << c.what;
    }
}

TEST_F(OfferwallTest, OfflineAnswersErrorAtOnceAlsoWhileConnecting) {
    Caller caller;
    phone_.SetOnline(false);
    tapjoy()->Tapjoy_Show(caller.owner, caller.Receiver());
    // No frame has been stepped: the answer came from inside Tapjoy_Show.
    EXPECT_EQ(caller.answers, (std::vector<R>{R::ERROR}));

    phone_.SetOnline(true);
    Caller second;
    tapjoy()->Tapjoy_Show(second.owner, second.Receiver());
    phone_.Step(3);
    phone_.SetOnline(false);
    phone_.Step();
    EXPECT_EQ(second.answers, (std::vector<R>{R::ERROR}));
    EXPECT_EQ(tapjoy()->Tapjoy_State, TAPJOY_STATE::IDLE);
    phone_.SetOnline(true);
    // Back online for longer than the limit: the request that was given up neither resumes nor
    // answers again.
    phone_.Seconds(11);
    EXPECT_EQ(second.answers, (std::vector<R>{R::ERROR}));
}

TEST_F(OfferwallTest, AfterTheTimeoutErrorTheOfferwallDoesNotOpen) {
    Connected();
    // The content arrives just after the limit.
    platform::PlatformSettings::Current().SetAnswer(Offerwall::kService, Answer::Succeed, 10.5);
    Caller caller;
    tapjoy()->Tapjoy_Show(caller.owner, caller.Receiver());
    phone_.Seconds(12);
    EXPECT_EQ(caller.answers, (std::vector<R>{R::ERROR}));
    // The content did arrive, at 10.5 s, so the zero shows below mean that late content was
    // ignored, not that it was missing.
    EXPECT_TRUE(tapjoy()->TapJoy_Placement->IsContentReady());
    EXPECT_EQ(sdk().shows(), 0);
}

TEST_F(OfferwallTest, GoldSpentAfterTheCallerClosedIsGrantedByTheHub) {
    sdk().script().earn = 35;
    Connected();
    const int gold = hub_->User_Gold;
    // Lives outside the shop, so a callback made after the shop is destroyed would still be
    // recorded here.
    std::vector<R> answers;
    engine::GameObject* shop = engine::GameObject::Create("Shop");
    tapjoy()->Tapjoy_Show(shop, [&](R r) { answers.push_back(r); });
    phone_.Seconds(0.2);
    ASSERT_EQ(sdk().shows(), 1);
    engine::Destroy(shop);  // the player leaves the shop while the offerwall shows
    phone_.Seconds(1.5);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(sdk().balance(), 0);
    EXPECT_EQ(hub_->User_Gold, gold + 35);
    // Saved: a new process still has it.
    hub_ = phone_.Relaunch();
    EXPECT_EQ(hub_->User_Gold, gold + 35);
}

TEST_F(OfferwallTest, ANewConnectionReplacesThePlacement) {
    // A placement kept from before a connection is no longer the one in TapJoy_Placement, so it
    // has to be read again afterwards.
    auto before = tapjoy()->TapJoy_Placement;
    Connected();
    EXPECT_NE(tapjoy()->TapJoy_Placement, before);
    EXPECT_EQ(tapjoy()->TapJoy_Placement->name(), "Grimhold");
}

}  // namespace
