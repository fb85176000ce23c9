// Template placement under "Canvas", the kept panels, the hub's panel openers
// with their shipped templates, and the localised labels on them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "LinkScriptTestHub.h"
#include "core/ALLDATA.h"
#include "core/APPLICATION_QUIT_Script.h"
#include "core/Button_Script.h"
#include "core/LANGUAGE_Script.h"
#include "core/LOADING_Panel_Script.h"
#include "core/Link_Script.h"
#include "core/NOTE_POPUP_Panel_Script.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

// Holds the small scenes loaded by SetUp, and template folders that some tests put before the
// shipped ones.
const fs::path kFixtures = fs::path(GRIMHOLD_TEST_FIXTURES) / "SceneMove";

// The hub is launched first and then a scene with a "Canvas" is loaded, so the openers have
// somewhere to place their panels. hub_ stays in use across scene loads, while canvas_ belongs to
// the loaded scene.
class PanelOpenersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hub_ = phone_.Launch();
        engine::SceneManager::Current().SetSceneDirectory(kFixtures);
        ASSERT_TRUE(engine::SceneManager::Current().LoadScene("Move_From"));
        canvas_ = &GameObject::Find("Canvas")->transform();
    }
    // Some tests read templates from other folders. Without this, a cached one could reach the
    // next test after those folders are no longer in effect.
    void TearDown() override { engine::Templates::ClearCache(); }

    // The object's children under "Canvas" with that name.
    int Count_Under_Canvas(const std::string& name) const {
        int count = 0;
        // Looks at direct children only. A removed panel leaves the canvas when the phone steps,
        // so tests step before they expect 0.
        for (int n = 0; n < canvas_->childCount(); ++n)
            if (canvas_->GetChild(n).gameObject().name() == name) ++count;
        return count;
    }
    bool Is_Front(const GameObject& go) const {
        // Later siblings draw over earlier ones, so the front is the last index: 2 on a canvas
        // with three children.
        return go.transform().parent() == canvas_ &&
               go.transform().GetSiblingIndex() == canvas_->childCount() - 1;
    }
    // A tap on the control, as a finger would make it.
    void Tap(GameObject& control) {
        // The tap goes to a screen position and not to the control itself, so a panel lying over
        // the control would take it. Press and release share one point, and the steps after them
        // give the panel time to act and leave the canvas.
        engine::Vector2 at = engine::UiSystem::ScreenCenterOf(control);
        engine::UiSystem::PressAt(at);
        engine::UiSystem::ReleaseAt(at);
        phone_.Step(3);
    }

    hubtest::QuietLog quiet_;
    hubtest::Phone phone_;
    Link_Script* hub_ = nullptr;
    // Owned by the scene. A test that loads another scene must look it up again before using the
    // helpers.
    engine::Transform* canvas_ = nullptr;
};

// ---- Prefab_Load -------------------------------------------------------------------------------

TEST_F(PanelOpenersTest, PrefabLoadPlacesInFrontUnderCanvasWithItsOwnSize) {
    // These roots last until the end of the test body. Clearing the cache after setting them
    // forces templates to be read from here, and TearDown clears it again once the roots are gone.
    engine::TextAssetRootsScope roots({kFixtures / "Resources", fs::path(GRIMHOLD_ASSETS_DIR) / "Resources"});
    engine::Templates::ClearCache();
    struct Case {
        const char* name;
        engine::Vector2 size;
    };
    // A size delta may be negative: with stretched anchors it is relative to the parent, so -40
    // means 40 units narrower. Placement must keep either kind as the template has it.
    const Case cases[] = {{"Placed_Panel", {300, 200}}, {"Stretched_Panel", {-40, -60}}};
    std::vector<GameObject*> placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = hub_->Prefab_Load("Test_Prefab/", c.name);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->name(), c.name);
        EXPECT_TRUE(Is_Front(*go)) << "a new panel draws in front of the ones already there";
        EXPECT_EQ(go->transform().localPosition(), engine::Vector3(0, 0, 0));
        EXPECT_EQ(go->transform().localScale(), engine::Vector3(1, 1, 1));
        EXPECT_EQ(go->GetComponent<engine::RectTransform>()->sizeDelta(), c.size);
        placed.push_back(go);
    }
    EXPECT_EQ(canvas_->GetChild(0).gameObject().name(), "Menu_Back_Img") << "what was there stays behind";
    // Both panels are still there, and the one placed first now lies behind the second.
    EXPECT_LT(placed[0]->transform().GetSiblingIndex(), placed[1]->transform().GetSiblingIndex());
}

