#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/Templates.h"
#include "engine/resource/TextAssets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

using namespace engine;

namespace {

constexpr float kDt = test_support::kFrame;

// Records press events the way the game's button relay sees them.
class PressRecorder : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
  public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData& e) override { events.push_back(e.dragging ? "up(dragged)" : "up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};

class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    std::vector<std::string> events;
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

using Events = std::vector<std::string>;

// An exit control whose release ends the scene there and then.
class SceneEnder : public Component, public IPointerUpHandler, public IPointerClickHandler {
  public:
    Events* log = nullptr;
    void OnPointerUp(PointerEventData&) override {
        log->push_back("up");
        World::Current().DestroySceneObjects();
    }
    void OnPointerClick(PointerEventData&) override { log->push_back("click"); }
};

// A 1280x720 screen with a canvas authored for 1280x720 (one unit per pixel,
// origin of anchored positions at the screen centre (640, 360)).
class UiTest : public ::testing::Test {
  protected:
    test_support::QuietLog quiet_;
    UiTest() {
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>()->set_referenceResolution({1280, 720});
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // A box at `pos` from its parent's centre; with an image it takes hits.
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                    bool image = true) {
        GameObject* go = GameObject::Create(name, &parent->transform());
        RectTransform& r = RectTransform::Of(*go);
        r.set_sizeDelta(size);
        r.set_anchoredPosition(pos);
        if (image) go->AddComponent<Image>();
        return go;
    }
    // A button with a press relay, like every control of the game.
    PressRecorder* Control(const std::string& name, GameObject* parent, Vector2 pos,
                           Vector2 size = {100, 50}) {
        GameObject* go = Box(name, parent, pos, size);
        go->AddComponent<Button>();
        return go->AddComponent<PressRecorder>();
    }
    void Step(int frames = 1) { test_support::StepFrames(rt, frames); }
    void Tap(Vector2 p) {
        UiSystem::PressAt(p);
        Step();
        UiSystem::ReleaseAt(p);
        Step();
    }
    static Vector2 Center(GameObject* go) { return UiSystem::ScreenCenterOf(*go); }
    static std::string NameAt(Vector2 p) {
        GameObject* go = UiSystem::Get().PressTargetAt(p);
        return go ? go->name() : "(none)";
    }

    Runtime rt;
    GameObject* canvas = nullptr;
};

// ---- pointer events ----

TEST_F(UiTest, ReleaseAfterDragSendsUpMarkedDraggedAndNoClick) {
    struct Case {
        float moved;
        Events expected;
    };
    // The threshold is 10 pixels from the press, reached exactly at 10.
    const Case cases[] = {
        {0, {"down", "up", "click"}},
        {9, {"down", "up", "click"}},
        {10, {"down", "up(dragged)"}},
        {40, {"down", "up(dragged)"}},
    };
    PressRecorder* rec = Control("Yes_Button", canvas, {0, 0}, {200, 100});
    int clicks = 0;
    rec->gameObject().GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    int expectedClicks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("moved " + std::to_string(c.moved));
        rec->events.clear();
        Vector2 p = Center(&rec->gameObject());
        UiSystem::PressAt(p);
        Step();
        ASSERT_NE(UiSystem::Get().FindPointer(0), nullptr);
        EXPECT_FALSE(UiSystem::Get().FindPointer(0)->dragging);
        UiSystem::DragTo(p + Vector2(c.moved, 0));
        Step();
        EXPECT_EQ(UiSystem::Get().FindPointer(0)->dragging, c.moved >= 10);
        UiSystem::ReleaseAt(p + Vector2(c.moved, 0));
        Step();
        EXPECT_EQ(rec->events, c.expected);
        EXPECT_EQ(UiSystem::Get().FindPointer(0), nullptr);
        if (c.expected.back() == "click") ++expectedClicks;
        EXPECT_EQ(clicks, expectedClicks);
    }
}

TEST_F(UiTest, DragThresholdComesFromTheEventSystem) {
    GameObject::Find("EventSystem")->GetComponent<EventSystem>()->set_pixelDragThreshold(30);
    PressRecorder* rec = Control("B", canvas, {0, 0}, {200, 100});
    Vector2 p = Center(&rec->gameObject());
    UiSystem::PressAt(p);
    UiSystem::DragTo(p + Vector2(20, 0));
    UiSystem::ReleaseAt(p + Vector2(20, 0));
    Step(3);
    EXPECT_EQ(rec->events, (Events{"down", "up", "click"}));
}

TEST_F(UiTest, PressReachesEveryComponentOfTheControlFromItsLabel) {
    PressRecorder* first = Control("Shot_Button", canvas, {0, 0}, {200, 100});
    GameObject& button = first->gameObject();
    auto* second = button.AddComponent<PressRecorder>();
    auto* disabled = button.AddComponent<PressRecorder>();
    disabled->set_enabled(false);
    // The label covers the middle of the button and has no handler of its own.
    GameObject* label = Box("Text", &button, {0, 0}, {100, 40}, false);
    label->AddComponent<Text>()->set_text("FIRE");
    ASSERT_EQ(UiSystem::Get().Raycast(Center(&button)), label);

    Tap(Center(&button));
    EXPECT_EQ(first->events, (Events{"down", "up", "click"}));
    EXPECT_EQ(second->events, (Events{"down", "up", "click"}));
    EXPECT_TRUE(disabled->events.empty());
    EXPECT_TRUE(UiSystem::IsHittable(button));
    EXPECT_FALSE(UiSystem::IsHittable(*label));  // its presses go to the button
}

TEST_F(UiTest, UpAndDragGoToThePressedObjectWhereverThePointerGoes) {
    PressRecorder* a = Control("A", canvas, {-300, 0});
    auto* aDrag = a->gameObject().AddComponent<DragRecorder>();
    PressRecorder* b = Control("B", canvas, {300, 0});
    Vector2 pa = Center(&a->gameObject());
    UiSystem::PressAt(pa);
    UiSystem::DragTo(Center(&b->gameObject()));
    UiSystem::ReleaseAt(Center(&b->gameObject()));
    Step(3);
    // A handles its own drag, so it keeps the press until the release.
    EXPECT_EQ(a->events, (Events{"down", "up(dragged)"}));
    EXPECT_EQ(aDrag->events, (Events{"begin", "drag", "end"}));
    EXPECT_TRUE(b->events.empty());
}

TEST_F(UiTest, ReleaseOverAnotherControlClicksNothing) {
    // Moved less than the threshold but onto another control: no click anywhere.
    PressRecorder* a = Control("A", canvas, {0, 0}, {100, 50});
    PressRecorder* b = Control("B", canvas, {8, 0}, {100, 50});
    b->gameObject().transform().SetAsFirstSibling();
    Vector2 p = Center(&a->gameObject()) + Vector2(45, 0);  // only A there
    ASSERT_EQ(NameAt(p), "A");
    ASSERT_EQ(NameAt(p + Vector2(8, 0)), "B");
    UiSystem::PressAt(p);
    UiSystem::ReleaseAt(p + Vector2(8, 0));
    Step(2);
    EXPECT_EQ(a->events, (Events{"down", "up"}));
    EXPECT_TRUE(b->events.empty());
}

TEST_F(UiTest, MouseButtonPressesLikeATouch) {
    PressRecorder* rec = Control("B", canvas, {0, 0});
    Input::System().QueueMousePosition(Center(&rec->gameObject()));
    Input::System().QueueKeyTap(KeyCode::Mouse0);
    Step(2);
    EXPECT_EQ(rec->events, (Events{"down", "up", "click"}));
}

// With the mouse also standing in for a finger, a click is still one press.
TEST_F(UiTest, AMouseThatIsAlsoAFingerPressesOnce) {
    PressRecorder* rec = Control("B", canvas, {0, 0});
    Input::System().SetMouseAsTouch(true);
    Input::System().QueueMousePosition(Center(&rec->gameObject()));
    Input::System().QueueKeyTap(KeyCode::Mouse0);
    Step(3);
    EXPECT_EQ(rec->events, (Events{"down", "up", "click"}));
}

TEST_F(UiTest, AHandlerMayEndTheSceneInTheMiddleOfAPress) {
    Events log;
    GameObject* exit = Box("Exit_Button", canvas, {0, 0}, {100, 50});
    exit->AddComponent<SceneEnder>()->log = &log;
    exit->AddComponent<SceneEnder>()->log = &log;  // destroyed before its turn
    Tap(Vector2(640, 360));
    EXPECT_EQ(log, (Events{"up"}));
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr);

    // The next scene's interface works as usual.
    GameObject* next = GameObject::Create("Canvas");
    next->AddComponent<Canvas>();
    PressRecorder* rec = Control("Start_Button", next, {0, 0});
    Tap(Vector2(640, 360));
    EXPECT_EQ(rec->events, (Events{"down", "up", "click"}));
}

