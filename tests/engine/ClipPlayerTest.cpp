/*
 * Steps Animation components through whole frames of 1/64 s and checks clip time, playing state
 * and the events sent to components on the same object. A test adds clips to a player, starts one
 * with Play and runs frames; clip time grows by frame time times speed, and events fire as it
 * reaches their times. EventSink records what arrives and can call back into the player from
 * inside an event. Lengths and speeds are mostly chosen so that ends fall exactly on a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using namespace engine;

namespace {

using test_support::kFrame;
using Received = std::vector<std::pair<std::string, int>>;

// Handles the clip events of these tests and records them.
class EventSink : public Component {
  public:
    Received got;
    // Optional hook, called while the event is being delivered, so a test can inspect or change
    // the player at that moment.
    std::function<void(std::string_view)> onEvent;
    // Returns false for messages it doesn't know. The argument must hold an int, or std::get
    // throws. The entry is stored before onEvent runs, so it is kept even when the hook switches
    // clips.
    bool OnMessage(std::string_view message, const MessageArg& arg) override {
        if (message != "Shot" && message != "Set_Light" && message != "Done") return false;
        got.emplace_back(std::string(message), std::get<int>(arg));
        if (onEvent) onEvent(message);
        return true;
    }
};

// Handles nothing: events pass it by.
class Bystander : public Component {};

class ClipPlayerTest : public ::testing::Test {
  protected:
    test_support::QuietLog quiet_;

    Animation* MakePlayer(const std::string& name = "Weapon") {
        GameObject* go = GameObject::Create(name);
        return go->AddComponent<Animation>();
    }
    void Run(int frames) { test_support::StepFrames(rt, frames); }

    Runtime rt;
};

}  // namespace

TEST_F(ClipPlayerTest, OnceClipPlaysUntilItsEndAtItsSpeed) {
    struct Case {
        float length;
        float speed;
        int framesToEnd;
    };
    // Frames to the end are length / speed * 64: for example 0.25 / 0.5 = 0.5 s, or 32 frames.
    const std::vector<Case> cases = {{1.0f, 1.0f, 64}, {1.0f, 2.0f, 32}, {0.25f, 0.5f, 32}, {0.5f, 4.0f, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " speed " + std::to_string(c.speed));
        Animation* anim = MakePlayer();
        anim->AddClip({"Fire", c.length, Animation::WrapMode::Once, c.speed, {}});
        ASSERT_TRUE(anim->Play("Fire"));
        // Stopping one frame short and then stepping once more pins the end to an exact frame, so
        // ending early or late both fail.
        Run(c.framesToEnd - 1);
        EXPECT_TRUE(anim->IsPlaying("Fire"));
        Run(1);
        EXPECT_FALSE(anim->IsPlaying("Fire"));
        EXPECT_FALSE(anim->IsPlaying());
        EXPECT_FLOAT_EQ(anim->GetLength("Fire"), c.length);  // the length is the clip's, not scaled by speed
    }
}

TEST_F(ClipPlayerTest, SpeedZeroHoldsALoopKeepsPlaying) {
    Animation* anim = MakePlayer();
    anim->AddClip({"Reload", 1.0f, Animation::WrapMode::Once, 1.0f, {}});
    anim->AddClip({"Idle", 0.5f, Animation::WrapMode::Loop, 1.0f, {}});
    anim->Play("Reload");
    Run(16);
    ASSERT_TRUE(anim->SetSpeed("Reload", 0.0f));  // a paused weapon
    // At speed 0 the clip counts as playing however long it is held. Its time stays at 16 / 64 =
    // 0.25 s, and the remaining 0.75 s take 48 frames once the speed is back to 1.
    Run(200);
    EXPECT_TRUE(anim->IsPlaying("Reload"));
    EXPECT_FLOAT_EQ(anim->GetTime("Reload"), 0.25f);
    anim->SetSpeed("Reload", 1.0f);
    Run(48);
    EXPECT_FALSE(anim->IsPlaying());

    anim->Play("Idle");
    Run(200);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    // 200 frames are 3.125 s; six full passes of 0.5 s are taken off, leaving 0.125 s.
    EXPECT_FLOAT_EQ(anim->GetTime("Idle"), 200 * kFrame - 6 * 0.5f);
}

// Events fire by their time, not by their place in the list. Both sinks receive them, so a handler
// that returns true doesn't end delivery, nor does the Bystander between them.
TEST_F(ClipPlayerTest, EventsReachEveryHandlerWithTheirArgumentOncePerPass) {
    Animation* anim = MakePlayer();
    GameObject& go = anim->gameObject();
    auto* first = go.AddComponent<EventSink>();
    go.AddComponent<Bystander>();
    auto* second = go.AddComponent<EventSink>();
    anim->AddClip({"Fire",
                   0.5f,
                   Animation::WrapMode::Loop,
                   1.0f,
                   {{0.25f, "Set_Light", 7}, {0.0f, "Shot", 1}}});  // out of order on purpose
    anim->Play("Fire");
    Run(1);
    EXPECT_EQ(first->got, (Received{{"Shot", 1}}));  // the start's event fires at once
    Run(63);                                         // one second: passes start at 0, 0.5 and 1.0
    // Frame 64 lands exactly on 1.0 s, where the third pass begins, so its start event is already
    // included.
    const Received expected = {{"Shot", 1}, {"Set_Light", 7}, {"Shot", 1}, {"Set_Light", 7}, {"Shot", 1}};
    EXPECT_EQ(first->got, expected);
    EXPECT_EQ(second->got, expected);
}

// An event's time is measured in clip time: 0.5 is the clip's very end, reached after 16 frames at
// speed 2. The clip must deliver it before it stops, or the hook would see IsPlaying return false.
TEST_F(ClipPlayerTest, EventAtTheEndOfAOnceClipFiresOnceWhileStillPlaying) {
    Animation* anim = MakePlayer();
    auto* sink = anim->gameObject().AddComponent<EventSink>();
    bool playingAtEvent = false;
    sink->onEvent = [&](std::string_view) { playingAtEvent = anim->IsPlaying("Throw"); };
    anim->AddClip({"Throw", 0.5f, Animation::WrapMode::Once, 2.0f, {{0.5f, "Done", 3}}});
    anim->Play("Throw");
    // Runs far past the end, so an event that fired again would show up as a second entry.
    Run(100);
    EXPECT_EQ(sink->got, (Received{{"Done", 3}}));
    EXPECT_TRUE(playingAtEvent);
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ClipPlayerTest, PlayStopsTheOthersAndStartsFromZero) {
    Animation* anim = MakePlayer();
    anim->AddClip({"Ready", 1.0f, Animation::WrapMode::Once, 1.0f, {}});
    anim->AddClip({"Fire", 1.0f, Animation::WrapMode::Loop, 1.0f, {}});
    anim->Play("Ready");
    Run(10);
    // Starting a clip stops the other one and resets its time to 0, so it doesn't resume from
    // frame 10 later.
    anim->Play("Fire");
    EXPECT_FALSE(anim->IsPlaying("Ready"));
    EXPECT_TRUE(anim->IsPlaying("Fire"));
    EXPECT_FLOAT_EQ(anim->GetTime("Ready"), 0.0f);
    Run(10);
    // Play on the clip already running rewinds it instead of being ignored.
    anim->Play("Fire");
    EXPECT_FLOAT_EQ(anim->GetTime("Fire"), 0.0f);
    // Stopping a clip that isn't playing must leave the current one alone.
    anim->Stop("Ready");
    EXPECT_TRUE(anim->IsPlaying("Fire"));
    anim->Stop("Fire");
    EXPECT_FALSE(anim->IsPlaying());
    anim->Play("Ready");
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
}

// Covers both ways to halt a player: disabling the component, and hiding a parent, which reaches
// the child through the hierarchy. Either one freezes the clip and doesn't stop it, unlike an
// AudioSource, which ends its sound when hidden.
TEST_F(ClipPlayerTest, HiddenObjectOrDisabledPlayerDoesNotAdvance) {
    for (bool hideParent : {false, true}) {
        SCOPED_TRACE(hideParent ? "hidden parent" : "disabled player");
        GameObject* parent = GameObject::Create("Weapon_Set");
        Animation* anim = MakePlayer();
        anim->transform().SetParent(&parent->transform());
        anim->AddClip({"Reload", 1.0f, Animation::WrapMode::Once, 1.0f, {}});
        anim->Play("Reload");
        Run(16);
        if (hideParent)
            parent->SetActive(false);
        else
            anim->set_enabled(false);
        Run(100);
        EXPECT_TRUE(anim->IsPlaying("Reload"));
        EXPECT_FLOAT_EQ(anim->GetTime("Reload"), 0.25f);
        if (hideParent)
            parent->SetActive(true);
        else
            anim->set_enabled(true);
        // 16 frames before the halt plus 47 make 63, one short of the 64 that a 1 s clip needs.
        Run(47);
        EXPECT_TRUE(anim->IsPlaying("Reload"));
        Run(1);
        EXPECT_FALSE(anim->IsPlaying("Reload"));
    }
}

// Calls with an unknown name fail softly: Play and SetSpeed return false, GetLength returns 0, and
// the warning names both the object and the clip.
TEST_F(ClipPlayerTest, UnknownClipIsRefusedAndLogged) {
    Animation* anim = MakePlayer();
    anim->AddClip({"Fire", 1.0f, Animation::WrapMode::Once, 1.0f, {}});
    anim->Play("Fire");
    LogCapture log;
    EXPECT_FALSE(anim->Play("Reload_7"));
    EXPECT_TRUE(anim->IsPlaying("Fire"));  // a refused Play stops nothing
    EXPECT_FALSE(anim->IsPlaying("Reload_7"));
    EXPECT_FLOAT_EQ(anim->GetLength("Reload_7"), 0.0f);
    EXPECT_FALSE(anim->SetSpeed("Reload_7", 2.0f));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Weapon' has no clip 'Reload_7'"));
}

// Play is called here from within the player's own event delivery. Both events are due at 0.25 s,
// but once the first handler switches clips the second must not be sent, since its pass is over.
TEST_F(ClipPlayerTest, HandlerThatSwitchesClipsEndsTheOldPass) {
    Animation* anim = MakePlayer();
    auto* sink = anim->gameObject().AddComponent<EventSink>();
    anim->AddClip(
        {"Fire", 1.0f, Animation::WrapMode::Once, 1.0f, {{0.25f, "Shot", 1}, {0.25f, "Set_Light", 2}}});
    anim->AddClip({"Reload", 1.0f, Animation::WrapMode::Once, 1.0f, {}});
    sink->onEvent = [&](std::string_view message) {
        if (message == "Shot") anim->Play("Reload");
    };
    anim->Play("Fire");
    // The switch happens at frame 16, which leaves 4 of the 20 frames for Reload.
    Run(20);
    EXPECT_EQ(sink->got, (Received{{"Shot", 1}}));
    EXPECT_TRUE(anim->IsPlaying("Reload"));
    EXPECT_FLOAT_EQ(anim->GetTime("Reload"), 4 * kFrame);  // counted from the frame after the switch
}

TEST_F(ClipPlayerTest, ClipsComeFromTemplateFields) {
    nlohmann::json node = nlohmann::json::parse(R"({
        "name": "M249",
        "components": [{"type": "Animation", "clips": [
            {"name": "Fire", "length": 0.2, "wrap": "Loop", "speed": 1.5,
             "events": [{"time": 0.1, "message": "Shot", "arg": 4}]},
            {"name": "Reload_1", "length": 2},
            {"name": "Broken", "length": 1, "wrap": "Sometimes"}
        ]}, {"type": "EventSinkNotRegistered"}]
    })");
    LogCapture log;
    int errors = 0;
    GameObject* go = Templates::Build(node, "test", nullptr, &errors);
    ASSERT_NE(go, nullptr);
    // Faulty parts are dropped one at a time: the clip with the bad wrap is missing from
    // ClipNames, while the object, the player and the other clips are still built. A clip without
    // a speed gets 1.
    EXPECT_EQ(errors, 2);  // the bad wrap and the unknown type
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"wrap\" must be \"Once\" or \"Loop\""));
    auto* anim = go->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->ClipNames(), (std::vector<std::string>{"Fire", "Reload_1"}));
    EXPECT_FLOAT_EQ(anim->GetSpeed("Fire"), 1.5f);
    EXPECT_FLOAT_EQ(anim->GetSpeed("Reload_1"), 1.0f);
    EXPECT_FLOAT_EQ(anim->GetLength("Reload_1"), 2.0f);
    // Added in code after the build, and before Play so that it receives the first event.
    auto* sink = go->AddComponent<EventSink>();
    anim->Play("Fire");
    // The seventh event lies at 1.3 s of clip time and the next at 1.5 s, so rounding of 0.1 and
    // 0.2 can't change the count.
    Run(60);  // about 1.41 s of clip time: seven passes of 0.2 s reach their event at 0.1
    EXPECT_EQ(sink->got.size(), 7u);
    EXPECT_EQ(sink->got[0], (std::pair<std::string, int>{"Shot", 4}));
    EXPECT_TRUE(anim->IsPlaying("Fire"));
}