TEST_F(PanelOpenersTest, MissingTemplatesAreLoggedAndAnswerEmpty) {
    engine::LogCapture log;
    EXPECT_EQ(hub_->Prefab_Load("100_Common_Prefab/", "No_Such_Panel"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "100_Common_Prefab/No_Such_Panel"));

    // With no templates at all, every opener and kept panel answers empty and
    // nothing lands on the canvas.
    const fs::path empty = fs::path(GRIMHOLD_BINARY_DIR) / "PanelOpenersTest_no_templates";
    // Succeeds as well when the folder is left over from an earlier run.
    fs::create_directories(empty);
    engine::TextAssetRootsScope roots({empty});
    engine::Templates::ClearCache();
    // Taken before the calls and compared after a step, so a panel that was placed and not removed
    // would show up as an extra child.
    const int children = canvas_->childCount();
    bool answered = false;
    // Records any call, whatever the answer: an opener that fails must not report a choice nobody
    // made.
    auto note = [&](bool) { answered = true; };
    EXPECT_EQ(hub_->APP_QUIT_Panel(), nullptr);
    EXPECT_EQ(hub_->GOODS_EMPTY_Panel(note), nullptr);
    EXPECT_EQ(hub_->REVIEW_UI_Panel(note), nullptr);
    EXPECT_EQ(hub_->Network_ReConnect_UI_Panel(), nullptr);
    EXPECT_EQ(hub_->Ad_Reload_Fail_PopUp(note), nullptr);
    // These calls return nothing to check; the point is that they cope with a panel that could not
    // be placed.
    hub_->Loading_Panel_View(true);
    hub_->Loading_Progress_Value("50%");
    hub_->Loading_Rotate(true);
    EXPECT_FALSE(hub_->Loading_Rotate_Check());
    phone_.Step();
    EXPECT_EQ(canvas_->childCount(), children);
    EXPECT_FALSE(answered);
}

// A template that lacks its panel component would sit on screen with nothing
// to close it: the opener takes it away again.
TEST_F(PanelOpenersTest, ATemplateWithoutItsPanelComponentIsRemoved) {
    // The Broken folder comes first so that its Networkerror_Popup_Panel is found in place of the
    // shipped one.
    engine::TextAssetRootsScope roots({kFixtures / "Broken", fs::path(GRIMHOLD_ASSETS_DIR) / "Resources"});
    engine::Templates::ClearCache();
    engine::LogCapture log;
    EXPECT_EQ(hub_->Network_ReConnect_UI_Panel(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "0_MainMenu_Prefab/Networkerror_Popup_Panel"));
    // The opener has already answered null, but the object itself is only gone after a step.
    phone_.Step();
    EXPECT_EQ(Count_Under_Canvas("Networkerror_Popup_Panel"), 0);
}

// ---- Kept panels ----------------------------------------------------------------------------------

TEST_F(PanelOpenersTest, BusyIndicatorIsPlacedOnceAndForgottenAtOnce) {
    hub_->Loading_Rotate(false);  // nothing to remove
    EXPECT_FALSE(hub_->Loading_Rotate_Check());

    hub_->Loading_Rotate(true);
    // A second request while the indicator is up must not place another one.
    hub_->Loading_Rotate(true);
    EXPECT_TRUE(hub_->Loading_Rotate_Check());
    EXPECT_EQ(Count_Under_Canvas("Loading_Rotation_UI_Panel"), 1);
    phone_.Step();
    EXPECT_EQ(Count_Under_Canvas("Loading_Rotation_UI_Panel"), 1);

    // The check turns false at once, while the object is expected to be gone only after the next
    // step. The two must not be confused: the check tells whether a wait is on, not whether the
    // object still exists.
    hub_->Loading_Rotate(false);
    EXPECT_FALSE(hub_->Loading_Rotate_Check()) << "the wait is over as soon as it is said";
    phone_.Step();
    EXPECT_EQ(Count_Under_Canvas("Loading_Rotation_UI_Panel"), 0);

    // After a removal the next request has to place a new indicator and not rely on the one that
    // is gone.
    hub_->Loading_Rotate(true);
    EXPECT_TRUE(hub_->Loading_Rotate_Check());
    EXPECT_EQ(Count_Under_Canvas("Loading_Rotation_UI_Panel"), 1);
}

