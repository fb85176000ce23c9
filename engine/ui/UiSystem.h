#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/object/FrameSystem.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class ContentSizeFitter;
class EventSystem;
class GameObject;
class InputField;
class LayoutGroup;

// The interface service: turns touches and the mouse into pointer events on
// the canvases, keeps canvases fitted to the screen and layouts current.
//
// Hit testing: every enabled root canvas, earlier ones first, each depth-first
// in sibling order (the drawing order); of the graphics under the point that
// take hits (active object, enabled graphic, raycastTarget, inside every
// enclosing RectMask2D) the last one drawn is the front-most and wins.
//
// A press goes to the nearest object from the hit graphic up through its
// parents with a pointer-down handler (else a click handler); that object gets
// the up. Drag events go to the nearest object from the hit graphic up with a
// drag handler, so a drag on a row bubbles to its scroll view. A pointer drags
// once it moves pixelDragThreshold (EventSystem, default 10) from its press;
// a release after that sends no click. When the drag goes to another object
// than the press, the pressed object gets its up as the drag begins (the
// control lets go while the list scrolls). Events reach every enabled
// component of the target object that handles them.
class UiSystem : public FrameSystem {
  public:
    // The current runtime's service (made on first use).
    static UiSystem& Get();

    // Right after the input system (-1000), before component updates.
    int Order() const override { return -900; }
    void BeginFrame(float dt) override;
    void EndFrame(float dt) override;
    void SceneUnloading() override;

    // Scripted touches through the input system, taking effect at the next
    // frame. Several for the same finger before a frame are spread over the
    // following frames in order, so press, drag and release may be queued at once.
    static void PressAt(Vector2 screen, int fingerId = 0);
    static void DragTo(Vector2 screen, int fingerId = 0);
    static void ReleaseAt(Vector2 screen, int fingerId = 0);
    // Screen-pixel centre of the object's rectangle (its position without one).
    static Vector2 ScreenCenterOf(GameObject& go);
    // The object is active and a press at its centre would go to it (to the
    // front-most graphic's object when nothing there handles presses).
    static bool IsHittable(GameObject& go);

    // The object of the front-most graphic under a screen point, or nullptr.
    GameObject* Raycast(Vector2 screen);
    // The object a press at this point would go to (see IsHittable), or nullptr.
    GameObject* PressTargetAt(Vector2 screen);

    int dragThreshold() const;
    // Brings every canvas up to date now: fitted to the screen, layouts rebuilt,
    // rect transforms synced. The frame does this before pointer events and at
    // its end; the queries above do it on their own.
    void Refresh();
    // Content size fitters (deepest first), then layout groups (outermost first).
    void RebuildLayouts();
    // Rect transforms the last Refresh had to place: shown ones whose Transform,
    // parent or parent rectangle changed since they were last placed.
    int rectsPlaced() const { return rectsPlaced_; }

    // The input field being typed into, or nullptr.
    InputField* focusedInputField() const;
    // A pointer that is down, or nullptr.
    const PointerEventData* FindPointer(int pointerId) const;
    // Scripted touches still waiting for a frame.
    bool HasQueuedTouches() const { return !backlog_.empty(); }

    // Registration by the components themselves.
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    void RegisterLayout(LayoutGroup* group);
    void UnregisterLayout(LayoutGroup* group);
    void RegisterFitter(ContentSizeFitter* fitter);
    void UnregisterFitter(ContentSizeFitter* fitter);
    void SetEventSystem(EventSystem* system);
    void ClearEventSystem(EventSystem* system);
    // Typing goes to one field at a time; focusing one ends the edit of the other.
    void SetFocus(InputField* field);
    void ClearFocus(InputField* field);

  private:
    using PointerPtr = std::shared_ptr<PointerEventData>;

    std::vector<Canvas*> RootCanvases();
    void QueueScripted(const Touch& touch);
    void FlushScripted();
    void ProcessTouches();
    void ProcessMouse();
    void Press(int pointerId, Vector2 position);
    void Move(const PointerPtr& data, Vector2 position);
    void Release(const PointerPtr& data, Vector2 position, bool allowClick);
    void Forget(const PointerPtr& data);
    PointerPtr Pointer(int pointerId) const;

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<LayoutGroup>> layouts_;
    std::vector<Ref<ContentSizeFitter>> fitters_;
    Ref<EventSystem> eventSystem_;
    Ref<InputField> focused_;
    std::map<int, PointerPtr> pointers_;
    std::vector<Touch> backlog_;
    std::set<int> fingersQueued_;
    bool rebuilding_ = false;
    int rectsPlaced_ = 0;
};

}  // namespace engine