// ---- hit testing ----

TEST_F(UiTest, HitTestingPicksTheFrontMostVisibleControl) {
    Control("Back", canvas, {0, 0}, {300, 300});
    Control("Middle", canvas, {0, 0}, {200, 200});
    GameObject* front = &Control("Front", canvas, {0, 0}, {100, 100})->gameObject();
    const Vector2 c(640, 360);
    EXPECT_EQ(NameAt(c), "Front");
    EXPECT_EQ(NameAt(c + Vector2(75, 0)), "Middle");
    EXPECT_EQ(NameAt(c + Vector2(125, 0)), "Back");
    EXPECT_EQ(NameAt(c + Vector2(175, 0)), "(none)");

    // A graphic that takes no hits lets the press through to what is behind.
    front->GetComponent<Image>()->set_raycastTarget(false);
    EXPECT_EQ(NameAt(c), "Middle");
    front->GetComponent<Image>()->set_raycastTarget(true);
    // So does a disabled graphic.
    front->GetComponent<Image>()->set_enabled(false);
    EXPECT_EQ(NameAt(c), "Middle");
    front->GetComponent<Image>()->set_enabled(true);

    // A later canvas is in front of every control of an earlier one.
    GameObject* popup = GameObject::Create("PopupCanvas");
    popup->AddComponent<Canvas>();
    Control("Popup_Button", popup, {0, 0}, {50, 50});
    EXPECT_EQ(NameAt(c), "Popup_Button");
    EXPECT_EQ(NameAt(c + Vector2(40, 0)), "Front");
}