TEST_F(PanelOpenersTest, LoadingPanelIsKeptInFrontAndReplacedAfterItsSceneGoes) {
    hub_->Loading_Panel_View(true);
    GameObject* panel = GameObject::Find("Canvas/Loading_Panel");
    ASSERT_NE(panel, nullptr);
    // Puts another panel over the loading panel, so that the next view call has something to move
    // it past.
    hub_->Prefab_Load("0_MainMenu_Prefab/", "Review_Popup_Panel");
    EXPECT_FALSE(Is_Front(*panel));

    // Hiding keeps the object, so panel stays valid and the progress text below can still be
    // written while it is hidden.
    hub_->Loading_Panel_View(false);
    EXPECT_EQ(Count_Under_Canvas("Loading_Panel"), 1) << "the same panel, kept";
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(Is_Front(*panel)) << "hidden, and still brought to the front";

    hub_->Loading_Progress_Value("42%");
    auto* label = panel->transform().Find("Progress_Text")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "42%");

    // A scene change takes the panel with its canvas; the next call places a new one.
    ASSERT_TRUE(engine::SceneManager::Current().LoadScene("Move_Target"));
    // The old canvas went with its scene, and so did panel; neither may be used from here on.
    canvas_ = &GameObject::Find("Canvas")->transform();
    hub_->Loading_Progress_Value("7%");
    GameObject* again = GameObject::Find("Canvas/Loading_Panel");
    ASSERT_NE(again, nullptr) << "shown when it did not exist";
    EXPECT_EQ(again->transform().Find("Progress_Text")->gameObject().GetComponent<engine::Text>()->text(),
              "7%");
}

// ---- The notices and the quit dialog -----------------------------------------------------------

struct Opener {
    const char* name;  // template root
    // One signature for all openers, so that a single loop can drive them. Those without a
    // callback ignore the second argument.
    std::function<engine::Component*(Link_Script&, Delegate_Bool)> open;
    // Names of the buttons that must exist in the panel, each reachable by a tap.
    std::vector<const char*> controls;
    // Control tapped, and the answer it gives (none: the panel has no callback).
    const char* tap;
    // Empty means that the callback must stay silent, which is different from an answer of false.
    std::optional<bool> answer;
};

// The lambdas turn the openers' different panel types into a common Component pointer. The chosen
// taps cover both answers, two true and one false, as well as the two panels that report nothing.
std::vector<Opener> Openers() {
    return {
        {"No_Gold_Coin_Popup_Panel",
         [](Link_Script& h, Delegate_Bool cb) { return h.GOODS_EMPTY_Panel(cb); },
         {"Yes_Button", "No_Button"},
         "Yes_Button",
         true},
        {"Review_Popup_Panel",
         [](Link_Script& h, Delegate_Bool cb) { return h.REVIEW_UI_Panel(cb); },
         {"Yes_Button", "No_Button"},
         "No_Button",
         false},
        {"AdLoadFail_Popup_Panel",
         [](Link_Script& h, Delegate_Bool cb) { return h.Ad_Reload_Fail_PopUp(cb); },
         {"Yes_Button", "No_Button"},
         "Yes_Button",
         true},
        {"Networkerror_Popup_Panel",
         [](Link_Script& h, Delegate_Bool) { return h.Network_ReConnect_UI_Panel(); },
         {"OK_Button"},
         "OK_Button",
         std::nullopt},
        {"APP_QUIT_UI_Panel",
         [](Link_Script& h, Delegate_Bool) { return h.APP_QUIT_Panel(); },
         {"Yes_Button", "No_Button", "More_Button"},
         "No_Button",
         std::nullopt},
    };
}

