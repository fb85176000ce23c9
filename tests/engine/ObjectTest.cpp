/*
 * Runs the object and component lifecycle through a live Runtime and checks what comes out.
 * Recorder components append "label:hook" strings to a journal owned by the fixture, while small
 * local components spawn, destroy, count or answer messages from inside a frame. Tests step the
 * runtime by kFrame or change objects directly, then compare the journal, handles or transforms
 * with exact expectations. Recorder also has static fields that seed the next instance, so a test
 * that sets the journal there must clear it again before other Recorders are made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/time/Time.h"
#include "support/FrameStepper.h"

using namespace engine;

namespace {

using test_support::kFrame;

// Records every hook with the object's name, into a shared journal.
class Recorder : public Component {
  public:
    // Taken by the next Recorder made, so its Awake and OnEnable are recorded too.
    static inline std::vector<std::string>* next_journal = nullptr;
    // Read together with next_journal by the field initialisers below. Those run during
    // construction, before AddComponent can return the object, which is why a static is needed to
    // catch the earliest hooks.
    static inline std::string next_label;

    std::vector<std::string>* journal = next_journal;
    std::string label = next_label;
    // Builds entries such as "A:Awake". A Recorder without a journal drops the entry, so hooks
    // that run before AddRecorder has filled in the fields leave no trace.
    void Note(const char* hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

// On an active object AddComponent has already run Awake and OnEnable with no journal, so the
// first entry is Start. On an inactive object both hooks are still to come and do get recorded.
// The Recorder keeps a raw pointer to the journal, which must therefore outlive it.
Recorder* AddRecorder(GameObject* go, std::vector<std::string>& journal, std::string label) {
    auto* r = go->AddComponent<Recorder>();
    r->journal = &journal;
    r->label = std::move(label);
    return r;
}

class ObjectTest : public ::testing::Test {
  protected:
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
    // Members are destroyed in reverse order of declaration, so swapping these two would leave the
    // teardown hooks writing into a dead vector.
    Runtime rt;
};

}  // namespace

// Follows one object through its whole life. Although a fixed step fits in each frame, the first
// frame shows no FixedUpdate, because the component has not started when the fixed steps run.
TEST_F(ObjectTest, HooksRunInOrderAndStartWaitsForTheNextFrame) {
    rt.world().time().fixedDeltaTime = kFrame;  // one fixed step per frame
    GameObject* go = GameObject::Create("A");
    // Hooks added by code run Awake and OnEnable at once.
    Recorder::next_journal = &journal;
    Recorder::next_label = "A";
    go->AddComponent<Recorder>();
    // Cleared so that a Recorder made later does not pick up this journal by accident.
    Recorder::next_journal = nullptr;
    EXPECT_EQ(journal, (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
    rt.Step(kFrame);
    rt.Step(kFrame);
    go->SetActive(false);
    Destroy(go);
    rt.Step(kFrame);
    // The first step adds Start, Update and LateUpdate; the second adds FixedUpdate ahead of its
    // Update. Deactivating gives OnDisable, and destroying the already inactive object adds
    // OnDestroy without a second OnDisable.
    std::vector<std::string> expected = {"A:Awake",      "A:OnEnable",    "A:Start",  "A:Update",
                                         "A:LateUpdate", "A:FixedUpdate", "A:Update", "A:LateUpdate",
                                         "A:OnDisable",  "A:OnDestroy"};
    EXPECT_EQ(journal, expected);
}

// The child is made in the middle of the update pass, and nothing of it may run until the
// following step. Its Awake and OnEnable ran inside AddComponent before the journal was set, so
// the list begins at Start.
TEST_F(ObjectTest, ObjectCreatedDuringAFrameFirstUpdatesInTheNext) {
    struct Spawner : Component {
        std::vector<std::string>* journal;
        bool done = false;
        void Update() override {
            // The spawner updates in both steps, and the flag keeps it to a single child.
            if (done) return;
            done = true;
            GameObject* child = GameObject::Create("late");
            auto* r = child->AddComponent<Recorder>();
            r->journal = journal;
            r->label = "late";
        }
    };
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    s->journal = &journal;
    rt.Step(kFrame);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(journal.empty()) << journal.front();
    rt.Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

// The objects are made in the order p, b, a but their Recorders in the order b, a, p. The result
// follows the components, not the objects or the hierarchy, and every Update comes before the
// first LateUpdate.
TEST_F(ObjectTest, UpdatesRunInCreationOrder) {
    rt.world().time().fixedDeltaTime = 1.0f;  // keep fixed steps out of this frame
    GameObject* parent = GameObject::Create("p");
    GameObject* b = GameObject::Create("b");
    GameObject* a = GameObject::Create("a", &parent->transform());
    AddRecorder(b, journal, "b");
    AddRecorder(a, journal, "a");
    AddRecorder(parent, journal, "p");
    rt.Step(kFrame);
    // Drops the first frame's entries, which include the Start hooks.
    journal.clear();
    rt.Step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Update", "a:Update", "p:Update", "b:LateUpdate",
                                                 "a:LateUpdate", "p:LateUpdate"}));
}

TEST_F(ObjectTest, DestroyIsDeferredAndHandlesReadEmptyAfterwards) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* r = AddRecorder(child, journal, "child");
    Ref<GameObject> parentRef(parent);
    Ref<GameObject> childRef(child);
    Ref<Recorder> recRef(r);

    // Destroys its target from inside the update pass and reads the handle straight afterwards, to
    // show that Destroy only schedules the removal.
    struct Killer : Component {
        Ref<GameObject> target;
        bool sawAlive = false;
        void Update() override {
            if (!target) return;
            Destroy(target.Get());
            sawAlive = static_cast<bool>(target);  // still there until the frame ends
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = parentRef;
    rt.Step(kFrame);
    EXPECT_TRUE(killer->sawAlive);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);  // children go with their parent
    EXPECT_FALSE(recRef);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    // The Recorder sits on the child, so this proves that destroying the parent runs the hooks of
    // its subtree too.
    EXPECT_EQ(journal.back(), "child:OnDestroy");
}

TEST_F(ObjectTest, DestroyAfterDelayUsesScaledTime) {
    GameObject* go = GameObject::Create("timed");
    Ref<GameObject> ref(go);
    Time::set_timeScale(0.5f);
    Destroy(go, 0.25f);
    test_support::StepFrames(rt, 31);  // 31/64 s real = 0.242 s scaled
    EXPECT_TRUE(ref);
    // The 32nd frame brings scaled time to 32/64 * 0.5 = 0.25 s, so reaching the delay exactly is
    // enough.
    rt.Step(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, StaleHandleNeverResolvesToAReusedSlot) {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> stale(first);
    Destroy(first);
    // Carries out the pending destruction without stepping a frame. The eight objects made next
    // give a freed slot the chance to be taken again; a handle that compared slots alone would
    // then resolve to one of them.
    rt.world().FlushDestroys();
    for (int i = 0; i < 8; ++i) GameObject::Create("reuse" + std::to_string(i));
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
}

TEST_F(ObjectTest, FindSeesActiveObjectsOnlyAndWalksPaths) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    GameObject* button = GameObject::Create("Yes_Button", &panel->transform());
    EXPECT_EQ(GameObject::Find("Yes_Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Yes_Button"), button);
    // Hiding the panel leaves the button's own flag set but makes it inactive in the hierarchy,
    // and that is the state the global Find goes by.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Yes_Button"), nullptr);
    EXPECT_FALSE(button->activeInHierarchy());
    EXPECT_TRUE(button->activeSelf());
    // Held by reference, a hidden object still answers.
    EXPECT_EQ(canvas->transform().Find("Panel/Yes_Button"), &button->transform());
}

TEST_F(ObjectTest, DeactivationRunsDisableOnTheSubtreeAndReactivationEnables) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    AddRecorder(child, journal, "c");
    journal.clear();
    // Both hooks run inside SetActive, without a step, and reach the child although only the
    // parent was switched.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(ObjectTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject* go = GameObject::Create("hidden");
    go->SetActive(false);
    // The object is inactive, so Awake has not run when AddRecorder sets the journal, and the hook
    // can be recorded later.
    AddRecorder(go, journal, "h");
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
}

TEST_F(ObjectTest, NamedMessagesReachEveryHandlingComponent) {
    struct Handler : Component {
        std::vector<std::string>* log;
        std::string id;
        // Returning true counts the component as a receiver in SendMessage's result. std::get
        // throws if the argument holds another type, so this message must be sent with a
        // std::string.
        bool OnMessage(std::string_view message, const MessageArg& arg) override {
            if (message != "Button_Up_Event") return false;
            log->push_back(id + "=" + std::get<std::string>(arg));
            return true;
        }
    };
    struct Deaf : Component {};
    GameObject* panel = GameObject::Create("panel");
    for (const char* id : {"first", "second"}) {
        auto* h = panel->AddComponent<Handler>();
        h->log = &journal;
        h->id = id;
    }
    panel->AddComponent<Deaf>();
    EXPECT_EQ(panel->SendMessage("Button_Up_Event", std::string("OK_Button")), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first=OK_Button", "second=OK_Button"}));
    EXPECT_EQ(panel->SendMessage("Nobody_Listens"), 0);
}

TEST_F(ObjectTest, SceneChangeKeepsPersistentRootsOnly) {
    GameObject* hub = GameObject::Create("Link_Script");
    DontDestroyOnLoad(hub);
    GameObject* panel = GameObject::Create("Panel");
    Ref<GameObject> hubRef(hub), panelRef(panel);
    // Takes effect at once: the handles are read with no step or flush in between.
    rt.world().DestroySceneObjects();
    EXPECT_TRUE(hubRef);
    EXPECT_FALSE(panelRef);
}

TEST_F(ObjectTest, SiblingOrderMoves) {
    GameObject* canvas = GameObject::Create("Canvas");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) kids.push_back(GameObject::Create(n, &canvas->transform()));
    Transform& a = kids[0]->transform();
    // The order goes from a, b, c to b, c, a, then back to a, b, c, and SetSiblingIndex(1) leaves
    // b, a, c.
    a.SetAsLastSibling();
    EXPECT_EQ(a.GetSiblingIndex(), 2);
    EXPECT_EQ(canvas->transform().GetChild(0).gameObject().name(), "b");
    a.SetAsFirstSibling();
    EXPECT_EQ(a.GetSiblingIndex(), 0);
    a.SetSiblingIndex(1);
    EXPECT_EQ(canvas->transform().GetChild(1).gameObject().name(), "a");
    kids[2]->SetActive(false);  // a hidden last sibling is still last
    EXPECT_EQ(kids[2]->transform().GetSiblingIndex(), 2);
}

TEST_F(ObjectTest, ReparentKeepsWorldPoseByDefault) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().set_localPosition({10, 0, 0});
    parent->transform().set_localRotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = GameObject::Create("child");
    child->transform().set_position({10, 0, 5});
    child->transform().SetParent(&parent->transform());
    Vector3 world = child->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.z, 5, 1e-4);
    // +Z in the parent's frame points along world +X after a 90° yaw.
    EXPECT_NEAR(child->transform().localPosition().x, -5, 1e-4);
    // Passing false keeps the local values instead of the world pose, so the local x of -5 becomes
    // the world x.
    child->transform().SetParent(nullptr, false);
    EXPECT_NEAR(child->transform().position().x, -5, 1e-4);
}

// Nine frames of 1/64 s hold four whole steps of 1/32 s with half a step left over. Eight more at
// half speed bring the total to 13/64 s, or six steps. Unscaled time counts all 17 frames in full.
TEST_F(ObjectTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    rt.world().time().fixedDeltaTime = 1.0f / 32.0f;
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    rt.Step(kFrame);  // not started yet: no fixed updates in its creation frame
    test_support::StepFrames(rt, 8);
    EXPECT_EQ(c->fixed, 4);
    Time::set_timeScale(0.5f);
    test_support::StepFrames(rt, 8);
    EXPECT_EQ(c->fixed, 6);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 17 * kFrame);
    EXPECT_EQ(Time::frameCount(), 17u);
}