TEST_F(UiTest, SiblingMovesChangeTheWinnerAndAHiddenLastSiblingStaysLast) {
    GameObject* a = &Control("A", canvas, {0, 0})->gameObject();
    GameObject* b = &Control("B", canvas, {0, 0})->gameObject();
    GameObject* c = &Control("C", canvas, {0, 0})->gameObject();
    const Vector2 p = Center(a);
    EXPECT_EQ(NameAt(p), "C");
    c->transform().SetAsFirstSibling();
    EXPECT_EQ(NameAt(p), "B");
    a->transform().SetAsLastSibling();
    EXPECT_EQ(NameAt(p), "A");
    b->transform().SetSiblingIndex(2);
    EXPECT_EQ(NameAt(p), "B");

    // Hidden: still the last sibling (as the back-key test reads it), but no hits.
    b->SetActive(false);
    EXPECT_EQ(b->transform().GetSiblingIndex(), canvas->transform().childCount() - 1);
    EXPECT_EQ(NameAt(p), "A");
    EXPECT_FALSE(UiSystem::IsHittable(*b));
    EXPECT_TRUE(UiSystem::IsHittable(*a));
    Tap(p);
    EXPECT_TRUE(b->GetComponent<PressRecorder>()->events.empty());
    EXPECT_EQ(a->GetComponent<PressRecorder>()->events, (Events{"down", "up", "click"}));

    // Hiding a parent hides its whole subtree.
    b->SetActive(true);
    GameObject* inner = &Control("Inner", b, {0, 0}, {20, 20})->gameObject();
    EXPECT_EQ(NameAt(p), "Inner");
    b->SetActive(false);
    EXPECT_EQ(NameAt(p), "A");
    EXPECT_FALSE(UiSystem::IsHittable(*inner));
}

TEST_F(UiTest, MaskClipsHitsToItsRectangle) {
    GameObject* view = Box("Viewport", canvas, {0, 0}, {200, 100}, false);
    view->AddComponent<RectMask2D>();
    GameObject* row = &Control("Row", view, {150, 0}, {200, 50})->gameObject();
    const Vector2 c(640, 360);
    EXPECT_EQ(NameAt(c + Vector2(80, 0)), "Row");      // inside the viewport
    EXPECT_EQ(NameAt(c + Vector2(150, 0)), "(none)");  // the row's middle, clipped away
    EXPECT_FALSE(UiSystem::IsHittable(*row));
}

TEST_F(UiTest, ScaleAndRotationShapeTheHitArea) {
    GameObject* go = &Control("Spinner", canvas, {0, 0}, {200, 50})->gameObject();
    const Vector2 c(640, 360);
    // Tweens leave z scale at 0; that must not make the control flat.
    go->transform().set_localScale({1, 1, 0});
    EXPECT_TRUE(UiSystem::IsHittable(*go));
    EXPECT_EQ(NameAt(c + Vector2(90, 0)), "Spinner");
    // Half scale halves the area.
    go->transform().set_localScale({0.5f, 0.5f, 1});
    EXPECT_EQ(NameAt(c + Vector2(60, 0)), "(none)");
    EXPECT_EQ(NameAt(c + Vector2(40, 0)), "Spinner");
    // A quarter turn stands the bar upright.
    go->transform().set_localScale({1, 1, 1});
    go->transform().set_localEulerAngles({0, 0, 90});
    EXPECT_EQ(NameAt(c + Vector2(0, 90)), "Spinner");
    EXPECT_EQ(NameAt(c + Vector2(90, 0)), "(none)");
    // Flat along x: nothing can be over it.
    go->transform().set_localEulerAngles({0, 0, 0});
    go->transform().set_localScale({0, 1, 1});
    EXPECT_FALSE(UiSystem::IsHittable(*go));
}

// ---- rect transforms and scaling ----

TEST_F(UiTest, ReferenceResolutionScalesRects) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, 0.0f, 1.0f},
        {2560, 1440, 0.0f, 2.0f},
        {1440, 720, 0.0f, 1.125f},  // follows the width
        {1440, 720, 1.0f, 1.0f},    // follows the height
        {1600, 720, 0.5f, std::sqrt(1.25f)},
        {640, 1440, 0.5f, 1.0f},  // half the width, double the height
    };
    // A badge pinned to the top-right corner and a frame inset 10 units all round.
    GameObject* badge = Box("Badge", canvas, {}, {100, 50});
    RectTransform& br = RectTransform::Of(*badge);
    br.set_anchorMin({1, 1});
    br.set_anchorMax({1, 1});
    br.set_pivot({1, 1});
    br.set_anchoredPosition({-10, -20});
    GameObject* frame = Box("Frame", canvas, {}, {-20, -20});
    RectTransform& fr = RectTransform::Of(*frame);
    fr.set_anchorMin({0, 0});
    fr.set_anchorMax({1, 1});
    fr.set_anchoredPosition({0, 0});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " +
                     std::to_string(c.match));
        canvas->GetComponent<CanvasScaler>()->set_matchWidthOrHeight(c.match);
        Device::SetResolution(c.width, c.height, true);
        Step();
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height), s = c.scale;
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-4f);
        Rect screen = RectTransform::Of(*canvas).WorldRect();
        EXPECT_NEAR(screen.width, w, 1e-2f);
        EXPECT_NEAR(screen.height, h, 1e-2f);
        EXPECT_NEAR(RectTransform::Of(*canvas).rect().width, w / s, 1e-2f);
        Rect b = br.WorldRect();
        EXPECT_NEAR(b.xMax(), w - 10 * s, 1e-2f);
        EXPECT_NEAR(b.yMax(), h - 20 * s, 1e-2f);
        EXPECT_NEAR(b.width, 100 * s, 1e-2f);
        EXPECT_NEAR(b.height, 50 * s, 1e-2f);
        Rect f = fr.WorldRect();
        EXPECT_NEAR(f.xMin(), 10 * s, 1e-2f);
        EXPECT_NEAR(f.yMin(), 10 * s, 1e-2f);
        EXPECT_NEAR(f.xMax(), w - 10 * s, 1e-2f);
        EXPECT_NEAR(f.yMax(), h - 10 * s, 1e-2f);
        // The anchored position is what was set, whatever the screen.
        EXPECT_EQ(br.anchoredPosition(), Vector2(-10, -20));
    }
}

