// The frame passes: which components each visits, and in what order, as
// components are enabled, disabled, deactivated and destroyed around and
// during the passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/object/Runtime.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 64.0f;

// Writes its label to the journal on Update, then runs an optional action.
class Ticker : public Component {
  public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void()> onUpdate;

  protected:
    void Update() override {
        journal->push_back(label);
        if (auto action = std::exchange(onUpdate, nullptr)) action();
    }
};

struct LateOnly : Component {
    int late = 0;
    void LateUpdate() override { ++late; }
};

struct Silent : Component {
    void Start() override {}
};

// Overrides the hook in a middle class; the leaf inherits it.
struct MiddleUpdater : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
struct LeafUpdater : MiddleUpdater {};

class FramePassTest : public ::testing::Test {
  protected:
    FramePassTest() { rt.world().time().fixedDeltaTime = kFrame; }  // one fixed step per frame

    Ticker* AddTicker(const std::string& label) {
        auto* t = GameObject::Create(label)->AddComponent<Ticker>();
        t->journal = &journal;
        t->label = label;
        return t;
    }
    // The labels updated in one frame.
    std::vector<std::string> Frame() {
        journal.clear();
        rt.Step(kFrame);
        return journal;
    }

    std::vector<std::string> journal;
    Runtime rt;
};

using Labels = std::vector<std::string>;

}  // namespace

TEST_F(FramePassTest, PassesHoldOnlyComponentsWhoseClassOverridesTheirHook) {
    for (int i = 0; i < 50; ++i) GameObject::Create("plain")->AddComponent<Silent>();
    auto* late = GameObject::Create("late")->AddComponent<LateOnly>();
    auto* leaf = GameObject::Create("leaf")->AddComponent<LeafUpdater>();
    rt.Step(kFrame);
    rt.Step(kFrame);
    // Transforms and hookless components have left every pass after their first visit.
    EXPECT_EQ(rt.world().PassSize(kUpdateHook), 1u);
    EXPECT_EQ(rt.world().PassSize(kLateUpdateHook), 1u);
    EXPECT_EQ(rt.world().PassSize(kFixedUpdateHook), 0u);
    rt.Step(kFrame);
    EXPECT_EQ(late->late, 3);
    EXPECT_EQ(leaf->updates, 3);
    // Disabling takes a component out; enabling puts it back; destroying takes it out for good.
    leaf->set_enabled(false);
    EXPECT_EQ(rt.world().PassSize(kUpdateHook), 0u);
    leaf->set_enabled(true);
    EXPECT_EQ(rt.world().PassSize(kUpdateHook), 1u);
    late->gameObject().SetActive(false);
    EXPECT_EQ(rt.world().PassSize(kLateUpdateHook), 0u);
    Ref<LeafUpdater> leafRef(leaf);
    Destroy(leaf);
    EXPECT_EQ(rt.world().PassSize(kUpdateHook), 0u);
    rt.Step(kFrame);
    EXPECT_FALSE(leafRef);
}

TEST_F(FramePassTest, ReEnabledComponentsKeepTheirCreationPlace) {
    Ticker* a = AddTicker("a");
    Ticker* b = AddTicker("b");
    AddTicker("c");
    rt.Step(kFrame);
    b->set_enabled(false);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Frame(), (Labels{"c"}));
    AddTicker("d");
    b->set_enabled(true);
    a->gameObject().SetActive(true);
    EXPECT_EQ(Frame(), (Labels{"a", "b", "c", "d"}));
}

TEST_F(FramePassTest, ChangesDuringAPassApplyFromTheComponentsNotYetVisited) {
    struct Case {
        const char* label;
        std::function<void(Ticker& a, Ticker& b, Ticker& c)> actOnB;  // run from b's Update
        Labels thisFrame;
        Labels nextFrame;
        const char* disabledBefore = "";  // a ticker disabled once all have started
    };
    const std::vector<Case> cases = {
        {"disabling a later one skips it",
         [](Ticker&, Ticker&, Ticker& c) { c.set_enabled(false); },
         {"a", "b"},
         {"a", "b"}},
        {"disabling an earlier one counts from the next frame",
         [](Ticker& a, Ticker&, Ticker&) { a.set_enabled(false); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"enabling a later one updates it now",
         [](Ticker&, Ticker&, Ticker& c) { c.set_enabled(true); },
         {"a", "b", "c"},
         {"a", "b", "c"},
         "c"},
        {"enabling an earlier one waits a frame",
         [](Ticker& a, Ticker&, Ticker&) { a.set_enabled(true); },
         {"b", "c"},
         {"a", "b", "c"},
         "a"},
        {"destroying a later one skips it",
         [](Ticker&, Ticker&, Ticker& c) { Destroy(&c); },
         {"a", "b"},
         {"a", "b"}},
        {"destroying itself finishes its own update",
         [](Ticker&, Ticker& b, Ticker&) { Destroy(&b.gameObject()); },
         {"a", "b", "c"},
         {"a", "c"}},
        {"hiding a later object skips it",
         [](Ticker&, Ticker&, Ticker& c) { c.gameObject().SetActive(false); },
         {"a", "b"},
         {"a", "b"}},
        {"disabling itself and the rest",
         [](Ticker& a, Ticker& b, Ticker& c) {
             a.set_enabled(false);
             b.set_enabled(false);
             c.set_enabled(false);
         },
         {"a", "b"},
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        Runtime local;
        local.world().time().fixedDeltaTime = kFrame;
        Ticker* a = AddTicker("a");
        Ticker* b = AddTicker("b");
        Ticker* c = AddTicker("c");
        local.Step(kFrame);
        for (Ticker* t : {a, b, c})
            if (t->label == k.disabledBefore) t->set_enabled(false);
        b->onUpdate = [&, a, b, c] { k.actOnB(*a, *b, *c); };
        journal.clear();
        local.Step(kFrame);
        EXPECT_EQ(journal, k.thisFrame);
        journal.clear();
        local.Step(kFrame);
        EXPECT_EQ(journal, k.nextFrame);
    }
}

TEST_F(FramePassTest, AComponentStartedLateStillUpdatesAfterItsStart) {
    // Created disabled, enabled frames later: Start, then Update, in that frame.
    Ticker* t = AddTicker("t");
    t->set_enabled(false);
    rt.Step(kFrame);
    rt.Step(kFrame);
    EXPECT_TRUE(journal.empty());
    t->set_enabled(true);
    EXPECT_EQ(Frame(), (Labels{"t"}));
}
