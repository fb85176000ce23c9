/*
 * Loads templates and scenes from fixture directories and checks what the engine builds from them.
 * The template tests register two small components, instantiate trees by path, and compare fields,
 * references and logged errors with expected values. The scene tests step a Runtime to show when a
 * requested scene replaces the active one: at once outside a frame, at the frame's end when asked
 * for during one, and only after activation is allowed for a held async load. Both fixtures own a
 * Runtime, which is constructed before a test body creates objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "engine/scene/SceneManager.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using namespace engine;

namespace {

class TestLabel : public Component {
  public:
    std::string text;
    // Stays false while the object is inactive, because Awake waits until the object is first
    // shown.
    bool awoken = false;

  protected:
    void Awake() override { awoken = true; }
};

class TestPanel : public Component {
  public:
    std::string title;
    int count = 0;
    float speed = 0;
    Vector3 offset;
    Ref<GameObject> yes;
    Ref<TestLabel> label;
    std::vector<Ref<GameObject>> spares;
    // What Awake saw: every field and reference is already set.
    bool sawYesInAwake = false;

  protected:
    void Awake() override { sawYesInAwake = static_cast<bool>(yes); }
};

// The strings are the names by which templates find the types and fields, and they reappear in
// load errors such as "[TestPanel.count]". Renaming one here means changing the fixtures and the
// expected messages as well.
GRIMHOLD_COMPONENT(TestLabel, "TestLabel", t.Field("text", &TestLabel::text))
GRIMHOLD_COMPONENT(TestPanel, "TestPanel",
                   t.Field("title", &TestPanel::title)
                       .Field("count", &TestPanel::count)
                       .Field("speed", &TestPanel::speed)
                       .Field("offset", &TestPanel::offset)
                       .Field("yes", &TestPanel::yes)
                       .Field("label", &TestPanel::label)
                       .Field("spares", &TestPanel::spares))

class TemplateTest : public ::testing::Test {
  protected:
    test_support::QuietLog quiet_;
    // The body runs after roots_ and rt are constructed, so a template cached under other roots
    // cannot be served to this test. The destructor clears again so that these fixtures do not
    // reach later tests.
    TemplateTest() : roots_({std::string(GRIMHOLD_TEST_FIXTURES) + "/Resources"}) { Templates::ClearCache(); }
    ~TemplateTest() override { Templates::ClearCache(); }
    // Declared before rt, so the fixture root is in place when the Runtime is constructed and is
    // released only after the Runtime is destroyed.
    TextAssetRootsScope roots_;
    Runtime rt;
};

}  // namespace

TEST_F(TemplateTest, InstantiateBuildsTreeFieldsAndReferences) {
    GameObject* canvas = GameObject::Create("Canvas");
    LogCapture log;
    GameObject* popup = Templates::Instantiate("Test_Prefab/Popup", &canvas->transform());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(popup->name(), "Popup");
    EXPECT_EQ(popup->layer(), 5);
    EXPECT_EQ(popup->transform().parent(), &canvas->transform());
    auto* panel = popup->GetComponent<TestPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, "Notice");
    EXPECT_EQ(panel->count, 3);
    EXPECT_FLOAT_EQ(panel->speed, 1.5f);
    EXPECT_FLOAT_EQ(panel->offset.z, 3.0f);
    EXPECT_TRUE(panel->sawYesInAwake);
    EXPECT_EQ(panel->yes->name(), "Yes_Button");
    EXPECT_EQ(panel->yes->tag(), "Button");
    ASSERT_TRUE(panel->label);
    EXPECT_EQ(panel->label->text, "hello");
    EXPECT_FALSE(panel->label->awoken);  // its object starts hidden
    ASSERT_EQ(panel->spares.size(), 2u);
    // A reference may lead back to the template's own root, and it then resolves to the new
    // instance.
    EXPECT_EQ(panel->spares[1].Get(), popup);
    EXPECT_FLOAT_EQ(popup->transform().Find("Frame")->localPosition().y, 10.0f);
    // Showing the object runs Awake inside SetActive, so the next check needs no frame step.
    panel->label->gameObject().SetActive(true);
    EXPECT_TRUE(panel->label->awoken);
}

TEST_F(TemplateTest, EachInstanceIsIndependent) {
    GameObject* a = Templates::Instantiate("Test_Prefab/Popup");
    GameObject* b = Templates::Instantiate("Test_Prefab/Popup");
    auto* pa = a->GetComponent<TestPanel>();
    auto* pb = b->GetComponent<TestPanel>();
    // References resolve inside each instance's own tree, so the two panels must not share a
    // button.
    EXPECT_NE(pa->yes.Get(), pb->yes.Get());
    EXPECT_TRUE(pb->yes->transform().IsChildOf(b->transform()));
}

TEST_F(TemplateTest, LoadErrorsNameFileAndPathAndTheRestIsBuilt) {
    LogCapture log;
    GameObject* broken = Templates::Instantiate("Test_Prefab/Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Test_Prefab/Broken: /Broken: unknown component type \"NoSuchType\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/Broken [TestPanel.nosuchfield]: unknown field"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[TestPanel.count]: expected a whole number"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing referenced object 'Missing/Child'"));
    // One error for each of the four faults above; a higher count would mean a duplicate or a
    // follow-on error.
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    auto* fine = broken->transform().Find("Fine");
    ASSERT_NE(fine, nullptr);
    EXPECT_EQ(fine->gameObject().GetComponent<TestLabel>()->text, "still built");
}

TEST_F(TemplateTest, MissingOrMalformedTemplateIsALoggedNull) {
    // The third path leads out of the root and back to the Popup fixture that loads elsewhere, so
    // its refusal comes from the path's form and not from a missing file.
    for (const char* path :
         {"Test_Prefab/Nothing", "Test_Prefab/Malformed", "../Resources/Test_Prefab/Popup"}) {
        LogCapture log;
        EXPECT_EQ(Templates::Instantiate(path), nullptr) << path;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << path;
    }
}

namespace {

class SceneTest : public ::testing::Test {
  protected:
    test_support::QuietLog quiet_;
    SceneTest() {
        scenes.SetSceneDirectory(std::string(GRIMHOLD_TEST_FIXTURES) + "/Scenes");
        scenes.SetLoadStep(0.3f);
    }
    void Frame() { rt.Step(test_support::kFrame); }
    Runtime rt;
    // Bound after rt is constructed, because members are initialised in declaration order; keep it
    // below rt.
    SceneManager& scenes = SceneManager::Current();
};

}  // namespace

TEST_F(SceneTest, AsyncLoadWaitsAtNinetyPercentWhileActivationIsHeld) {
    ASSERT_TRUE(scenes.LoadScene("Boot"));
    EXPECT_EQ(scenes.activeSceneName(), "Boot");
    GameObject* hub = GameObject::Create("Link_Script");
    DontDestroyOnLoad(hub);
    // A Ref turns false once its object is destroyed, so it can be tested after the scene change,
    // where a raw pointer would dangle.
    Ref<GameObject> canvas(GameObject::Find("Canvas"));
    ASSERT_TRUE(canvas);

    auto op = scenes.LoadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    // At 0.3 a frame, 0.9 is reached in three frames; the other three show that progress holds
    // there.
    for (int i = 0; i < 6; ++i) {
        Frame();
        seen.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(seen[0], 0.3f);
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(canvas);
    EXPECT_EQ(scenes.activeSceneName(), "Boot");

    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes.activeSceneName(), "Level");
    EXPECT_FALSE(canvas);  // the old scene's objects are gone
    EXPECT_NE(GameObject::Find("Point_1"), nullptr);
    EXPECT_NE(GameObject::Find("Link_Script"), nullptr);
}

TEST_F(SceneTest, UnknownOrUnsafeSceneNamesAreRefused) {
    for (const char* name : {"Nowhere", "../Scenes/Boot", ""}) {
        LogCapture log;
        EXPECT_FALSE(scenes.LoadScene(name)) << name;
        EXPECT_EQ(scenes.LoadSceneAsync(name), nullptr) << name;
        // One error from each of the two calls, so neither load refuses silently.
        EXPECT_EQ(log.Count(LogLevel::Error), 2u) << name;
    }
}

TEST_F(SceneTest, LoadRequestedDuringAFrameTakesEffectAtItsEnd) {
    scenes.LoadScene("Boot");
    struct Mover : Component {
        bool stillBoot = false;
        void Update() override {
            // Update runs inside the frame, so the name read on the next line must still be the
            // old scene's.
            SceneManager::Current().LoadScene("Level");
            stillBoot = SceneManager::Current().activeSceneName() == "Boot";
        }
    };
    GameObject* keeper = GameObject::Create("keeper");
    // Keeps the object through the change to Level, so that mover can still be read after the
    // frame.
    DontDestroyOnLoad(keeper);
    auto* mover = keeper->AddComponent<Mover>();
    Frame();
    EXPECT_TRUE(mover->stillBoot);
    EXPECT_EQ(scenes.activeSceneName(), "Level");
}