TEST_F(UiTest, TransformMovesAndAnchoredPositionStayTogether) {
    GameObject* panel = Box("Panel", canvas, {0, 0}, {400, 200}, false);
    RectTransform& pr = RectTransform::Of(*panel);
    GameObject* icon = Box("Icon", panel, {0, 0}, {20, 20});
    RectTransform& ir = RectTransform::Of(*icon);
    ir.set_anchorMin({0, 0});
    ir.set_anchorMax({0, 0});
    ir.set_anchoredPosition({30, 40});
    // Anchored at the panel's lower-left corner, which is 200 left and 100 below its centre.
    EXPECT_EQ(Vector2(icon->transform().localPosition()), Vector2(-170, -60));
    EXPECT_EQ(Center(icon), Vector2(640 - 170, 360 - 60));

    // A tween or the game moves the Transform: the anchored position follows.
    icon->transform().set_localPosition({0, 0, 0});
    EXPECT_EQ(ir.anchoredPosition(), Vector2(200, 100));
    // The parent grows: the icon keeps its place relative to its anchor.
    ir.set_anchoredPosition({30, 40});
    pr.set_sizeDelta({600, 300});
    EXPECT_EQ(Vector2(icon->transform().localPosition()), Vector2(-270, -110));
    EXPECT_EQ(ir.anchoredPosition(), Vector2(30, 40));
    // Reparenting with the world pose kept keeps the screen position.
    Vector2 before = Center(icon);
    icon->transform().SetParent(&canvas->transform(), true);
    EXPECT_EQ(Center(icon), before);
    // Anchored to the canvas's lower-left corner, which is the screen's origin.
    EXPECT_EQ(ir.anchoredPosition(), Vector2(370, 250));
}

// The frame's layout walk places only shown rects, and only those whose Transform,
// parent or parent rectangle changed; a hidden subtree is placed as it is shown.
TEST_F(UiTest, LayoutPlacesOnlyShownRectsThatChanged) {
    auto stretch = [](GameObject* go) {
        RectTransform& r = RectTransform::Of(*go);
        r.set_anchorMin({0, 0});
        r.set_anchorMax({1, 1});
        r.set_sizeDelta({0, 0});
        return &r;
    };
    GameObject* frame = Box("Frame", canvas, {0, 0}, {400, 200}, false);
    GameObject* panel = Box("Panel", canvas, {0, 0}, {0, 0}, false);
    RectTransform* pr = stretch(panel);
    GameObject* shown = Box("Shown", panel, {10, 10}, {50, 50});
    Box("Leaf", shown, {0, 0}, {10, 10});
    GameObject* hidden = Box("Hidden", panel, {0, 0}, {0, 0}, false);
    stretch(hidden);
    GameObject* corner = Box("Corner", hidden, {30, 40}, {20, 20});
    RectTransform& cr = RectTransform::Of(*corner);
    cr.set_anchorMin({0, 0});
    cr.set_anchorMax({0, 0});
    cr.set_anchoredPosition({30, 40});
    hidden->SetActive(false);
    UiSystem& ui = UiSystem::Get();
    ui.Refresh();
    // 30, 40 from the lower-left corner of the whole canvas.
    ASSERT_EQ(Vector2(corner->transform().localPosition()), Vector2(-610, -320));

    struct Change {
        const char* what;
        std::function<void()> act;
        int placed;
    };
    const Change changes[] = {
        {"nothing", [] {}, 0},
        {"a tween moves a shown rect, not its child",
         [&] {
             shown->transform().set_localPosition({5, 5, 0});
         },
         1},
        // A size change places the shown children at once, so the frame finds nothing left.
        {"a shown rect grows",
         [&] {
             RectTransform::Of(*shown).set_sizeDelta({80, 80});
         },
         0},
        // The panel and the shown rect in it; the leaf's parent keeps its size.
        {"the stretched panel moves into a smaller parent",
         [&] { panel->transform().SetParent(&frame->transform(), false); }, 2},
        {"the panel narrows",
         [&] {
             pr->set_sizeDelta({-100, 0});
         },
         0},
        {"nothing again", [] {}, 0},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.act();
        ui.Refresh();
        EXPECT_EQ(ui.rectsPlaced(), c.placed);
    }
    // Not laid out while hidden: the corner still sits where the whole canvas put it.
    EXPECT_EQ(Vector2(corner->transform().localPosition()), Vector2(-610, -320));
    // Shown, it is placed at once in the panel as it is now (300 x 200, centred).
    hidden->SetActive(true);
    EXPECT_EQ(Vector2(corner->transform().localPosition()), Vector2(-150 + 30, -100 + 40));
    EXPECT_EQ(cr.anchoredPosition(), Vector2(30, 40));
    EXPECT_EQ(Center(corner), Vector2(640 - 120, 360 - 60));
    ui.Refresh();
    EXPECT_EQ(ui.rectsPlaced(), 0);
}

// ---- graphics ----

TEST_F(UiTest, FilledImageAmountIsClamped) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f},
                          {1.0f, 1.0f},   {0.0f, 0.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    auto* gauge = Box("Player_HP_Img", canvas, {0, 0}, {300, 20})->GetComponent<Image>();
    gauge->set_type(Image::Type::Filled);
    for (const Case& c : cases) {
        gauge->set_fillAmount(c.in);
        EXPECT_EQ(gauge->fillAmount(), c.out) << c.in;
    }
}

