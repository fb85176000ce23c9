/*
 * Tests the animator by stepping a runtime in frames of fixed length and reading back the current
 * state, its normalized time and the callbacks it ran. The fixture gives one animator the
 * Test_Zombie controller; tests set parameters or call Play, step, and then look, because changes
 * take effect in the animation phase of a frame. Behaviours registered here under names that
 * controllers can use write to the global gEvents, which makes the order of enter, update and exit
 * visible. Other controllers are parsed from inline JSON to check faulty input, the order of
 * transitions and changes made during a pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "engine/time/Time.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using namespace engine;

namespace {

// One frame is 1/64 of a second, so 64 steps make one second of unscaled time.
constexpr float kDt = test_support::kFrame;

// Global because the animator creates the behaviour objects itself and they have no link to the
// test. It is emptied for each fixture, and again by tests that want only the events after a
// certain point.
std::vector<std::string> gEvents;

// Writes its label into the event list, so instances attached to different states can be told
// apart.
class TestRecorder : public StateMachineBehaviour {
  public:
    std::string label;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override {
        gEvents.push_back("enter:" + label);
        enterTime = s.normalizedTime;
    }
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override { gEvents.push_back("update:" + label); }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { gEvents.push_back("exit:" + label); }
    // Stays at -1 until the state is entered, which keeps "never entered" distinct from an entry
    // at time 0.
    float enterTime = -1;
};

// Has no fields or callbacks; it is there to show that a lookup by type does not return the
// recorders as well.
class TestMarker : public StateMachineBehaviour {};

// Links the type name used in controller JSON to the class and fills label from the field of the
// same name.
GRIMHOLD_STATE_MACHINE_BEHAVIOUR(TestRecorder, "TestRecorder", t.Field("label", &TestRecorder::label))
GRIMHOLD_STATE_MACHINE_BEHAVIOUR(TestMarker, "TestMarker")

// Runs gOnUpdate from a state's update, to change other animators mid-pass.
std::function<void()> gOnUpdate;
class TestSaboteur : public StateMachineBehaviour {
  public:
    void OnStateUpdate(Animator&, const AnimatorStateInfo&) override {
        if (gOnUpdate) gOnUpdate();
    }
};
GRIMHOLD_STATE_MACHINE_BEHAVIOUR(TestSaboteur, "TestSaboteur")

class AnimatorTest : public ::testing::Test {
  protected:
    test_support::QuietLog quiet_;
    // The controller is looked up under the fixture's anim folder, so the roots have to be in
    // place before SetController runs.
    AnimatorTest() : roots_({std::string(GRIMHOLD_TEST_FIXTURES) + "/anim"}) {
        gEvents.clear();
        animator = GameObject::Create("Zombie")->AddComponent<Animator>();
        EXPECT_TRUE(animator->SetController("Test_Zombie"));
    }
    void Steps(int n) { test_support::StepFrames(rt, n); }
    // Translates the current state into a readable name by trying the five known ones, since the
    // state info is compared by name and holds a hash. A question mark means that none of them
    // matched, for instance before the first step.
    std::string State() const {
        for (const char* name : {"Idle", "Move", "Attack", "Rise", "Hurt"})
            if (animator->GetCurrentAnimatorStateInfo().IsName(name)) return name;
        return "?";
    }

    // The roots come before the runtime, so they are set up earlier and removed later than
    // everything that may load through them.
    TextAssetRootsScope roots_;
    Runtime rt;
    Animator* animator = nullptr;
};

}  // namespace

TEST(AnimatorHash, IsFnv1aOfTheUtf8Bytes) {
    struct Case {
        const char* text;
        uint32_t hash;
    } cases[] = {
        {"", 0x811c9dc5u}, {"a", 0xe40c292cu}, {"foobar", 0xbf9cf968u}, {"Zombie_\xc3\xa9", 0xfd42fd10u}};
    // StringToHash returns a signed int, and hashes such as 0xbf9cf968 are beyond its positive
    // range; the cast compares the same 32 bits as unsigned. The accented letter counts as its two
    // UTF-8 bytes.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash(c.text)), c.hash) << c.text;
}

TEST_F(AnimatorTest, IntegerParametersDriveTransitionsButNeverIntoTheSameState) {
    Steps(1);
    EXPECT_EQ(State(), "Idle");  // the default state, though not the first listed
    animator->SetInteger("Move_Index", 1);
    Steps(1);
    EXPECT_EQ(State(), "Move");
    // The parameter stays 1: the state keeps playing instead of restarting.
    gEvents.clear();
    Steps(10);
    EXPECT_EQ(State(), "Move");
    // The step that makes a transition adds no time to the new state, so only these ten count:
    // 10/64 of a second over a length of 0.5 s is 0.3125.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 10 * kDt / 0.5f);
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "enter:move"), 0);

    // The old condition is cleared before the new one is set, so that only one of them holds. The
    // parameter is addressed by hash here and by name elsewhere, and both must reach the same
    // value.
    animator->SetInteger(Animator::StringToHash("Move_Index"), 0);
    animator->SetInteger("Atk_Index", 2);
    Steps(1);
    EXPECT_EQ(State(), "Attack");
    animator->SetInteger("Atk_Index", 0);
    animator->SetInteger("Idel_Index", 1);
    Steps(1);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(animator->GetInteger("Idel_Index"), 1);
}

TEST_F(AnimatorTest, BoolsAndTriggersDriveTransitions) {
    Steps(1);
    animator->SetBool("Rise_Check", true);
    Steps(1);
    EXPECT_EQ(State(), "Rise");
    EXPECT_TRUE(animator->GetBool("Rise_Check"));  // a bool stays set
    // Lowered by hand, because a bool that stays set would keep its transition into Rise available
    // during the rest of the test.
    animator->SetBool("Rise_Check", false);

    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->GetBool("Hit"));
    Steps(1);
    EXPECT_EQ(State(), "Hurt");
    EXPECT_FALSE(animator->GetBool("Hit"));  // the transition used it up
    animator->SetInteger("Idel_Index", 1);
    Steps(1);
    EXPECT_EQ(State(), "Idle");
    // More steps show that the used trigger does not send the animator back to Hurt.
    Steps(4);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, BehavioursRunExitThenEnterThenUpdate) {
    Steps(1);
    // The first step enters the default state and updates it in the same frame; there is no exit,
    // since nothing was playing before.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"enter:idle", "update:idle"}));
    gEvents.clear();
    animator->SetInteger("Move_Index", 1);
    Steps(2);
    // Two steps give two updates of move: the step that changes state already updates the new one,
    // and idle gets no further update.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"exit:idle", "enter:move", "update:move", "update:move"}));

    auto recorders = animator->GetBehaviours<TestRecorder>();
    ASSERT_EQ(recorders.size(), 5u);
    EXPECT_EQ(recorders[0]->label, "move");  // state order, fields from the controller
    EXPECT_FLOAT_EQ(recorders[0]->enterTime, 0.0f);
    // The lookup filters by class, so the five recorders do not appear here.
    EXPECT_EQ(animator->GetBehaviours<TestMarker>().size(), 1u);

    // Each animator has its own instances.
    Animator* other = GameObject::Create("Other")->AddComponent<Animator>();
    other->SetController("Test_Zombie");
    EXPECT_NE(other->GetBehaviours<TestRecorder>()[0], recorders[0]);
}

TEST_F(AnimatorTest, LengthIgnoresTheSpeedParameterWhileTimeFollowsEverySpeed) {
    // The expected value is the product of the three speeds times one second, divided by the 2 s
    // length. For 0.5, 2 and 1 that is 1/2 = 0.5, for 2, 1 and 1 it is 2/2 = 1.0, and an animator
    // speed of 0 holds the time at 0.
    struct Case {
        float aniSpeed, animatorSpeed, timeScale, normalizedAfterOneSecond;
    } cases[] = {
        {1, 1, 1, 0.5f},  // Idle: a 2 s clip at base speed 1
        {0.5f, 2, 1, 0.5f}, {2, 1, 1, 1.0f}, {1, 1, 0.5f, 0.25f}, {1, 0, 1, 0.0f},
    };
    for (const Case& c : cases) {
        // Setting the controller again starts the state over, so the time of the case before does
        // not add to this one.
        animator->SetController("Test_Zombie");
        animator->SetFloat("Ani_Speed", c.aniSpeed);
        animator->speed = c.animatorSpeed;
        Time::set_timeScale(c.timeScale);
        Steps(64);
        AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
        EXPECT_TRUE(info.IsName("Idle"));
        EXPECT_FLOAT_EQ(info.length, 2.0f);
        EXPECT_TRUE(info.loop);
        // The state loops, yet a full pass reads 1.0 and not 0: normalized time keeps counting and
        // does not wrap.
        EXPECT_FLOAT_EQ(info.normalizedTime, c.normalizedAfterOneSecond)
            << c.aniSpeed << " " << c.animatorSpeed << " " << c.timeScale;
    }
    // The time scale is global and would slow down or speed up the tests that follow.
    Time::set_timeScale(1);

    // The base speed shortens the length: a 1.5 s clip at speed 1.5.
    animator->speed = 1;
    animator->SetInteger("Atk_Index", 2);
    Steps(1);
    // Attack keeps playing after its condition is gone, so the length can still be read below.
    animator->SetInteger("Atk_Index", 0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 1.0f);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().loop);
}

TEST_F(AnimatorTest, ExitTimeHoldsAStateTransitionUntilThatFarIn) {
    Steps(1);
    animator->SetInteger("Atk_Index", 2);
    Steps(1);
    animator->SetInteger("Atk_Index", 0);
    ASSERT_EQ(State(), "Attack");
    // The state is one second long, so 63 steps bring it to 63/64, about 0.984, which is still
    // short of the exit time. The 64th step reaches 1.0 and leaves.
    Steps(63);
    EXPECT_EQ(State(), "Attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 63 * kDt);
    Steps(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, UnknownHashesAndWrongTypesAreWarnedOnceAndIgnored) {
    Steps(1);
    // The capture starts after the first step, so the count below covers only the faulty calls.
    LogCapture log;
    int nope = Animator::StringToHash("Nope");
    animator->SetInteger(nope, 3);
    animator->SetInteger(nope, 4);
    EXPECT_EQ(animator->GetInteger(nope), 0);
    animator->SetFloat("Move_Index", 1.0f);  // an int parameter
    animator->SetFloat("Move_Index", 1.0f);
    animator->Play("Nowhere");
    animator->Play("Nowhere");
    // Seven faulty calls give three warnings: one for the unknown hash, one for the wrong type and
    // one for the unknown state. The read of the unknown parameter adds none, as its hash was
    // already reported.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    // The message has to carry the number, because a name cannot be recovered from its hash.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, std::to_string(nope)));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Move_Index' is of type int"));
    // The float written to an int parameter is dropped, not converted to 1.
    EXPECT_EQ(animator->GetInteger("Move_Index"), 0);
    Steps(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsByNameOrHashAtTheNextUpdate) {
    Steps(4);
    animator->Play("Rise");
    EXPECT_EQ(State(), "Idle");  // takes effect in the animation phase
    gEvents.clear();
    Steps(1);
    EXPECT_EQ(State(), "Rise");
    EXPECT_EQ(gEvents, (std::vector<std::string>{"exit:idle", "enter:rise", "update:rise"}));
    // Play is applied before time advances, so the new state already has one frame behind it after
    // this step. A state reached through a transition would still be at 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, kDt);

    animator->Play(Animator::StringToHash("Hurt"));
    Steps(1);
    EXPECT_EQ(State(), "Hurt");
    // Playing the state already playing does not restart it.
    animator->Play("Hurt");
    Steps(1);
    // Two frames over 0.5 s give 0.0625; a restart would have left only one frame, 0.03125.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2 * kDt / 0.5f);
}

TEST_F(AnimatorTest, PlayBeforeTheFirstUpdateStartsThere) {
    animator->Play("Move");
    Steps(1);
    EXPECT_EQ(State(), "Move");
    // Idle is missing from the list: the default state is not entered first and then left.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"enter:move", "update:move"}));
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    Steps(8);
    float before = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    animator->set_enabled(false);
    // Parameters are stored while the animator is off, and the transition they allow waits until
    // it runs again.
    animator->SetInteger("Move_Index", 1);
    gEvents.clear();
    Steps(8);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, before);
    EXPECT_TRUE(gEvents.empty());

    // The object is hidden before the animator is enabled again, so at no step are both on.
    animator->gameObject().SetActive(false);
    animator->set_enabled(true);
    Steps(8);
    EXPECT_EQ(State(), "Idle");  // an inactive object does not advance either

    animator->gameObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(State(), "Move");  // kept its parameters
}

TEST_F(AnimatorTest, ControllerMistakesAreLoggedAndLeftOut) {
    // When loads is false no controller comes back; otherwise the faulty part is left out and the
    // rest is kept. Both kinds log an error that names the controller.
    struct Case {
        const char* text;
        bool loads;
        const char* message;
    } cases[] = {
        {"[1, 2]", false, "not a JSON object"},
        {"{\"states\": []}", false, "no usable state"},
        {"{\"states\": [{\"name\": \"A\"}]}", false, "needs a \"length\""},
        {"{\"states\": [{\"name\": \"A\", \"length\": 1}], \"transitions\": [{\"to\": \"B\", \"conditions\": "
         "[]}]}",
         true, "transition 0: \"to\" must name a state"},
        {"{\"parameters\": [{\"name\": \"F\", \"type\": \"float\"}], \"states\": [{\"name\": \"A\", "
         "\"length\": 1}, "
         "{\"name\": \"B\", \"length\": 1}], \"transitions\": [{\"to\": \"B\", \"conditions\": "
         "[{\"parameter\": "
         "\"F\"}]}]}",
         true, "a float parameter cannot be a condition"},
        {"{\"states\": [{\"name\": \"A\", \"length\": 1}, {\"name\": \"B\", \"length\": 1}], "
         "\"transitions\": "
         "[{\"to\": \"B\"}]}",
         true, "needs a condition or an exit time"},
        {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"behaviours\": [{\"type\": \"NoSuch\"}]}]}", true,
         "unknown state behaviour type 'NoSuch'"},
        {"{\"states\": [{\"name\": \"A\", \"length\": 1, \"lenght\": 2}]}", true, "unknown key 'lenght'"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        auto controller = AnimatorController::Parse(c.text, "Bad/Controller");
        EXPECT_EQ(controller != nullptr, c.loads) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator controller 'Bad/Controller'")) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.text;
        if (controller) {
            // Holds for the loaded cases for two reasons: either their only transition was the
            // faulty one and was dropped, or they never had one.
            EXPECT_TRUE(controller->transitions().empty()) << c.text;
        }
    }
}

TEST_F(AnimatorTest, AMissingControllerLeavesTheAnimatorInert) {
    LogCapture log;
    Animator* a = GameObject::Create("A")->AddComponent<Animator>();
    Animator* b = GameObject::Create("B")->AddComponent<Animator>();
    EXPECT_FALSE(a->SetController("No/Such"));
    EXPECT_FALSE(b->SetController("No/Such"));
    // Two requests give one error, so the failed load is remembered. A second animator with the
    // same missing controller gets false without another message.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // loaded (and failed) once
    // These calls have no controller to act on and must be harmless; the hash of 0 below stands
    // for no current state.
    a->SetInteger("Move_Index", 1);
    a->Play("Move");
    Steps(2);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().shortNameHash, 0);
}

TEST_F(AnimatorTest, TemplatesSetTheControllerAndSpeed) {
    // The nested braces make "components" a JSON array that holds one object, the form a template
    // file would have.
    nlohmann::json node = {
        {"name", "Walker"},
        {"components", {{{"type", "Animator"}, {"controller", "Test_Zombie"}, {"speed", 2.0}}}}};
    int errors = 0;
    GameObject* go = Templates::Build(node, "inline", nullptr, &errors);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(errors, 0);
    auto* a = go->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    Steps(32);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    // 32 steps are half a second; at speed 2 that is one second of a 2 s clip, hence 0.5.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
}

// Whatever their place in the file, the any-state transitions are tried before
// the current state's own; within each group the first that holds wins, and one
// into the state already playing is passed over for the next.
TEST_F(AnimatorTest, TransitionsAreTriedAnyStateFirstThenTheStatesOwnInFileOrder) {
    // The states form a small graph in which several transitions can hold at once. The any-state
    // ones, without "from", are listed after A's own, so file position alone would give a
    // different winner.
    const char* text = R"({
      "parameters": [{"name": "p", "type": "int"}, {"name": "q", "type": "bool"}],
      "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}, {"name": "C", "length": 1},
                 {"name": "D", "length": 1}],
      "transitions": [
        {"from": "A", "to": "B", "conditions": [{"parameter": "p", "equals": 1}]},
        {"from": "A", "to": "D", "conditions": [{"parameter": "q"}]},
        {"from": "A", "to": "B", "conditions": [{"parameter": "q"}]},
        {"to": "C", "conditions": [{"parameter": "p", "equals": 1}]},
        {"to": "A", "conditions": [{"parameter": "p", "equals": 1}]},
        {"from": "C", "to": "D", "conditions": [{"parameter": "p", "equals": 1}]}
      ]})";
    // With p at 1 the first update goes from A to C. In the second, "to C" is passed over and the
    // next any-state one leads to A, ahead of C's own way to D. With only q set, D is reached and
    // has no way out.
    struct Case {
        int p;
        bool q;
        const char* after;  // the state after one update from A, then after a second one
        const char* then;
    } cases[] = {
        {0, false, "A", "A"},
        {1, false, "C", "A"},  // the any-state one beats A's earlier own; from C, "to C" is passed over
        {0, true, "D", "D"},   // A's own in file order: D before B
        {1, true, "C", "A"},
    };
    auto controller = AnimatorController::Parse(text, "inline");
    ASSERT_NE(controller, nullptr);
    for (const Case& c : cases) {
        animator->SetController(controller);
        // The parameters are still at their defaults, so this step enters A and no transition
        // holds. They are set only afterwards.
        Steps(1);
        ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("A"));
        animator->SetInteger("p", c.p);
        animator->SetBool("q", c.q);
        Steps(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(c.after)) << c.p << c.q;
        Steps(1);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(c.then)) << c.p << c.q;
    }
}

// An animator switched off by a state callback earlier in the same pass is not
// advanced in it, whichever way it was switched off; one whose object is merely
// due to go at the end of the frame still is.
TEST_F(AnimatorTest, AnAnimatorSwitchedOffEarlierInThePassIsNotAdvancedInIt) {
    // A controller with one state whose update runs gOnUpdate, which lets a test act in the middle
    // of the animation pass.
    auto saboteur = AnimatorController::Parse(
        R"({"states": [{"name": "Only", "length": 1, "behaviours": [{"type": "TestSaboteur"}]}]})", "inline");
    ASSERT_NE(saboteur, nullptr);
    animator->SetController(saboteur);  // enabled first, so it updates first
    // The advances field says whether the victim still gets its update in the same pass.
    // Destroying the component takes it out at once, while destroying its object only takes effect
    // at the end of the frame, so that case still counts one update.
    struct Case {
        const char* what;
        std::function<void(Animator&)> off;
        bool advances;
    } cases[] = {
        {"disabled", [](Animator& a) { a.set_enabled(false); }, false},
        {"object hidden", [](Animator& a) { a.gameObject().SetActive(false); }, false},
        {"parent hidden", [](Animator& a) { a.transform().parent()->gameObject().SetActive(false); }, false},
        {"destroyed", [](Animator& a) { Destroy(&a); }, false},
        {"object destroyed", [](Animator& a) { Destroy(&a.gameObject()); }, true},
    };
    for (const Case& c : cases) {
        // A new pair of objects is made for each case, since the cases leave theirs disabled,
        // hidden or destroyed. The parent is needed for the case that hides the victim from above.
        GameObject* parent = GameObject::Create("Holder");
        GameObject* go = GameObject::Create("Victim");
        go->transform().SetParent(&parent->transform(), false);
        Animator* victim = go->AddComponent<Animator>();
        ASSERT_TRUE(victim->SetController("Test_Zombie"));
        // Brings the victim into Idle first, so the step under test can only add an update and no
        // entry.
        Steps(1);
        gEvents.clear();
        gOnUpdate = [&] {
            gOnUpdate = nullptr;
            c.off(*victim);
        };
        Steps(1);
        // The saboteur's own state records nothing, and the fixture's animator has no other, so an
        // update of idle can only come from the victim.
        EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "update:idle"), c.advances ? 1 : 0) << c.what;
        // Takes the victim along with its parent; the extra step lets the end of a frame pass, so
        // the next case starts without them.
        Destroy(parent);
        Steps(1);
    }
    gOnUpdate = nullptr;
}