// For each opener: place the panel, check that its buttons are wired and uncovered, tap one, then
// check that the panel is gone and what it answered. As each panel closes before the next opens,
// the rows do not cover one another.
TEST_F(PanelOpenersTest, EachOpenerPlacesItsPanelInFrontAndItsControlsAnswer) {
    for (const Opener& opener : Openers()) {
        SCOPED_TRACE(opener.name);
        // A list and not a single flag, so that a callback run twice shows: {true, true} differs
        // from {true}.
        std::vector<bool> answers;
        engine::Component* panel = opener.open(*hub_, [&](bool answer) { answers.push_back(answer); });
        ASSERT_NE(panel, nullptr);
        GameObject& go = panel->gameObject();
        EXPECT_EQ(go.name(), opener.name);
        EXPECT_TRUE(Is_Front(go));

        phone_.Step();
        GameObject* tapped = nullptr;
        for (const char* name : opener.controls) {
            SCOPED_TRACE(name);
            GameObject* control = nullptr;
            // The argument true takes in inactive children too, so a button that is present but
            // switched off gets past the null check and has to face the hit test.
            for (Button_Script* button : go.GetComponentsInChildren<Button_Script>(true))
                if (button->gameObject().name() == name) control = &button->gameObject();
            ASSERT_NE(control, nullptr);
            // Each button must refer to the root of its own panel, not to the button or to some
            // inner object.
            EXPECT_EQ(control->GetComponent<Button_Script>()->Panel_Transform.Get(), &go);
            EXPECT_TRUE(engine::UiSystem::IsHittable(*control)) << "nothing covers the control";
            // Both names are C strings, so one is wrapped in std::string to compare the text and
            // not the addresses.
            if (std::string(name) == opener.tap) tapped = control;
        }
        ASSERT_NE(tapped, nullptr);
        // The tap closes the panel, so go and tapped must not be used afterwards; the checks below
        // rely on the name alone.
        Tap(*tapped);
        EXPECT_EQ(Count_Under_Canvas(opener.name), 0) << "the answer closes the panel";
        if (opener.answer)
            EXPECT_EQ(answers, std::vector<bool>{*opener.answer});
        else
            EXPECT_TRUE(answers.empty());
    }
}

// Several openers one after another: each new panel in front of the others.
TEST_F(PanelOpenersTest, OpenersStackInFrontOfOneAnother) {
    // A null callback is accepted when opening. Unlike the loading panel, this notice is not
    // reused: two calls give two separate objects.
    NOTE_POPUP_Panel_Script* first = hub_->GOODS_EMPTY_Panel(nullptr);
    NOTE_POPUP_Panel_Script* second = hub_->GOODS_EMPTY_Panel(nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Count_Under_Canvas("No_Gold_Coin_Popup_Panel"), 2);
    EXPECT_TRUE(Is_Front(second->gameObject()));
    EXPECT_EQ(first->transform().GetSiblingIndex() + 1, second->transform().GetSiblingIndex());
}

// ---- Localised labels ---------------------------------------------------------------------------