TEST_F(UiTest, DisabledTextOnAnActiveObject) {
    PressRecorder* back = Control("Back", canvas, {0, 0}, {300, 100});
    GameObject* label = Box("Player_Magazine_Info_Text", canvas, {0, 0}, {300, 100}, false);
    auto* text = label->AddComponent<Text>();
    text->set_text("30");
    EXPECT_EQ(NameAt(Vector2(640, 360)), "Player_Magazine_Info_Text");

    text->set_enabled(false);
    EXPECT_TRUE(label->activeInHierarchy());
    EXPECT_FALSE(text->isActiveAndEnabled());
    // Still written to and read from while it is not shown.
    text->set_text("0");
    EXPECT_EQ(text->text(), "0");
    // It takes no hits: the press reaches the control behind it.
    Tap(Vector2(640, 360));
    EXPECT_EQ(back->events, (Events{"down", "up", "click"}));
    text->set_enabled(true);
    EXPECT_EQ(NameAt(Vector2(640, 360)), "Player_Magazine_Info_Text");
}

TEST(UiText, StripTagsRemovesOnlyRichTextTags) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"<color=#ff0000>HP</color> 10", "HP 10"},
        {"<b>Boss</b> <i>wave</i> <size=40>3</size>", "Boss wave 3"},
        {"<color=red>x</color><color=#ff000080>y</color>", "xy"},
        {"a < b > c", "a < b > c"},
        {"<3 <unknown>tag</unknown>", "<3 <unknown>tag</unknown>"},
        {"<size=>big</size>", "<size=>big"},
        {"<b x>bold", "<b x>bold"},
        {"open <color=#fff", "open <color=#fff"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Text::StripTags(c.in), c.out) << c.in;

    Runtime rt;
    auto* t = GameObject::Create("T")->AddComponent<Text>();
    t->set_text("<color=#ffff00>Gold</color>");
    EXPECT_EQ(t->text(), "<color=#ffff00>Gold</color>");  // kept as written
    EXPECT_EQ(t->plainText(), "Gold");
    t->set_supportRichText(false);
    EXPECT_EQ(t->plainText(), "<color=#ffff00>Gold</color>");
}

// ---- controls ----

