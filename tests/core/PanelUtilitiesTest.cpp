/*
 * Drives the interface panels without a real screen: keys and pointer presses are queued by hand,
 * frames are stepped, and the results are read back. A pressed control relays its name to the
 * panel object, the panel answers or closes, and the object is gone after a later frame. Sibling
 * order under "Canvas" decides which panel the back key reaches, so many tests check indexes as
 * well as answers. The fixture builds one runtime per test and shares its canvas, scripted random
 * source and audio recorder with the helpers. Input has to be queued before the step that is meant
 * to see it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/APPLICATION_QUIT_Script.h"
#include "core/Button_Relay_Panel.h"
#include "core/Button_Script.h"
#include "core/LOADING_Panel_Script.h"
#include "core/LOADING_ROTATION_Panel_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "core/SIZE_DELTA_Script.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/random/Random.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

using test_support::kFrame;

// A panel's side of the protocol: every event it is sent, by name.
class Event_Recorder : public Button_Relay_Panel {
  public:
    // Kept in arrival order, so a comparison checks sequence as well as content: a tap must give
    // "down:X" and then "up:X".
    std::vector<std::string> events;
    void Button_Down_Event(const std::string& name) override { events.push_back("down:" + name); }
    void Button_Up_Event(const std::string& name) override { events.push_back("up:" + name); }
};

// The fixture templates first, then the game's own (the sound manager's).
std::vector<std::filesystem::path> Fixture_Roots() {
    // Starts from a copy of the current roots, so templates of the game stay reachable once the
    // fixture folder is put in front.
    std::vector<std::filesystem::path> roots = engine::TextAssets::Roots();
    roots.insert(roots.begin(), std::filesystem::path(GRIMHOLD_TEST_FIXTURES) / "Resources");
    return roots;
}

// A 1280x720 screen with the boot scene's "Canvas" (one unit per pixel) and
// event system, and a scripted random source.
class PanelTest : public ::testing::Test {
  protected:
    // Declared first, so it is built before the runtime and destroyed after it, and therefore
    // covers both startup and shutdown.
    test_support::QuietLog quiet_;
    // Members are initialised in declaration order, so the fixture roots are in place before the
    // runtime exists. The cache is emptied first because a template loaded under other roots by an
    // earlier test could otherwise be reused here.
    PanelTest() : roots_(Fixture_Roots()) {
        engine::Templates::ClearCache();
        auto random = std::make_unique<engine::ScriptedRandom>();
        // The raw pointer is taken before the move. The runtime owns the source from then on, and
        // the tests keep this pointer to queue values.
        random_ = random.get();
        rt_.SetRandom(std::move(random));
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        canvas_->AddComponent<engine::CanvasScaler>()->set_referenceResolution({1280, 720});
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    // The body of a destructor runs before the members are destroyed, so the cache is emptied
    // while the runtime and the fixture roots still exist.
    ~PanelTest() override { engine::Templates::ClearCache(); }

    void Step(int frames = 1) { test_support::StepFrames(rt_, frames); }
    // The tap is queued and then one frame is run to deliver it. The panels see the key during
    // that frame, so answers can be checked as soon as this returns.
    void Back_Key() {
        engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
        Step();
    }
    // Press and release both happen at the point measured beforehand, with no frame in between.
    // The two frames afterwards let the reaction run and let a closed panel disappear before the
    // caller looks.
    void Tap(GameObject& control) {
        Vector2 at = engine::UiSystem::ScreenCenterOf(control);
        engine::UiSystem::PressAt(at);
        engine::UiSystem::ReleaseAt(at);
        Step(2);
    }
    // Instantiates a fixture template under the canvas as its newest child. The log capture lives
    // just for this call, so the error count covers loading alone. A failed load is recorded as a
    // test failure but does not stop the test, and the null is passed on to the caller.
    GameObject* Open(const std::string& name) {
        engine::LogCapture log;
        GameObject* go = engine::Templates::Instantiate("Test_Panels/" + name, &canvas_->transform());
        EXPECT_NE(go, nullptr) << name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << name;
        return go;
    }
    // A notice popup whose answers go to `answers` prefixed with `tag`.
    NOTE_POPUP_Panel_Script* Notice(std::vector<std::string>& answers, const std::string& tag) {
        GameObject* go = Open("Note_Popup");
        auto* popup = go->GetComponent<NOTE_POPUP_Panel_Script>();
        // The vector is captured by reference and must outlive the popup's callback, while the tag
        // is copied. The call also moves the popup to the front, so the latest notice is the
        // front-most one.
        popup->UI_Init([&answers, tag](bool yes) { answers.push_back(tag + (yes ? ":true" : ":false")); });
        return popup;
    }
    GameObject* Child(GameObject* parent, const std::string& name) {
        engine::Transform* t = parent->transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? &t->gameObject() : nullptr;
    }
    // Dereferences the recording backend directly, so the current audio system must be running on
    // one.
    engine::RecordingAudioBackend& Recorder() { return *engine::AudioSystem::Current().recording(); }

    // Must stay above the runtime: this order keeps the extra roots active for the runtime's whole
    // life, including its destruction.
    engine::TextAssetRootsScope roots_;
    engine::Runtime rt_;
    // Not owned. It is valid as long as the runtime keeps the source it was given.
    engine::ScriptedRandom* random_ = nullptr;
    GameObject* canvas_ = nullptr;
};

}  // namespace

// ---- front-most panel and the back key ----

TEST_F(PanelTest, SiblingUtilityIsOnePersistentObjectThatOutlivesTheScene) {
    OBJECT_SIBLING_Script* sibling = OBJECT_SIBLING_Script::i();
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(sibling->gameObject().name(), "Object_Sibling_Script");
    EXPECT_TRUE(sibling->gameObject().persistent());
    EXPECT_EQ(OBJECT_SIBLING_Script::i(), sibling);
    // The canvas is destroyed here with the rest of the scene, so the fixture's pointer to it must
    // not be used below this line.
    rt_.world().DestroySceneObjects();
    EXPECT_EQ(OBJECT_SIBLING_Script::i(), sibling);
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
}

TEST_F(PanelTest, BackKeyAnswersOnlyTheLastChildAndLeavesTheOrderAlone) {
    OBJECT_SIBLING_Script* sibling = OBJECT_SIBLING_Script::i();
    GameObject* a = GameObject::Create("A", &canvas_->transform());
    GameObject* b = GameObject::Create("B", &canvas_->transform());
    GameObject* hidden = GameObject::Create("Hidden", &canvas_->transform());
    // An inactive object keeps its place among the siblings. That is the point of the table: "B"
    // is the last visible child, yet it does not count as front-most.
    hidden->SetActive(false);
    GameObject* root = GameObject::Create("Root_Panel");  // the last root of the scene
    struct Case {
        const char* what;
        GameObject* panel;
        bool key;
        bool expected;
    };
    // The key and the position are both needed. A hidden last sibling still gets the key, because
    // being active is not part of the check, and a null panel answers false instead of failing.
    const Case cases[] = {
        {"no key, front-most", hidden, false, false},
        {"key, first child", a, true, false},
        {"key, behind a hidden last sibling", b, true, false},
        {"key, hidden last sibling", hidden, true, true},
        {"key, no panel", nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is held down across the checks and released at the end of the pass, so the next
        // case starts with the key up and a fresh press.
        if (c.key) engine::Input::System().QueueKeyDown(engine::KeyCode::Escape);
        Step();
        EXPECT_EQ(sibling->ESC_Key_Check(), c.key);
        EXPECT_EQ(sibling->ESC_Key_Event(c.panel), c.expected);
        // Asking must not reorder anything. If the check moved the panel, the answer for the next
        // case would depend on the one before.
        EXPECT_EQ(a->transform().GetSiblingIndex(), 0);
        EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
        EXPECT_EQ(hidden->transform().GetSiblingIndex(), 2);
        if (c.key) engine::Input::System().QueueKeyUp(engine::KeyCode::Escape);
        Step();
    }
    // A root panel counts among the roots, in the same way.
    engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
    Step();
    const int root_index = root->transform().GetSiblingIndex();
    EXPECT_TRUE(sibling->ESC_Key_Event(root));
    // The canvas is also a root, but "Root_Panel" was created after it, so the same key press is
    // refused for it.
    EXPECT_FALSE(sibling->ESC_Key_Event(canvas_));
    EXPECT_EQ(root->transform().GetSiblingIndex(), root_index);
}

// The order starts as A, B, C. Moving A to the front gives B, C, A, and moving C behind all gives
// C, B, A, which are the indexes checked below.
TEST_F(PanelTest, OjViewMovesAPanelInFrontOrBehindAll) {
    GameObject* a = GameObject::Create("A", &canvas_->transform());
    GameObject* b = GameObject::Create("B", &canvas_->transform());
    GameObject* c = GameObject::Create("C", &canvas_->transform());
    OBJECT_SIBLING_Script* sibling = OBJECT_SIBLING_Script::i();
    sibling->OJ_View(a, true);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 0);
    sibling->OJ_View(c, false);
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
    sibling->OJ_View(nullptr, true);  // nothing to move
}

TEST_F(PanelTest, OneBackKeyPressClosesOnlyTheFrontPopup) {
    std::vector<std::string> answers;
    NOTE_POPUP_Panel_Script* back = Notice(answers, "back");
    NOTE_POPUP_Panel_Script* front = Notice(answers, "front");
    // These handles turn false once their object is destroyed, so they can be tested after the
    // popup has gone, when the plain pointers no longer can.
    Ref<GameObject> back_go(&back->gameObject()), front_go(&front->gameObject());
    Step(3);
    EXPECT_TRUE(answers.empty());

    // Closing the front popup makes the other one the last child. The same key press must not
    // carry on to it, so exactly one answer is expected.
    Back_Key();
    EXPECT_EQ(answers, std::vector<std::string>{"front:false"});
    EXPECT_FALSE(front_go);
    ASSERT_TRUE(back_go);

    Step(3);  // the key is up again: nothing more
    EXPECT_EQ(answers.size(), 1u);
    Back_Key();
    EXPECT_EQ(answers, (std::vector<std::string>{"front:false", "back:false"}));
    EXPECT_FALSE(back_go);
}

TEST_F(PanelTest, HiddenLoadingPanelLeftLastKeepsTheBackKeyFromThePanelsBehind) {
    std::vector<std::string> answers;
    NOTE_POPUP_Panel_Script* popup = Notice(answers, "popup");
    auto* loading = Open("Loading_Panel")->GetComponent<LOADING_Panel_Script>();
    // Showing the panel draws a number to pick its background, so a value has to be waiting in the
    // scripted source.
    random_->QueueInt(1);
    loading->Panel_View(true);
    loading->Panel_View(false);
    EXPECT_FALSE(loading->gameObject().activeSelf());
    // Hiding does not give up the front place: the cover is inactive and still the last child.
    EXPECT_EQ(loading->transform().GetSiblingIndex(), canvas_->transform().childCount() - 1);

    Back_Key();
    Back_Key();
    EXPECT_TRUE(answers.empty()) << "the hidden cover is the front-most child of \"Canvas\"";

    // Once the popup comes to the front again, the key reaches it.
    OBJECT_SIBLING_Script::i()->OJ_View(&popup->gameObject(), true);
    Back_Key();
    EXPECT_EQ(answers, std::vector<std::string>{"popup:false"});
}

// ---- the control relay ----

TEST_F(PanelTest, ControlReportsPressAndReleaseByNameWithItsClick) {
    struct Case {
        SOUND_BUTTON_TYPE sound;
        bool drag;
        std::vector<std::string> events;
        int clicks_after_press;
        int clicks_after_release;
    };
    // A drag cancels the release event, and with it the click of UP_EVENT. The click of DOWN_EVENT
    // has already sounded on the press, so dragging leaves it at 1. NO_SOUND relays the same names
    // in silence.
    const Case cases[] = {
        {SOUND_BUTTON_TYPE::UP_EVENT, false, {"down:Shop_Button", "up:Shop_Button"}, 0, 1},
        {SOUND_BUTTON_TYPE::UP_EVENT, true, {"down:Shop_Button"}, 0, 0},
        {SOUND_BUTTON_TYPE::DOWN_EVENT, false, {"down:Shop_Button", "up:Shop_Button"}, 1, 1},
        {SOUND_BUTTON_TYPE::DOWN_EVENT, true, {"down:Shop_Button"}, 1, 1},
        {SOUND_BUTTON_TYPE::NO_SOUND, false, {"down:Shop_Button", "up:Shop_Button"}, 0, 0},
        {SOUND_BUTTON_TYPE::NO_SOUND, true, {"down:Shop_Button"}, 0, 0},
    };
    // Makes the sound manager before the first press, so its creation is not mixed into a case.
    SoundManager::i();
    GameObject* panel = GameObject::Create("Shop_Panel", &canvas_->transform());
    engine::RectTransform::Of(*panel).set_sizeDelta({800, 600});
    // Every component of the panel that handles the events gets them.
    auto* first = panel->AddComponent<Event_Recorder>();
    auto* second = panel->AddComponent<Event_Recorder>();
    GameObject* control = GameObject::Create("Shop_Button", &panel->transform());
    engine::RectTransform::Of(*control).set_sizeDelta({200, 100});
    control->AddComponent<engine::Image>();
    auto* button = control->AddComponent<Button_Script>();
    button->Panel_Transform = panel;
    EXPECT_EQ(button->Transform_Name, "Shop_Button");

    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.sound)) + (c.drag ? " dragged" : " tapped"));
        // The recorders and the audio log are shared by all cases, so what the previous case left
        // has to be cleared before counting.
        first->events.clear();
        second->events.clear();
        Recorder().Clear();
        button->Sound_Button_Type = c.sound;
        const Vector2 at = engine::UiSystem::ScreenCenterOf(*control);

        engine::UiSystem::PressAt(at);
        Step();
        EXPECT_TRUE(button->OnPointerDown_Check);
        EXPECT_EQ(Recorder().Count("UI_Button_Click"), c.clicks_after_press);
        if (c.drag) {
            // The control is 200 wide, so 40 units from its centre is still inside its 100-unit
            // half width. The release event is therefore lost because of the drag itself, not
            // because the pointer left the control.
            engine::UiSystem::DragTo(at + Vector2(40, 0));
            Step();
        }
        engine::UiSystem::ReleaseAt(c.drag ? at + Vector2(40, 0) : at);
        Step();
        // The pressed flag is cleared in the dragged cases too, even though no release event is
        // relayed. Otherwise the control would stay shrunk.
        EXPECT_FALSE(button->OnPointerDown_Check);
        EXPECT_EQ(first->events, c.events);
        EXPECT_EQ(second->events, c.events);
        EXPECT_EQ(Recorder().Count("UI_Button_Click"), c.clicks_after_release);
        // Let go, dragged or not, the control grows back to its size.
        Step(64);
        // Easing leaves 49/64 of the remaining distance after each frame. Over 64 frames the gap
        // shrinks to about 4e-8 of its start, far inside the tolerance.
        EXPECT_NEAR(control->transform().localScale().x, 1.0f, 1e-4f);
    }
}

TEST_F(PanelTest, TheRelayIsDecodedOnceForEveryPanel) {
    GameObject* panel = GameObject::Create("Panel");
    auto* recorder = panel->AddComponent<Event_Recorder>();
    // The returned number counts the receivers that took the message. It is 1 here because the
    // panel has a single component that handles the relay.
    EXPECT_EQ(panel->SendMessage("Button_Down_Event", std::string("Yes_Button")), 1);
    EXPECT_EQ(panel->SendMessage("Button_Up_Event", std::string("Yes_Button")), 1);
    EXPECT_EQ(panel->SendMessage("Button_Up_Event"), 1) << "a relay without a name is taken and ignored";
    // An argument of the wrong type is treated like a missing one: the message counts as taken,
    // but no event is recorded.
    EXPECT_EQ(panel->SendMessage("Button_Up_Event", 7), 1);
    EXPECT_EQ(panel->SendMessage("Particle_Play", std::string("Yes_Button")), 0) << "not the relay's";
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down:Yes_Button", "up:Yes_Button"}));
}

TEST_F(PanelTest, ControlNameCanBeChangedAndTheClickClipIsTheControlsOwn) {
    SoundManager::i();
    GameObject* popup = Open("Note_Popup");
    GameObject* ok = Child(popup, "OK_Button");
    auto* button = ok->GetComponent<Button_Script>();
    // The template's settings: click on press, clip 2, no shrinking.
    EXPECT_EQ(button->Sound_Button_Type, SOUND_BUTTON_TYPE::DOWN_EVENT);
    EXPECT_EQ(button->Sound_Index, 2);
    EXPECT_FALSE(button->Button_Down_Ani_Use);
    EXPECT_EQ(button->Panel_Transform.Get(), popup);
    EXPECT_EQ(button->Transform_Name, "OK_Button");

    // Added to the popup's own object, so it hears the relay next to the popup's script.
    auto* recorder = popup->AddComponent<Event_Recorder>();
    // Changes the name that is relayed from now on. The child was looked up before this, under its
    // template name.
    button->Change_OJ_Name("3");
    const Vector2 at = engine::UiSystem::ScreenCenterOf(*ok);
    engine::UiSystem::PressAt(at);
    Step();
    EXPECT_EQ(ok->transform().localScale(), Vector3(1, 1, 1)) << "shrinking is off";
    // The clip name comes from the control's index: 2 is written with three digits as "SE_002", in
    // place of the default "UI_Button_Click".
    EXPECT_EQ(Recorder().Count("SE_002"), 1);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"down:3"});
    ASSERT_NE(Recorder().Last(), nullptr);
    EXPECT_TRUE(Recorder().Last()->oneShot);
}

TEST_F(PanelTest, HeldControlEasesTowardItsPressedScaleOnScaledTime) {
    struct Case {
        const char* what;
        bool held;
        bool animate;
        float start;
        float time_scale;
        float dt;
        float expected;
    };
    // The share of the remaining distance covered in one frame: a rate of 15 per second times a
    // frame of 1/64 second, about 0.234.
    const float f = 15.0f / 64;
    // From 1.0 toward 0.85, one frame gives 1 - 0.15 * 0.234375, about 0.9648. At time scale 0.2
    // the share falls to 0.046875, giving about 0.9930. A frame of 0.1 second would give a share
    // of 1.5, which is capped at 1, so the scale lands on 0.85 without overshooting.
    const Case cases[] = {
        {"held, one frame", true, true, 1.0f, 1.0f, kFrame, 1.0f + (0.85f - 1.0f) * f},
        {"held, slowed time", true, true, 1.0f, 0.2f, kFrame, 1.0f + (0.85f - 1.0f) * (f * 0.2f)},
        {"held, long frame reaches the target", true, true, 1.0f, 1.0f, 0.1f, 0.85f},
        {"released", false, true, 0.85f, 1.0f, kFrame, 0.85f + (1.0f - 0.85f) * f},
        {"animation off", true, false, 0.5f, 1.0f, kFrame, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* control = GameObject::Create("Control", &canvas_->transform());
        auto* button = control->AddComponent<Button_Script>();
        button->Button_Down_Ani_Use = c.animate;
        // Sets the pressed state directly, so the easing is tested without any pointer input or a
        // panel.
        button->OnPointerDown_Check = c.held;
        control->transform().set_localScale({c.start, c.start, c.start});
        engine::Time::set_timeScale(c.time_scale);
        rt_.Step(c.dt);
        // The time scale is global, so it is put back at once and cannot leak into the next case.
        engine::Time::set_timeScale(1.0f);
        const Vector3 s = control->transform().localScale();
        EXPECT_NEAR(s.x, c.expected, 1e-6f);
        EXPECT_NEAR(s.y, c.expected, 1e-6f);
        EXPECT_NEAR(s.z, c.expected, 1e-6f);
        engine::Destroy(control);
    }
}

TEST_F(PanelTest, ControlWithoutPanelWarnsAndStillClicks) {
    SoundManager::i();
    GameObject* control = GameObject::Create("Lonely_Button", &canvas_->transform());
    control->AddComponent<engine::Image>();
    control->AddComponent<Button_Script>();
    // Opened after the setup, so the warning must come from the tap and not from building the
    // control.
    engine::LogCapture log;
    Tap(*control);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Lonely_Button"));
    // A missing panel stops the relay but not the sound: a full tap still clicks once.
    EXPECT_EQ(Recorder().Count("UI_Button_Click"), 1);
}

// ---- the notice popup ----

TEST_F(PanelTest, NoticeAnswersByControlAndClosesItself) {
    struct Case {
        const char* control;  // nullptr: the back key
        bool with_callback;
        std::vector<std::string> answers;
        bool closes;
    };
    // "Yes_Button" is the one control that answers true; "OK_Button" closes with false, like
    // "No_Button" and the back key. A name the popup does not know leaves it open and unanswered.
    // Without a callback the popup still closes.
    const Case cases[] = {
        {"Yes_Button", true, {"p:true"}, true},
        {"No_Button", true, {"p:false"}, true},
        {"OK_Button", true, {"p:false"}, true},
        {nullptr, true, {"p:false"}, true},
        {"Title", true, {}, false},
        {"OK_Button", false, {}, true},
        {"Yes_Button", false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control ? c.control : "back key") +
                     (c.with_callback ? "" : ", no callback"));
        std::vector<std::string> answers;
        NOTE_POPUP_Panel_Script* popup = Notice(answers, "p");
        // The helper has already installed a callback. This second call replaces it with none, so
        // the answers must stay empty.
        if (!c.with_callback) popup->UI_Init(nullptr);
        Ref<GameObject> go(&popup->gameObject());
        if (c.control)
            go->SendMessage("Button_Up_Event", std::string(c.control));
        else
            Back_Key();
        // Closing takes effect as frames run, so one is stepped before the handle is checked.
        Step();
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(static_cast<bool>(go), !c.closes);
        // A popup that stayed open is removed by hand. Left alive, it would still be under the
        // canvas in the next case.
        if (go) engine::Destroy(go);
        Step();
    }
}

TEST_F(PanelTest, NoticeTappedThroughItsControlsAnswersOnceWhateverElseArrivesInThatFrame) {
    std::vector<std::string> answers;
    NOTE_POPUP_Panel_Script* popup = Notice(answers, "p");
    Tap(*Child(&popup->gameObject(), "Yes_Button"));
    EXPECT_EQ(answers, std::vector<std::string>{"p:true"});

    // Two fingers let go of "Yes_Button" and "No_Button" in one frame, with the back key.
    answers.clear();
    popup = Notice(answers, "p");
    const Vector2 yes = engine::UiSystem::ScreenCenterOf(*Child(&popup->gameObject(), "Yes_Button"));
    const Vector2 no = engine::UiSystem::ScreenCenterOf(*Child(&popup->gameObject(), "No_Button"));
    // The last argument tells the two fingers apart, so both controls can be held at the same
    // time.
    engine::UiSystem::PressAt(yes, 0);
    engine::UiSystem::PressAt(no, 1);
    Step();
    // "Yes_Button" is let go first, so its answer wins. The second release and the back key reach
    // a popup that has already answered and must add nothing.
    engine::UiSystem::ReleaseAt(yes, 0);
    engine::UiSystem::ReleaseAt(no, 1);
    engine::Input::System().QueueKeyTap(engine::KeyCode::Escape);
    Step(2);
    EXPECT_EQ(answers, std::vector<std::string>{"p:true"});

    // A screen that relays two answers before the popup is gone.
    answers.clear();
    popup = Notice(answers, "p");
    // Both calls come before any frame runs, so the popup object still exists for the second one.
    // The first answer closes the matter, which is why the result is false here.
    popup->Button_Up_Event("No_Button");
    popup->Button_Up_Event("Yes_Button");
    Step();
    EXPECT_EQ(answers, std::vector<std::string>{"p:false"});
}

TEST_F(PanelTest, NoticeInitBringsItToTheFront) {
    GameObject* first = Open("Note_Popup");
    GameObject* second = Open("Note_Popup");
    // The popup opened first starts at index 0, behind the second. The call swaps them, and it
    // works without a callback.
    first->GetComponent<NOTE_POPUP_Panel_Script>()->UI_Init(nullptr);
    EXPECT_EQ(first->transform().GetSiblingIndex(), 1);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 0);
    // The test never asks for the sibling utility itself, so its presence shows that the call
    // created it on demand.
    EXPECT_NE(GameObject::Find("Object_Sibling_Script"), nullptr);
}

// ---- the quit dialog ----

TEST_F(PanelTest, QuitDialogComesToTheFrontWhenCreated) {
    GameObject* dialog = GameObject::Create("APP_QUIT_UI_Panel", &canvas_->transform());
    GameObject::Create("Later_Panel", &canvas_->transform());
    // The dialog starts at index 0, behind the later panel. Adding the script is enough to move it
    // to index 1, with no further call or frame.
    dialog->AddComponent<APPLICATION_QUIT_Script>();
    EXPECT_EQ(dialog->transform().GetSiblingIndex(), 1);
}

TEST_F(PanelTest, QuitDialogControls) {
    struct Case {
        const char* control;  // nullptr: the back key
        bool quits;
        bool closes;
    };
    // Quitting and closing exclude each other: "Yes_Button" asks the device to quit and leaves the
    // dialog up, while "No_Button" and the back key just close it. "More_Button" does neither.
    const Case cases[] = {
        {"Yes_Button", true, false},
        {"No_Button", false, true},
        {nullptr, false, true},
        {"More_Button", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control ? c.control : "back key");
        // The request stays set once made, so it is reset before each case. Without this the cases
        // after "Yes_Button" would read its result.
        engine::Device::State().quitRequested = false;
        Ref<GameObject> dialog(Open("Quit_Panel"));
        if (c.control)
            Tap(*Child(dialog.Get(), c.control));
        else
            Back_Key();
        Step();
        EXPECT_EQ(engine::Device::State().quitRequested, c.quits);
        EXPECT_EQ(!dialog, c.closes);
        if (dialog) engine::Destroy(dialog);
        Step();
    }
    // Any other name does nothing.
    Ref<GameObject> dialog(Open("Quit_Panel"));
    dialog->SendMessage("Button_Up_Event", std::string("Close_Button"));
    // A press on "No_Button" must not close the dialog. It acts on release, so a press that turns
    // into a drag can still be abandoned.
    dialog->SendMessage("Button_Down_Event", std::string("No_Button"));
    Step();
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(engine::Device::State().quitRequested);
}

// ---- loading cover and busy spinner ----

TEST_F(PanelTest, LoadingPanelShowsExactlyTheDrawnBackground) {
    auto* loading = Open("Loading_Panel")->GetComponent<LOADING_Panel_Script>();
    ASSERT_NE(loading->Progress_Text.Get(), nullptr);
    // The scripted draws below index this list with 0 to 2, so the template must supply exactly
    // three backgrounds.
    ASSERT_EQ(loading->m_back.size(), 3u);
    GameObject::Create("Later_Panel", &canvas_->transform());
    // The picks go up and down and return to earlier values, so a background left on from a
    // previous pass would be noticed.
    for (int pick : {2, 0, 1, 2, 1}) {
        SCOPED_TRACE(pick);
        random_->QueueInt(pick);
        loading->Panel_View(true);
        // No misses means the queued number was accepted for the range the panel asked for.
        EXPECT_EQ(random_->Misses(), 0) << "a whole number from 0 to 2";
        int shown = 0;
        for (int n = 0; n < 3; ++n) {
            const bool active = loading->m_back[n]->activeSelf();
            shown += active;
            EXPECT_EQ(active, n == pick) << n;
        }
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(loading->gameObject().activeInHierarchy());
        EXPECT_EQ(loading->transform().GetSiblingIndex(), canvas_->transform().childCount() - 1);

        // Another panel is put in front while the cover is shown, so the index check below proves
        // that hiding also moves the cover to the end.
        GameObject::Create("Later_Panel", &canvas_->transform());
        loading->Panel_View(false);  // hiding draws nothing and leaves the backgrounds
        EXPECT_EQ(random_->Pending(), 0u);
        EXPECT_FALSE(loading->gameObject().activeSelf());
        EXPECT_TRUE(loading->m_back[pick]->activeSelf());
        EXPECT_EQ(loading->transform().GetSiblingIndex(), canvas_->transform().childCount() - 1);
    }
}

TEST_F(PanelTest, SpinnerTurnsClockwiseHalfATurnPerSecondUntilDestroyed) {
    struct Case {
        int frames;
        float time_scale;
        float z;  // read back in [0, 360)
    };
    // The turn is 180 degrees per second, clockwise, so z falls. 16 frames of 1/64 second are 0.25
    // second, or -45 degrees, read back as 315. 64 frames at half speed make 90 degrees, read back
    // as 270.
    const Case cases[] = {{16, 1.0f, 315}, {32, 1.0f, 270}, {64, 1.0f, 180}, {64, 0.5f, 270}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.time_scale));
        auto* spinner = Open("Loading_Rotation")->GetComponent<LOADING_ROTATION_Panel_Script>();
        ASSERT_NE(spinner->Icon_Loading.Get(), nullptr);
        Step();  // its first update comes with the next frame
        engine::GameObject& icon = *spinner->Icon_Loading;
        // Cancels what the first update has already turned, so the measured angle starts from
        // zero.
        icon.transform().set_localEulerAngles({0, 0, 0});
        engine::Time::set_timeScale(c.time_scale);
        Step(c.frames);
        engine::Time::set_timeScale(1.0f);
        EXPECT_NEAR(icon.transform().localEulerAngles().z, c.z, 1e-2f);

        GameObject::Create("Later_Panel", &canvas_->transform());
        spinner->Panel_View_SetAsLastSibling();
        EXPECT_EQ(spinner->transform().GetSiblingIndex(), canvas_->transform().childCount() - 1);
        // Taken while the object is alive, so its removal can be observed after the script pointer
        // has become invalid.
        Ref<GameObject> go(&spinner->gameObject());
        spinner->Panel_Destroy();
        Step();
        EXPECT_FALSE(go);
    }
}

// ---- stand-alone templates ----

TEST_F(PanelTest, SizeDeltaPutsTheTemplateUnderTheCanvasWithItsSizeKept) {
    engine::LogCapture log;
    // No parent is passed, so the template's own script has to find the canvas and attach itself
    // there.
    GameObject* panel = engine::Templates::Instantiate("Test_Panels/Size_Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(panel->transform().parent(), &canvas_->transform());
    EXPECT_EQ(panel->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(panel->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(engine::RectTransform::Of(*panel).sizeDelta(), Vector2(500, 300));

    // Without an interface root it stays where it is, with a warning.
    canvas_->SetActive(false);
    GameObject* stray = engine::Templates::Instantiate("Test_Panels/Size_Panel");
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(stray->transform().parent(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Canvas"));
}