// Every label of the shipped panels names a text that every language slot holds.
TEST_F(PanelOpenersTest, EveryLabelOfTheShippedPanelsHasItsTextInEveryLanguage) {
    const char* templates[] = {"100_Common_Prefab/Loading_Panel",
                               "100_Common_Prefab/Loading_Rotation_UI_Panel",
                               "100_Common_Prefab/APP_QUIT_UI_Panel",
                               "100_Common_Prefab/Frame_Text_Set",
                               "0_MainMenu_Prefab/No_Gold_Coin_Popup_Panel",
                               "0_MainMenu_Prefab/Review_Popup_Panel",
                               "0_MainMenu_Prefab/Networkerror_Popup_Panel",
                               "0_MainMenu_Prefab/AdLoadFail_Popup_Panel"};
    // Counts the labels over all templates. The checks sit inside the loop over labels, so without
    // a final count a template set with no labels would pass unnoticed.
    int labels = 0;
    for (const char* path : templates) {
        SCOPED_TRACE(path);
        // Placed directly, without the hub or the canvas, so the test itself has to destroy each
        // object at the end of its round.
        GameObject* go = engine::Templates::Instantiate(path);
        ASSERT_NE(go, nullptr);
        for (LANGUAGE_Script* label : go->GetComponentsInChildren<LANGUAGE_Script>(true)) {
            SCOPED_TRACE(label->gameObject().name());
            ++labels;
            ASSERT_NE(label->Language_Text.Get(), nullptr);
            // -1 means that a label keeps its own text, so a shipped label with it would stay
            // untranslated.
            ASSERT_NE(label->Text_Index, -1);
            // The asserts run in order: the slot must be loaded before it is searched, and the row
            // found before it is read.
            for (int slot = 0; slot < ALLDATA::LANGUAGE_COUNT; ++slot) {
                ASSERT_TRUE(ALLDATA::TEXT_DATA[slot].has_value()) << "slot " << slot;
                auto found = ALLDATA::TEXT_DATA[slot]->find(label->Text_Index);
                ASSERT_NE(found, ALLDATA::TEXT_DATA[slot]->end()) << "slot " << slot;
                EXPECT_FALSE(found->second.Text_Data.empty()) << "slot " << slot;
            }
        }
        engine::Destroy(go);
    }
    EXPECT_GE(labels, 20);
}

TEST_F(PanelOpenersTest, LabelsRefreshInTheCurrentLanguageEachTimeTheyAreShown) {
    // Set before the panel opens, because a label picks its text when it is shown.
    hub_->Option_Language = 0;
    NOTE_POPUP_Panel_Script* popup = hub_->Network_ReConnect_UI_Panel();
    ASSERT_NE(popup, nullptr);
    engine::Transform* title = popup->transform().Find("Popup_Window_Img/Title_Text");
    ASSERT_NE(title, nullptr);
    auto* text = title->gameObject().GetComponent<engine::Text>();
    const int index = title->gameObject().GetComponent<LANGUAGE_Script>()->Text_Index;
    EXPECT_EQ(text->text(), "Network Error");

    hub_->Option_Language = 1;
    EXPECT_EQ(text->text(), "Network Error") << "a label changes only when it is shown again";
    // The label is already active, so it has to be switched off first; only the change back to
    // active makes it read the language again.
    popup->gameObject().SetActive(false);
    popup->gameObject().SetActive(true);
    EXPECT_EQ(text->text(), hub_->Text_Data(index));
    // The literal text proves that slot 1 was really used. The comparison above would also hold if
    // the lookup returned English.
    EXPECT_EQ(text->text(), "네트워크 오류");

    // -1 keeps the label's own text; a label set from code refreshes the same way.
    GameObject* go = GameObject::Create("Own_Label", canvas_);
    auto* own = go->AddComponent<engine::Text>();
    own->set_text("Frame : 60");
    // Language_Text is not set here, so the script has to find the Text on its own object.
    auto* language = go->AddComponent<LANGUAGE_Script>();
    EXPECT_EQ(language->Text_Index, -1);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(own->text(), "Frame : 60");
    // Changing the index alone does not touch the label; the new text arrives with the next off
    // and on.
    language->Text_Index = index;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(own->text(), "네트워크 오류");
}

TEST_F(PanelOpenersTest, ALanguageScriptWithoutALabelWarnsAndDoesNothing) {
    engine::LogCapture log;
    GameObject* go = GameObject::Create("No_Label", canvas_);
    auto* language = go->AddComponent<LANGUAGE_Script>();
    // An index other than -1, so that the script cannot stop early just because there is nothing
    // to translate.
    language->Text_Index = 500102;
    go->SetActive(false);
    go->SetActive(true);
    // The warning names the object, which is how a label set up wrongly can be found in a scene.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LANGUAGE_Script on \"No_Label\""));
    EXPECT_EQ(language->Language_Text.Get(), nullptr);
}

}  // namespace