TEST_F(UiTest, InputFieldKeepsToItsLimitAndEndsTheEditOnce) {
    GameObject* go = Box("Nickname_InputField", canvas, {0, 100}, {300, 60});
    auto* field = go->AddComponent<InputField>();
    GameObject* label = Box("Text", go, {0, 0}, {280, 50}, false);
    auto* text = label->AddComponent<Text>();
    field->set_textComponent(text);
    field->set_characterLimit(5);
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    PressRecorder* other = Control("OK_Button", canvas, {0, -100});

    // A press on the field focuses it; typing stops at the limit.
    Tap(Center(go));
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(UiSystem::Get().focusedInputField(), field);
    EXPECT_EQ(field->Type("abcdefg"), 5);
    EXPECT_EQ(field->text(), "abcde");
    EXPECT_EQ(text->text(), "abcde");
    EXPECT_EQ(changes, (std::vector<std::string>{"a", "ab", "abc", "abcd", "abcde"}));
    field->Backspace();
    EXPECT_EQ(field->Type("\nxy"), 1);  // control characters never go in
    EXPECT_EQ(field->text(), "abcdx");
    EXPECT_TRUE(ends.empty());

    // A press elsewhere ends the edit, once; the press still reaches its control.
    Tap(Center(&other->gameObject()));
    EXPECT_EQ(ends, (std::vector<std::string>{"abcdx"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(other->events, (Events{"down", "up", "click"}));
    field->DeactivateInputField();
    EXPECT_EQ(ends.size(), 1u);

    // The limit counts characters, not bytes; set text is cut too.
    field->set_characterLimit(3);
    field->set_text("한글abc");
    EXPECT_EQ(field->text(), "한글a");
    EXPECT_EQ(InputField::CharacterCount(field->text()), 3u);
    field->Backspace();  // not focused: no effect
    EXPECT_EQ(field->text(), "한글a");
    field->ActivateInputField();
    field->Backspace();
    EXPECT_EQ(field->text(), "한글");

    // Not interactable: no focus, no typing.
    field->DeactivateInputField();
    field->set_interactable(false);
    EXPECT_EQ(field->Type("z"), 0);
    Tap(Center(go));
    EXPECT_FALSE(field->isFocused());

    // Disabling a focused field ends its edit.
    field->set_interactable(true);
    ends.clear();
    field->ActivateInputField();
    go->SetActive(false);
    EXPECT_EQ(ends, (std::vector<std::string>{"한글"}));
}

TEST_F(UiTest, SliderNoticeOnlyWhenTheValueChanges) {
    GameObject* go = Box("Sound_Slider", canvas, {0, 0}, {200, 20});
    auto* slider = go->AddComponent<Slider>();
    GameObject* fillArea = Box("Fill Area", go, {0, 0}, {200, 20}, false);
    RectTransform& fa = RectTransform::Of(*fillArea);
    fa.set_anchorMin({0, 0});
    fa.set_anchorMax({1, 1});
    fa.set_sizeDelta({0, 0});
    GameObject* fill = Box("Fill", fillArea, {0, 0}, {0, 0});
    slider->set_fillRect(&RectTransform::Of(*fill));
    std::vector<float> notices;
    slider->onValueChanged.AddListener([&](float v) { notices.push_back(v); });

    slider->set_value(0.5f);
    slider->set_value(0.5f);  // unchanged: no notice
    slider->set_value(2.0f);  // clamped to 1
    slider->set_value(3.0f);  // still 1: no notice
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(notices, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(RectTransform::Of(*fill).anchorMax().x, 0.25f);

    notices.clear();
    slider->set_maxValue(10);
    slider->set_wholeNumbers(true);  // 0.25 rounds to 0
    slider->set_value(3.4f);
    slider->set_value(2.6f);  // rounds to 3 again: no notice
    EXPECT_EQ(notices, (std::vector<float>{0.0f, 3.0f}));
    EXPECT_NEAR(slider->normalizedValue(), 0.3f, 1e-6f);

    // Pressing and dragging along the track sets the value at the finger.
    notices.clear();
    Vector2 left = Center(go) - Vector2(100, 0);
    UiSystem::PressAt(left + Vector2(160, 0));  // 80% along
    UiSystem::DragTo(left + Vector2(40, 0));    // 20%
    UiSystem::ReleaseAt(left + Vector2(40, 0));
    Step(3);
    EXPECT_EQ(notices, (std::vector<float>{8.0f, 2.0f}));
}

// A horizontal list of 10 rows of 200 units in a 200-unit viewport.
class ScrollTest : public UiTest {
  protected:
    ScrollTest() {
        GameObject* view = Box("ScrollList", canvas, {0, 0}, {200, 200});
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->set_vertical(false);
        GameObject* c = Box("Content", view, {0, 0}, {2000, 200}, false);
        content = &RectTransform::Of(*c);
        content->set_anchorMin({0, 0.5f});
        content->set_anchorMax({0, 0.5f});
        content->set_pivot({0, 0.5f});
        content->set_anchoredPosition({0, 0});
        scroll->set_content(content);
        for (int i = 0; i < 10; ++i)
            rows.push_back(Control(std::to_string(i), c, {-900.0f + 200.0f * i, 0}, {200, 200}));
    }
    // Drags by `step` per frame, `frames` times, from the viewport's centre.
    void Drag(Vector2 step, int frames, bool release = true) {
        Vector2 p(640, 360);
        UiSystem::PressAt(p);
        Step();
        for (int i = 0; i < frames; ++i) {
            p += step;
            UiSystem::DragTo(p);
            Step();
        }
        if (release) {
            UiSystem::ReleaseAt(p);
            Step();
        }
    }
    // Frames until the content stops (velocity exactly zero and no movement
    // over a frame), or -1.
    int FramesToRest(int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            Vector2 before = content->anchoredPosition();
            Step();
            Vector2 after = content->anchoredPosition();
            if (scroll->velocity().x == 0 && scroll->velocity().y == 0 && before.x == after.x &&
                before.y == after.y)
                return i + 1;
        }
        return -1;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<PressRecorder*> rows;
};

TEST_F(ScrollTest, DragOnARowMovesTheListAndTheRowLetsGo) {
    PressRecorder* row = rows[0];
    Vector2 p(640, 360);
    UiSystem::PressAt(p);
    UiSystem::DragTo(p + Vector2(-5, 0));   // under the threshold
    UiSystem::DragTo(p + Vector2(-15, 0));  // the drag begins here
    Step(3);
    // The list took the drag, so the row lets go as it begins, marked dragged.
    EXPECT_EQ(row->events, (Events{"down", "up(dragged)"}));
    EXPECT_TRUE(scroll->dragging());
    UiSystem::DragTo(p + Vector2(-45, 0));
    Step();
    // The content follows the finger from where the drag began.
    EXPECT_NEAR(content->anchoredPosition().x, -30.0f, 1e-3f);
    UiSystem::ReleaseAt(p + Vector2(-45, 0));
    Step();
    EXPECT_EQ(row->events, (Events{"down", "up(dragged)"}));  // no second up, no click
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollTest, InertiaComesToRestAndNormalisedPositionFollows) {
    Drag({-20, 0}, 8);
    EXPECT_LT(scroll->velocity().x, -100.0f);
    float released = content->anchoredPosition().x;
    int frames = FramesToRest();
    ASSERT_GT(frames, 0);
    float rest = content->anchoredPosition().x;
    EXPECT_LT(rest, released);  // it coasted on
    Step(10);
    EXPECT_EQ(content->anchoredPosition().x, rest);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), -rest / 1800.0f, 1e-5f);

    // Setting the normalised position moves the content and stops it.
    scroll->set_velocity({-500, 0});
    scroll->set_horizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, -1800.0f, 1e-3f);
    EXPECT_EQ(scroll->velocity().x, 0.0f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-5f);
    scroll->set_horizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().x, -900.0f, 1e-3f);
    // The last row is now clipped out of the viewport; the middle ones show.
    EXPECT_FALSE(UiSystem::IsHittable(rows[9]->gameObject()));
    EXPECT_EQ(NameAt(Vector2(640, 360)), "5");
}

TEST_F(ScrollTest, PulledPastItsEdgeTheContentSpringsBack) {
    Drag({20, 0}, 6, false);
    float pulled = content->anchoredPosition().x;
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 100.0f);  // it follows less than the finger past the edge
    UiSystem::ReleaseAt(Vector2(640 + 120, 360));
    Step();
    ASSERT_GT(FramesToRest(), 0);
    EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-5f);
    // A tap stops a coasting list.
    scroll->set_velocity({-1000, 0});
    Step();
    UiSystem::PressAt(Vector2(640, 360));
    Step();
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

// ---- layout ----

