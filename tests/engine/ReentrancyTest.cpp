// Hooks that change the world under the code walking it: scene loads asked for
// from inside hooks and scene builds, components and children added or removed
// while a destroy walks an object. Run these under the asan preset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// One sixty-fourth of a second is exact in binary floating point, so repeated steps add up without
// rounding.
constexpr float kFrame = 1.0f / 64.0f;

// Asks for the scene `next` from the hook named by `on`, then goes on using
// itself, as game code does after such a call.
class SceneRelay : public Component {
  public:
    // Picks the one hook that asks: "Awake", "OnDestroy" or "Message". With another value the
    // component stays silent.
    std::string on;
    std::string next;
    int asked = 0;
    // Written only after LoadScene returns, so a filled value shows that the object was still
    // usable at that point.
    std::string askedFrom;

    // Returns true only when it has acted on the message, which is what SendMessage counts.
    // Another message, or a relay set to a different hook, is left unhandled.
    bool OnMessage(std::string_view message, const MessageArg&) override {
        if (message != "Relay_Event" || on != "Message") return false;
        Ask();
        return true;
    }

  protected:
    void Awake() override {
        if (on == "Awake") Ask();
    }
    void OnDestroy() override {
        if (on == "OnDestroy") Ask();
    }

  private:
    // The two writes after LoadScene are the point of this helper. If the load destroyed the
    // current scene before returning, they would touch a freed component, which the asan preset
    // reports.
    void Ask() {
        SceneManager::Current().LoadScene(next);
        ++asked;
        askedFrom = name();
    }
};

// Registers both settings by name so that scene data can fill them. The Relay_Awake and
// Relay_Destroy cases depend on this, since no code here sets the fields for them.
GRIMHOLD_COMPONENT(SceneRelay, "SceneRelay", t.Field("on", &SceneRelay::on).Field("next", &SceneRelay::next))

}  // namespace

