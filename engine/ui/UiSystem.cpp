/*
 * Runs the interface once per frame: BeginFrame passes on waiting scripted touches, refreshes
 * canvases and layouts, then turns touches and the mouse into Press, Move and Release; EndFrame
 * refreshes again. Each pointer that is down has one shared PointerEventData in pointers_, put
 * there by Press and dropped by Release through Forget. Registered components and event targets
 * are held as Ref, so one destroyed by a handler is found empty at the next lookup. Hit testing
 * reads the rectangles, so Refresh has to come before the pointer passes.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Registering the same component twice leaves one entry, so it is not fitted or laid out twice in
// a pass.
template <typename T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    Ref<T> ref(item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

// Drops the given item and, in the same sweep, each handle whose object is gone. With a null item
// only the dead handles go, which is how the lists are swept before use.
template <typename T>
void RemoveDeadOr(std::vector<Ref<T>>& list, T* item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.Get() == item; }),
        list.end());
}

// Sibling indices from the top of the hierarchy: the drawing order of objects.
std::vector<int> HierarchyPath(const Transform& t) {
    // The walk goes from leaf to root, hence the reverse. Compared element by element, {0, 2}
    // sorts before its child {0, 2, 1} and before its sibling {0, 3}.
    std::vector<int> path;
    for (const Transform* p = &t; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// An object counts as its own ancestor. A null go answers false, so a press on empty space counts
// as outside the field being typed into.
bool IsSelfOrAncestor(const GameObject& ancestor, const GameObject* go) {
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// Places the shown rects whose Transform, parent or parent rectangle changed
// since they were last placed; answers how many it placed. Hidden subtrees are
// left out: their rect transforms place themselves as they are shown, and
// every query syncs its own ancestry.
int SyncTree(Transform& t, const Rect& parentRect) {
    GameObject& go = t.gameObject();
    // activeSelf is enough: the walk starts at an active root canvas and stops at the first
    // inactive object, so the parents have been checked already.
    if (!go.activeSelf()) return 0;
    int placed = 0;
    Rect mine{};  // under a plain Transform the rectangle hangs from its origin
    if (auto* rt = go.GetComponent<RectTransform>()) {
        if (rt->SyncIn(parentRect) != RectTransform::Placement::Unchanged) ++placed;
        mine = rt->RectIn(parentRect);
    }
    // The children hang from the rectangle just worked out, so a parent has to be synced before
    // them.
    for (int i = 0; i < t.childCount(); ++i) placed += SyncTree(t.GetChild(i), mine);
    return placed;
}

// Depth-first in drawing order; `hit` ends as the last graphic drawn under the point.
void HitTest(Transform& t, Vector2 point, std::vector<const RectTransform*>& masks, GameObject*& hit) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.destroyPending()) return;
    // A disabled canvas inside another hides its part of the tree.
    if (auto* canvas = go.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
    bool masked = false;
    if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
        // Pushed before the object's own graphics are tested, so the mask clips those as well as
        // its descendants. The pop after the children keeps it from clipping siblings.
        masks.push_back(&RectTransform::Of(go));
        masked = true;
    }
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled() || !g->raycastTarget() || !g->Raycast(point)) continue;
        bool clipped = std::any_of(masks.begin(), masks.end(),
                                   [&](const RectTransform* m) { return !m->ContainsScreenPoint(point); });
        if (!clipped) hit = &go;
    }
    for (int i = 0; i < t.childCount(); ++i) HitTest(t.GetChild(i), point, masks, hit);
    if (masked) masks.pop_back();
}

}  // namespace

UiSystem& UiSystem::Get() {
    return Runtime::Current().Service<UiSystem>();
}

// ---- registration ----

void UiSystem::RegisterCanvas(Canvas* canvas) {
    AddOnce(canvases_, canvas);
}
void UiSystem::UnregisterCanvas(Canvas* canvas) {
    RemoveDeadOr(canvases_, canvas);
}
void UiSystem::RegisterLayout(LayoutGroup* group) {
    AddOnce(layouts_, group);
}
void UiSystem::UnregisterLayout(LayoutGroup* group) {
    RemoveDeadOr(layouts_, group);
}
void UiSystem::RegisterFitter(ContentSizeFitter* fitter) {
    AddOnce(fitters_, fitter);
}
void UiSystem::UnregisterFitter(ContentSizeFitter* fitter) {
    RemoveDeadOr(fitters_, fitter);
}
void UiSystem::SetEventSystem(EventSystem* system) {
    eventSystem_ = Ref<EventSystem>(system);
}
void UiSystem::ClearEventSystem(EventSystem* system) {
    // Only the current event system can clear itself; a late call from an earlier one leaves its
    // successor in place.
    if (eventSystem_.Get() == system) eventSystem_.Reset();
}

void UiSystem::SetFocus(InputField* field) {
    InputField* previous = focused_.Get();
    // The new field is stored before the old one is ended, so a ClearFocus for the old field made
    // meanwhile no longer matches and the new focus survives.
    focused_ = Ref<InputField>(field);
    if (previous && previous != field) previous->DeactivateInputField();
}

void UiSystem::ClearFocus(InputField* field) {
    if (focused_.Get() == field) focused_.Reset();
}

InputField* UiSystem::focusedInputField() const {
    return focused_.Get();
}

int UiSystem::dragThreshold() const {
    EventSystem* es = eventSystem_.Get();
    // Without an event system, or with a disabled one, the default threshold applies.
    return es && es->isActiveAndEnabled() ? es->pixelDragThreshold() : EventSystem::kDefaultDragThreshold;
}

// ---- canvases and layout ----

std::vector<Canvas*> UiSystem::RootCanvases() {
    // Dead handles go first, because the loop below uses each canvas without a null check.
    RemoveDeadOr<Canvas>(canvases_, nullptr);
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c->isActiveAndEnabled() && !c->gameObject().destroyPending() && c->isRootCanvas())
            keyed.emplace_back(HierarchyPath(c->transform()), c);
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    for (auto& [key, c] : keyed) out.push_back(c);
    return out;
}

void UiSystem::RebuildLayouts() {
    // A call that comes back here from Fit or Rebuild does nothing; the outer pass carries on.
    if (rebuilding_) return;
    rebuilding_ = true;
    RemoveDeadOr<ContentSizeFitter>(fitters_, nullptr);
    RemoveDeadOr<LayoutGroup>(layouts_, nullptr);
    // Sizes bottom-up (a content's size needs its rows' sizes), then placement top-down.
    std::vector<std::pair<int, ContentSizeFitter*>> fitters;
    // The loop runs over a separate list, so a fitter registering during Fit changes fitters_ but
    // not the list being walked.
    for (const auto& ref : fitters_)
        if (ref->isActiveAndEnabled()) fitters.emplace_back(Depth(ref->transform()), ref.Get());
    // Depths 2, 4 and 3 are fitted as 4, 3, 2. The stable sort keeps registration order among
    // equal depths.
    std::stable_sort(fitters.begin(), fitters.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, f] : fitters) f->Fit();
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (const auto& ref : layouts_)
        if (ref->isActiveAndEnabled()) groups.emplace_back(Depth(ref->transform()), ref.Get());
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, g] : groups) g->Rebuild();
    rebuilding_ = false;
}

void UiSystem::Refresh() {
    std::vector<Canvas*> canvases = RootCanvases();
    // The order matters: canvases take the screen size, layouts work within it, and only then are
    // the rectangles synced. Syncing earlier would leave them one refresh behind the layouts.
    for (Canvas* c : canvases) c->ApplyScreen();
    RebuildLayouts();
    rectsPlaced_ = 0;
    for (Canvas* c : canvases)
        rectsPlaced_ += SyncTree(c->transform(), RectTransform::Of(c->gameObject()).ParentRect());
}

void UiSystem::BeginFrame(float) {
    FlushScripted();
    Refresh();
    ProcessTouches();
    ProcessMouse();
}

void UiSystem::EndFrame(float) {
    // Picks up what handlers and component updates changed since BeginFrame.
    Refresh();
}

void UiSystem::SceneUnloading() {
    // Pointers go without an up or end-drag event. A Release still running holds its own
    // reference, and its Forget then finds nothing to erase.
    pointers_.clear();
    focused_.Reset();
}

// ---- hit testing ----

GameObject* UiSystem::Raycast(Vector2 screen) {
    // Carried from canvas to canvas: a hit in a later canvas replaces an earlier one, and a canvas
    // without a hit leaves it standing.
    GameObject* hit = nullptr;
    std::vector<const RectTransform*> masks;
    for (Canvas* c : RootCanvases()) HitTest(c->transform(), screen, masks, hit);
    return hit;
}

GameObject* UiSystem::PressTargetAt(Vector2 screen) {
    GameObject* hit = Raycast(screen);
    if (!hit) return nullptr;
    // The same choice as in Press, down handler before click handler. Keep the two in step, or
    // IsHittable answers for a different object than the press reaches.
    if (GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit)) return down;
    if (GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit)) return click;
    return hit;
}

Vector2 UiSystem::ScreenCenterOf(GameObject& go) {
    // Refreshed first, so an object moved or shown since the last refresh is measured at its
    // current place.
    Get().Refresh();
    if (auto* rt = go.GetComponent<RectTransform>()) return rt->WorldCenter();
    Vector3 p = go.transform().position();
    return Vector2(p.x, p.y);
}

bool UiSystem::IsHittable(GameObject& go) {
    if (!go.activeInHierarchy() || go.destroyPending()) return false;
    // This also refreshes, so the raycast that follows sees the same rectangles. A child with its
    // own press handler over the centre makes the answer false.
    Vector2 center = ScreenCenterOf(go);
    return Get().PressTargetAt(center) == &go;
}

// ---- scripted touches ----

void UiSystem::QueueScripted(const Touch& touch) {
    // One touch per finger goes in per frame. Press, drag and release queued together for finger 0
    // send Began now, Moved at the next flush and Ended at the one after.
    if (fingersQueued_.count(touch.fingerId)) {
        backlog_.push_back(touch);
        return;
    }
    Input::System().QueueTouch(touch);
    fingersQueued_.insert(touch.fingerId);
}

// The input system took this frame's touches before this runs; the next touch
// of each finger waiting in the backlog goes in for the next frame.
void UiSystem::FlushScripted() {
    fingersQueued_.clear();
    std::vector<Touch> waiting;
    // Swapped out because QueueScripted puts blocked touches back into backlog_. From a waiting
    // Moved and Ended of one finger, Moved goes in and Ended waits again, so order is kept.
    waiting.swap(backlog_);
    for (const Touch& t : waiting) QueueScripted(t);
}

void UiSystem::PressAt(Vector2 screen, int fingerId) {
    Get().QueueScripted(Touch{fingerId, TouchPhase::Began, screen, {}});
}

void UiSystem::DragTo(Vector2 screen, int fingerId) {
    Get().QueueScripted(Touch{fingerId, TouchPhase::Moved, screen, {}});
}

void UiSystem::ReleaseAt(Vector2 screen, int fingerId) {
    Get().QueueScripted(Touch{fingerId, TouchPhase::Ended, screen, {}});
}

// ---- pointers ----

UiSystem::PointerPtr UiSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : it->second;
}

const PointerEventData* UiSystem::FindPointer(int pointerId) const {
    // The result is not owned by the caller; it is good only while the pointer is down.
    return Pointer(pointerId).get();
}

void UiSystem::Forget(const PointerPtr& data) {
    auto it = pointers_.find(data->pointerId);
    // Compares the data and not just the id, so an entry a newer press has put under the same id
    // survives.
    if (it != pointers_.end() && it->second == data) pointers_.erase(it);
}

void UiSystem::ProcessTouches() {
    // Copied: a handler may queue more input, which must not disturb this pass.
    std::vector<Touch> touches = Input::System().touches();
    // Fingers reported this frame; a touch pointer not in here is let go at the end of the pass.
    std::set<int> present;
    for (const Touch& t : touches) {
        if (t.mouse) continue;  // the mouse is handled as the mouse
        present.insert(t.fingerId);
        PointerPtr data = Pointer(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                // A press without the release of the previous one: let that one go first.
                if (data) Release(data, data->position, false);
                Press(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A press and a move in one frame arrive as the move alone.
                if (!data)
                    Press(t.fingerId, t.position);
                else
                    Move(data, t.position);
                break;
            case TouchPhase::Ended:
                // A tap within one frame arrives as the release alone.
                if (!data) {
                    Press(t.fingerId, t.position);
                    // Looked up again because Press returns nothing, and a handler that unloads
                    // the scene can have emptied pointers_, leaving this null.
                    data = Pointer(t.fingerId);
                }
                if (data) {
                    // The last stretch may itself pass the drag threshold, which takes the click
                    // away before Release checks for it.
                    Move(data, t.position);
                    Release(data, t.position, true);
                }
                break;
            case TouchPhase::Canceled:
                // A cancelled touch lets go without a click, and one that was never pressed is
                // ignored.
                if (data) {
                    Move(data, t.position);
                    Release(data, t.position, false);
                }
                break;
        }
    }
    // A finger that vanished without an end is let go where it was last seen.
    std::vector<PointerPtr> lost;
    // Collected first, because Release erases from pointers_ and would break this loop. The mouse
    // is exempt, as its touches never enter present.
    for (auto& [id, data] : pointers_)
        if (id != PointerEventData::kMousePointerId && !present.count(id)) lost.push_back(data);
    for (const PointerPtr& data : lost) Release(data, data->position, false);
}

void UiSystem::ProcessMouse() {
    InputSystem& in = Input::System();
    const int id = PointerEventData::kMousePointerId;
    Vector2 pos = in.mousePosition();
    if (in.GetMouseButtonDown(0)) {
        // A press still held from before is ended without a click, so its target gets its up
        // before the new press starts.
        if (PointerPtr stale = Pointer(id)) Release(stale, stale->position, false);
        Press(id, pos);
    } else if (PointerPtr data = Pointer(id); data && in.GetMouseButton(0)) {
        Move(data, pos);
    }
    // Not an else: when down and up fall in one frame both parts run, and a quick click is
    // delivered whole.
    if (in.GetMouseButtonUp(0))
        if (PointerPtr data = Pointer(id)) {
            Move(data, pos);
            Release(data, pos, true);
        }
}

// Targets are held as handles and looked up again before each delivery: a
// handler may deactivate or destroy objects, or change the scene outright.
void UiSystem::Press(int pointerId, Vector2 position) {
    auto data = std::make_shared<PointerEventData>();
    data->pointerId = pointerId;
    data->position = data->pressPosition = position;
    data->eligibleForClick = true;
    // Stored before any handler runs, so FindPointer already knows this pointer inside
    // OnPointerDown.
    pointers_[pointerId] = data;

    GameObject* hit = Raycast(position);
    GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    // Kept apart from pointerPress, which may hold a mere click handler; such an object gets no
    // OnPointerDown.
    Ref<GameObject> downRef(down);
    data->currentRaycast = Ref<GameObject>(hit);
    data->rawPointerPress = Ref<GameObject>(hit);
    data->pointerPress =
        Ref<GameObject>(down ? down : ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit));
    // May differ from pointerPress: for a button in a scrolling list, the button is pressed and
    // the list is dragged.
    data->pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(hit));
    // Typing stops when the press lands outside the field being typed into.
    if (InputField* field = focused_.Get(); field && !IsSelfOrAncestor(field->gameObject(), hit))
        field->DeactivateInputField();

    if (GameObject* target = downRef.Get())
        ExecuteEvents::Execute(target, *data, &IPointerDownHandler::OnPointerDown);
    // Sent before any movement, so the handler can still clear useDragThreshold and have the first
    // movement start the drag.
    if (GameObject* drag = data->pointerDrag.Get())
        ExecuteEvents::Execute(drag, *data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void UiSystem::Move(const PointerPtr& data, Vector2 position) {
    data->delta = position - data->position;
    data->position = position;
    // A pointer at rest sends no OnDrag, even in the middle of a drag.
    if (data->delta.x == 0 && data->delta.y == 0) return;
    data->currentRaycast = Ref<GameObject>(Raycast(position));
    if (!data->dragging) {
        float threshold = static_cast<float>(dragThreshold());
        float moved = (position - data->pressPosition).sqrMagnitude();
        // Squared lengths save the root. With a threshold of 10, a move of (6, 8) gives 36 + 64 =
        // 100 and starts the drag; (6, 7) gives 85 and does not.
        if (!data->useDragThreshold || moved >= threshold * threshold) {
            // Set even when nothing handles the drag, so a pointer that slid this far no longer
            // clicks.
            data->dragging = true;
            data->eligibleForClick = false;
            if (GameObject* drag = data->pointerDrag.Get())
                ExecuteEvents::Execute(drag, *data, &IBeginDragHandler::OnBeginDrag);
            // The drag goes elsewhere (a list under a button): the button lets go now.
            if (data->pointerDrag.IsSet() && data->pointerPress.IsSet() &&
                !(data->pointerPress == data->pointerDrag)) {
                Ref<GameObject> press = data->pointerPress;
                // Emptied before the up is sent, so Release finds no pressed object and sends no
                // second up.
                data->pointerPress.Reset();
                if (GameObject* target = press.Get())
                    ExecuteEvents::Execute(target, *data, &IPointerUpHandler::OnPointerUp);
            }
        }
    }
    // Checked apart from the start above, so the move that begins a drag also delivers its first
    // OnDrag.
    if (data->dragging)
        if (GameObject* drag = data->pointerDrag.Get())
            ExecuteEvents::Execute(drag, *data, &IDragHandler::OnDrag);
}

void UiSystem::Release(const PointerPtr& data, Vector2 position, bool allowClick) {
    data->position = position;
    GameObject* hit = Raycast(position);
    data->currentRaycast = Ref<GameObject>(hit);
    Ref<GameObject> press = data->pointerPress;
    // Found before OnPointerUp runs, so whatever that handler hides or moves does not change who
    // gets the click.
    Ref<GameObject> clickHandler(ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit));
    if (GameObject* target = press.Get())
        ExecuteEvents::Execute(target, *data, &IPointerUpHandler::OnPointerUp);
    // The release must land on the same click handler as the press; sliding off a button gives it
    // an up but no click. IsSet keeps two empty handles from counting as a match.
    if (allowClick && data->eligibleForClick && press.IsSet() && press == clickHandler)
        if (GameObject* target = press.Get())
            ExecuteEvents::Execute(target, *data, &IPointerClickHandler::OnPointerClick);
    if (data->dragging)
        if (GameObject* drag = data->pointerDrag.Get())
            ExecuteEvents::Execute(drag, *data, &IEndDragHandler::OnEndDrag);
    // Forgotten last, so FindPointer still answers while the up, click and end-drag handlers run.
    Forget(data);
}

}  // namespace engine