TEST_F(UiTest, HorizontalLayoutPlacesChildrenInARow) {
    struct Case {
        TextAnchor alignment;
        bool forceExpand;
        float xMin[3];
        float yCenter[3];
    };
    // Group 500x100 centred: left edge 390, top edge 410; padding 10/20/5/5, spacing 15.
    const Case cases[] = {
        {TextAnchor::UpperLeft, false, {400, 465, 540}, {395, 390, 385}},
        {TextAnchor::MiddleCenter, false, {530, 595, 670}, {360, 360, 360}},
        {TextAnchor::LowerRight, false, {660, 725, 800}, {325, 330, 335}},
        // 260 spare units shared as three equal rooms of 86.67 more.
        {TextAnchor::UpperLeft, true, {400, 551.667f, 713.333f}, {395, 390, 385}},
    };
    GameObject* row = Box("Row", canvas, {0, 0}, {500, 100}, false);
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->set_padding({10, 20, 5, 5});
    group->set_spacing(15);
    group->set_childForceExpandHeight(false);
    std::vector<GameObject*> kids = {Box("a", row, {}, {50, 20}), Box("b", row, {}, {60, 30}),
                                     Box("c", row, {}, {70, 40})};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->set_childAlignment(c.alignment);
        group->set_childForceExpandWidth(c.forceExpand);
        Step();
        for (int i = 0; i < 3; ++i) {
            Rect r = RectTransform::Of(*kids[i]).WorldRect();
            EXPECT_NEAR(r.xMin(), c.xMin[i], 1e-2f) << i;
            EXPECT_NEAR(r.center().y, c.yCenter[i], 1e-2f) << i;
        }
    }
    EXPECT_NEAR(group->preferredSize(0), 10 + 50 + 15 + 60 + 15 + 70 + 20, 1e-4f);
    EXPECT_NEAR(group->preferredSize(1), 5 + 40 + 5, 1e-4f);
}

TEST_F(UiTest, VerticalLayoutStacksAndFollowsItsChildren) {
    GameObject* column = Box("List", canvas, {0, 0}, {200, 400}, false);
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->set_spacing(10);
    group->set_childForceExpandHeight(false);
    group->set_childForceExpandWidth(false);
    group->set_childAlignment(TextAnchor::UpperCenter);
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Box(std::to_string(i), column, {}, {100, 50}));
    Step();
    auto top = [&](GameObject* go) { return RectTransform::Of(*go).WorldRect().yMax(); };
    EXPECT_NEAR(top(kids[0]), 560, 1e-3f);
    EXPECT_NEAR(top(kids[2]), 560 - 120, 1e-3f);
    EXPECT_NEAR(RectTransform::Of(*kids[1]).WorldRect().center().x, 640, 1e-3f);

    // Hiding a child closes the gap; a new child joins at the end; both by the frame's end.
    kids[0]->SetActive(false);
    GameObject* extra = Box("extra", column, {300, 300}, {100, 50});
    Step();
    EXPECT_NEAR(top(kids[1]), 560, 1e-3f);
    EXPECT_NEAR(top(extra), 560 - 120, 1e-3f);
    // A child moved by hand keeps its place until the layout has reason to change.
    RectTransform::Of(*kids[2]).set_anchoredPosition({0, 0});
    Step();
    EXPECT_NE(top(kids[2]), 560 - 60);
    RectTransform::Of(*kids[1]).set_sizeDelta({100, 70});
    Step();
    EXPECT_NEAR(top(kids[2]), 560 - 80, 1e-3f);
}

TEST_F(UiTest, GridLayoutFillsRowsAndSizesItsContent) {
    GameObject* grid = Box("Content", canvas, {0, 0}, {400, 300}, false);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->set_cellSize({100, 50});
    layout->set_spacing({10, 5});
    layout->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->set_constraintCount(3);
    auto* fitter = grid->AddComponent<ContentSizeFitter>();
    fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Box(std::to_string(i), grid, {}, {10, 10}));
    Step();
    // Three columns of 110, three rows of 55, less the trailing spacing.
    RectTransform& gr = RectTransform::Of(*grid);
    EXPECT_EQ(gr.sizeDelta(), Vector2(320, 160));
    Rect area = gr.WorldRect();
    for (int i = 0; i < 7; ++i) {
        Rect r = RectTransform::Of(*cells[i]).WorldRect();
        EXPECT_NEAR(r.xMin(), area.xMin() + 110.0f * (i % 3), 1e-3f) << i;
        EXPECT_NEAR(r.yMax(), area.yMax() - 55.0f * (i / 3), 1e-3f) << i;
        EXPECT_EQ(r.size(), Vector2(100, 50)) << i;
    }
    // Two more cells start a fourth row and the content grows with them.
    cells.push_back(Box("7", grid, {}, {10, 10}));
    cells.push_back(Box("8", grid, {}, {10, 10}));
    cells.push_back(Box("9", grid, {}, {10, 10}));
    Step();
    EXPECT_EQ(gr.sizeDelta(), Vector2(320, 215));
    area = gr.WorldRect();
    Rect last = RectTransform::Of(*cells[9]).WorldRect();
    EXPECT_NEAR(last.xMin(), area.xMin(), 1e-3f);
    EXPECT_NEAR(last.yMax(), area.yMax() - 165.0f, 1e-3f);
}

// ---- resources and templates ----

class UiResourceTest : public ::testing::Test {
  protected:
    test_support::QuietLog quiet_;
    UiResourceTest() : roots_({std::string(GRIMHOLD_TEST_FIXTURES) + "/ui"}) {
        SpriteSheet::ClearCache();
        Templates::ClearCache();
    }
    ~UiResourceTest() override { SpriteSheet::ClearCache(); }
    TextAssetRootsScope roots_;
    Runtime rt;
};