// Each case asks for Level from a different place. Straight after the ask the earlier scene must
// still be active, and a single step must then bring in Level and clear away the relay.
TEST(SceneLoadReentrancy, ALoadAskedFromAHookOrABuildWaitsForTheNextFrame) {
    struct Case {
        const char* label;
        std::function<void(SceneManager&)> ask;
        const char* activeAfterAsk;  // the scene the asking code still stands in
    };
    const std::vector<Case> cases = {
        {"Awake of an object the scene builds",
         [](SceneManager& scenes) { ASSERT_TRUE(scenes.LoadScene("Relay_Awake")); }, "Relay_Awake"},
        {"a named message between frames",
         [](SceneManager& scenes) {
             // A load asked for by plain test code takes effect before it returns, so Boot is
             // already active here. The later request comes from inside a message handler and has
             // to wait, even though no frame is running.
             ASSERT_TRUE(scenes.LoadScene("Boot"));
             auto* relay = GameObject::Create("Relay")->AddComponent<SceneRelay>();
             relay->on = "Message";
             relay->next = "Level";
             EXPECT_EQ(relay->gameObject().SendMessage("Relay_Event"), 1);
             EXPECT_EQ(relay->askedFrom, "Relay");
         },
         "Boot"},
        {"OnDestroy while a scene change destroys the object",
         [](SceneManager& scenes) {
             // The second load tears down the first scene, and the relay's OnDestroy asks for
             // Level in the middle of that. Boot must still finish loading and stay active until
             // the step.
             ASSERT_TRUE(scenes.LoadScene("Relay_Destroy"));
             ASSERT_TRUE(scenes.LoadScene("Boot"));
         },
         "Boot"},
        {"a loaded listener",
         [](SceneManager& scenes) {
             std::vector<std::string> heard;
             // Pairs the announced scene with the one active at that moment, so a switch made too
             // early would show up as "Boot@Level".
             auto note = [&](const std::string& name) {
                 heard.push_back(name + "@" + scenes.activeSceneName());
             };
             int first = scenes.AddLoadedListener([&](const std::string& name) {
                 note(name);
                 // The request comes from the first listener while the second has yet to be told.
                 // The name check keeps it from asking again when some other scene is announced.
                 if (name == "Boot") scenes.LoadScene("Level");
             });
             int second = scenes.AddLoadedListener(note);
             ASSERT_TRUE(scenes.LoadScene("Boot"));
             // Every listener hears of Boot while Boot is the scene.
             EXPECT_EQ(heard, (std::vector<std::string>{"Boot@Boot", "Boot@Boot"}));
             // Both listeners hold references to locals of this lambda. They must go before it
             // returns, because the step that follows loads Level and would otherwise call them
             // with dangling references.
             scenes.RemoveLoadedListener(first);
             scenes.RemoveLoadedListener(second);
         },
         "Boot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Runtime rt;
        SceneManager& scenes = SceneManager::Current();
        scenes.SetSceneDirectory(std::string(GRIMHOLD_TEST_FIXTURES) + "/Scenes");
        c.ask(scenes);
        EXPECT_EQ(scenes.activeSceneName(), c.activeAfterAsk);
        rt.Step(kFrame);
        EXPECT_EQ(scenes.activeSceneName(), "Level");
        EXPECT_NE(GameObject::Find("Ground"), nullptr);
        EXPECT_EQ(GameObject::Find("Relay"), nullptr);
    }
}

namespace {

// Counts the hooks of every component of a case.
struct HookTally {
    int awake = 0;
    int disable = 0;
    int destroy = 0;
};

// Adds its hooks to a tally shared by all instances. The pointer must be set before the first
// instance wakes, since the hooks use it without a null check.
class Tallied : public Component {
  public:
    static inline HookTally* tally = nullptr;

  protected:
    void Awake() override { ++tally->awake; }
    void OnDisable() override { ++tally->disable; }
    void OnDestroy() override { ++tally->destroy; }
};

// Runs work from its disable or destroy hook.
class Meddler : public Tallied {
  public:
    std::function<void(Meddler&)> onDisable;
    std::function<void(Meddler&)> onDestroy;
    // Used only by the case that destroys a sibling object. A Ref can be tested after its object
    // is gone, as rootRef is below.
    Ref<GameObject> other;

  protected:
    void OnDisable() override {
        Tallied::OnDisable();
        // The work is moved into a local and the member cleared before the call. It therefore runs
        // at most once, even if a nested flush enters the hook again, and the running function
        // doesn't live inside a component that may be destroyed under it.
        if (auto work = std::exchange(onDisable, nullptr)) work(*this);
    }
    void OnDestroy() override {
        Tallied::OnDestroy();
        if (auto work = std::exchange(onDestroy, nullptr)) work(*this);
    }
};

}  // namespace

TEST(DestroyWalkReentrancy, HooksThatAddOrRemoveComponentsNeverBreakTheWalk) {
    struct Case {
        const char* label;
        std::function<void(Meddler&)> onDisable;
        std::function<void(Meddler&)> onDestroy;
    };
    auto addComponents = [](Meddler& m) {
        // Eight additions to an object that starts with three of these components can outgrow the
        // storage of its list, which would leave an iterator or reference held by the destroy walk
        // dangling.
        for (int i = 0; i < 8; ++i) m.gameObject().AddComponent<Tallied>();
    };
    const std::vector<Case> cases = {
        {"OnDestroy adds components to its own object", nullptr, addComponents},
        {"OnDisable adds components to its own object", addComponents, nullptr},
        {"OnDestroy adds a child with components", nullptr,
         [](Meddler& m) {
             // The child joins a parent that is already being destroyed. It must not outlive it,
             // which the object count of zero checks afterwards.
             GameObject* child = GameObject::Create("late_child", &m.transform());
             for (int i = 0; i < 4; ++i) child->AddComponent<Tallied>();
         }},
        {"OnDestroy destroys a later sibling component and flushes at once", nullptr,
         [](Meddler& m) {
             // The last component is the Tallied added after the Meddler, so the walk may not have
             // reached it yet. The flush then runs inside the flush that called this hook.
             Destroy(m.gameObject().components().back().get());
             World::Current().FlushDestroys();
         }},
        {"OnDestroy destroys a later child of its parent and flushes at once", nullptr,
         [](Meddler& m) {
             Destroy(m.other);
             World::Current().FlushDestroys();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        HookTally tally;
        Tallied::tally = &tally;
        {
            // The runtime has a scope of its own so that it is gone before the tally pointer is
            // cleared. Hooks that run during its teardown still find a tally.
            Runtime rt;
            GameObject* root = GameObject::Create("root");
            GameObject* go = GameObject::Create("meddler", &root->transform());
            go->AddComponent<Tallied>();
            auto* meddler = go->AddComponent<Meddler>();
            go->AddComponent<Tallied>();
            // Created after the meddler under the same root, so destroying it from the meddler's
            // hook changes the child list that the walk over root is using.
            GameObject* sibling = GameObject::Create("sibling", &root->transform());
            sibling->AddComponent<Tallied>();
            meddler->onDisable = c.onDisable;
            meddler->onDestroy = c.onDestroy;
            meddler->other = sibling;
            Ref<GameObject> rootRef(root);
            rt.Step(kFrame);
            Destroy(root);
            rt.Step(kFrame);
            EXPECT_FALSE(rootRef);
            EXPECT_EQ(rt.world().ObjectCount(), 0u);
            // Every component that woke went through its disable and destroy hooks.
            EXPECT_EQ(tally.destroy, tally.awake);
            // Equal totals also catch a hook run twice, for example once by the nested flush and
            // again by the outer walk.
            EXPECT_EQ(tally.disable, tally.awake);
            // Three components on the meddler and one on the sibling give four. Cases that add
            // more during the walk may raise the count.
            EXPECT_GE(tally.awake, 4);
        }
        Tallied::tally = nullptr;
    }
}