TEST_F(UiResourceTest, SpriteSheetMapsNamesToRectangles) {
    LogCapture log;
    auto sheet = SpriteSheet::Load("Sheets/Test_UI");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->image(), "Test_UI.png");
    ASSERT_EQ(sheet->sprites().size(), 2u);
    const Sprite* coin = sheet->Find("icon_coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->rect, Rect(100, 0, 40, 36));  // the later entry replaced the first
    EXPECT_EQ(coin->sheet, "Sheets/Test_UI");
    EXPECT_EQ(sheet->Find("missing"), nullptr);
    // The nameless, negative and short entries are reported and skipped.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("negative"));
    EXPECT_EQ(SpriteSheet::Load("Sheets/Test_UI"), sheet);  // cached

    EXPECT_EQ(SpriteSheet::Load("Sheets/Missing"), nullptr);
    EXPECT_EQ(SpriteSheet::Load("Sheets/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("sprite sheet not found: Sheets/Missing"));
    EXPECT_TRUE(log.Contains("malformed"));

    auto* image = GameObject::Create("Icon")->AddComponent<Image>();
    EXPECT_TRUE(image->SetSprite("Sheets/Test_UI", "stagerank_d"));
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform().sizeDelta(), Vector2(64, 48));
    EXPECT_FALSE(image->SetSprite("Sheets/Test_UI", "stagerank_z"));
    EXPECT_EQ(image->sprite().name, "stagerank_d");
}

TEST_F(UiResourceTest, TemplatesBuildInterfaceTrees) {
    const nlohmann::json node = nlohmann::json::parse(R"({
      "name": "Option_UI_Panel",
      "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [640, 360], "matchWidthOrHeight": 1}
      ],
      "children": [
        {"name": "Back_Button", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
           "sizeDelta": [80, 40], "anchoredPosition": [10, -10]},
          {"type": "Image", "sprite": {"sheet": "Sheets/Test_UI", "name": "icon_coin"}, "color": [1, 0, 0],
           "imageType": "Filled", "fillAmount": 3},
          {"type": "Button", "interactable": false}
        ], "children": [
          {"name": "Text", "components": [
            {"type": "RectTransform", "sizeDelta": [60, 20]},
            {"type": "Text", "text": "<b>Back</b>", "fontSize": 28, "alignment": "MiddleCenter",
             "color": [1, 1, 1, 1], "raycastTarget": false}
          ]}
        ]},
        {"name": "Sound_Slider", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 20]},
          {"type": "Slider", "value": 7, "maxValue": 10, "wholeNumbers": true, "fillRect": {"ref": "Sound_Slider/Fill"}}
        ], "children": [
          {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": "bar"}]}
        ]},
        {"name": "List", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 100]},
          {"type": "RectMask2D"},
          {"type": "ScrollRect", "content": {"ref": "List/Content"}, "vertical": false, "movementType": 2,
           "decelerationRate": 0.5},
          {"type": "Image"}
        ], "children": [
          {"name": "Content", "components": [
            {"type": "RectTransform"},
            {"type": "GridLayoutGroup", "cellSize": [50, 50], "spacing": [5, 0], "padding": [1, 2, 3, 4],
             "constraint": "FixedRowCount", "constraintCount": 1, "childAlignment": "MiddleLeft"},
            {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}
          ]}
        ]},
        {"name": "Nickname", "components": [
          {"type": "RectTransform"},
          {"type": "InputField", "characterLimit": 4, "text": "Grim", "textComponent": {"ref": "Nickname/Text"}}
        ], "children": [
          {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}
        ]},
        {"name": "Bad", "components": [
          {"type": "Image", "sprite": {"sheet": "Sheets/Test_UI", "name": "nope"}, "imageType": "Stretched"}
        ]},
        {"name": "EventSystem", "components": [{"type": "EventSystem", "pixelDragThreshold": 25}]}
      ]
    })");
    int errors = 0;
    LogCapture log;
    GameObject* root = Templates::Build(node, "test", nullptr, &errors);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(log.Contains("has no sprite \"nope\""));
    EXPECT_TRUE(log.Contains("unknown value \"Stretched\""));

    Transform& t = root->transform();
    // Scale follows the height: 720 / 360 = 2.
    EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->scaleFactor(), 2.0f);
    GameObject& back = t.Find("Back_Button")->gameObject();
    Rect br = RectTransform::Of(back).WorldRect();
    EXPECT_NEAR(br.xMin(), 20, 1e-3f);
    EXPECT_NEAR(br.yMax(), 700, 1e-3f);
    EXPECT_NEAR(br.width, 160, 1e-3f);
    auto* image = back.GetComponent<Image>();
    EXPECT_EQ(image->sprite().rect, Rect(100, 0, 40, 36));
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FALSE(back.GetComponent<Button>()->interactable());
    auto* label = t.Find("Back_Button/Text")->gameObject().GetComponent<Text>();
    EXPECT_EQ(label->plainText(), "Back");
    EXPECT_EQ(label->fontSize(), 28);
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget());
    EXPECT_TRUE(UiSystem::IsHittable(back));

    // The value was written before the range: it is fitted to the final one.
    auto* slider = t.Find("Sound_Slider")->gameObject().GetComponent<Slider>();
    EXPECT_EQ(slider->value(), 7.0f);
    ASSERT_TRUE(slider->fillRect());
    EXPECT_EQ(slider->fillRect()->anchorMax().x, 0.7f);
    EXPECT_EQ(t.Find("Sound_Slider/Fill")->gameObject().GetComponent<Image>()->sprite().name, "bar");

    auto* scroll = t.Find("List")->gameObject().GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content().Get(), t.Find("List/Content")->gameObject().GetComponent<RectTransform>());
    EXPECT_FALSE(scroll->vertical());
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->decelerationRate(), 0.5f);
    auto* grid = t.Find("List/Content")->gameObject().GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->padding(), (RectOffset{1, 2, 3, 4}));
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedRowCount);
    EXPECT_EQ(grid->childAlignment(), TextAnchor::MiddleLeft);

    auto* field = t.Find("Nickname")->gameObject().GetComponent<InputField>();
    EXPECT_EQ(field->characterLimit(), 4);
    EXPECT_EQ(t.Find("Nickname/Text")->gameObject().GetComponent<Text>()->text(), "Grim");
    EXPECT_EQ(UiSystem::Get().dragThreshold(), 25);
}

}  // namespace
