/*
 * Turns queued input events into one fixed picture per frame. The Queue methods only append to
 * buffers; BeginFrame drains them into the held, down and up key sets, the touch list and the
 * mouse position, which then stay the same until the next BeginFrame. The static Input functions
 * forward to the input system of the current runtime.
 */
#include "engine/input/Input.h"

#include "engine/object/Runtime.h"

namespace engine {
namespace {
// Buttons other than 0, 1 and 2 give None, which reads as not pressed unless a source queues None
// itself.
KeyCode MouseKey(int button) {
    switch (button) {
        case 0:
            return KeyCode::Mouse0;
        case 1:
            return KeyCode::Mouse1;
        case 2:
            return KeyCode::Mouse2;
    }
    return KeyCode::None;
}
}  // namespace

void InputSystem::BeginFrame(float) {
    down_.clear();
    up_.clear();
    // Releases left from last frame's taps go before the new events, so a key tapped in two frames
    // running shows both up and down in the second. A key already released is no longer in held_
    // and gets no second up.
    for (KeyCode key : deferredUps_) {
        if (held_.erase(key)) up_.insert(key);
    }
    deferredUps_.clear();
    for (const KeyEvent& e : queuedKeys_) {
        if (e.down) {
            // insert reports true only for a key not yet held, so repeated down events during a
            // hold do not count as new presses. A down and an up queued together leave the key in
            // both down_ and up_ but not in held_.
            if (held_.insert(e.key).second) down_.insert(e.key);
        } else if (held_.erase(e.key)) {
            up_.insert(e.key);
        }
    }
    queuedKeys_.clear();
    // A tap's release lands one frame after its press.
    deferredUps_ = std::move(pendingTapUps_);
    // The standard leaves a moved-from vector's contents unspecified, so it is emptied explicitly.
    pendingTapUps_.clear();

    // Touches that ended last frame are gone; the rest are stationary unless moved.
    std::vector<Touch> next;
    // The mouse finger is not carried over, because Mouse_Touch builds it anew each frame.
    for (const Touch& t : touches_)
        if (!t.mouse && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            Touch still = t;
            still.phase = TouchPhase::Stationary;
            still.deltaPosition = {};
            next.push_back(still);
        }
    for (const Touch& q : queuedTouches_) {
        bool merged = false;
        for (Touch& t : next)
            if (t.fingerId == q.fingerId) {
                // Worked out before the assignment overwrites the old position. A finger going
                // from (100, 50) to (110, 50) gets a delta of (10, 0), whatever delta the source
                // queued.
                Vector2 delta = q.position - t.position;
                t = q;
                t.deltaPosition = delta;
                merged = true;
            }
        if (!merged) next.push_back(q);
    }
    queuedTouches_.clear();
    touches_ = std::move(next);
    if (mouseQueued_) {
        mouse_ = queuedMouse_;
        mouseQueued_ = false;
    }
    // Has to follow the key, touch and mouse updates, since it reads all their results and appends
    // to the finished touches_.
    if (mouseAsTouch_) Mouse_Touch();
}

void InputSystem::Mouse_Touch() {
    const bool down = down_.count(KeyCode::Mouse0) > 0;
    const bool up = up_.count(KeyCode::Mouse0) > 0;
    const bool held = held_.count(KeyCode::Mouse0) > 0;
    if (!down && !up && !held && !mouseTouchEndPending_) return;
    Touch touch;
    touch.fingerId = kMouseFingerId;
    touch.mouse = true;
    touch.position = mouse_;
    if (down) {
        touch.phase = TouchPhase::Began;
        // A press and release within one frame shows as Began now and Ended in the next. By then
        // the button is in none of the key sets, so this flag alone gets past the early return
        // above.
        mouseTouchEndPending_ = up;
    } else {
        touch.deltaPosition = mouse_ - mouseTouchAt_;
        if (up || mouseTouchEndPending_) {
            touch.phase = TouchPhase::Ended;
            mouseTouchEndPending_ = false;
        } else {
            touch.phase = touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
    }
    // Kept as the base for the next frame's delta.
    mouseTouchAt_ = mouse_;
    touches_.push_back(touch);
}

void InputSystem::QueueKeyDown(KeyCode key) {
    queuedKeys_.push_back({key, true});
}
void InputSystem::QueueKeyUp(KeyCode key) {
    queuedKeys_.push_back({key, false});
}
void InputSystem::QueueKeyTap(KeyCode key) {
    queuedKeys_.push_back({key, true});
    // The release passes through two buffers: the coming BeginFrame applies the press and moves
    // this entry to deferredUps_, and the one after applies it.
    pendingTapUps_.push_back(key);
}
void InputSystem::QueueTouch(const Touch& touch) {
    queuedTouches_.push_back(touch);
}
void InputSystem::QueueMousePosition(Vector2 position) {
    // Only the last position queued before a frame counts; with none queued, the mouse stays where
    // it was.
    queuedMouse_ = position;
    mouseQueued_ = true;
}

bool InputSystem::GetMouseButton(int button) const {
    return GetKey(MouseKey(button));
}
bool InputSystem::GetMouseButtonDown(int button) const {
    return GetKeyDown(MouseKey(button));
}
bool InputSystem::GetMouseButtonUp(int button) const {
    return GetKeyUp(MouseKey(button));
}

// Looked up on each call, so readers follow whichever runtime is current.
InputSystem& Input::System() {
    return Runtime::Current().input();
}
bool Input::GetKey(KeyCode key) {
    return System().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return System().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System().GetKeyUp(key);
}
int Input::touchCount() {
    return System().touchCount();
}
// Returns a copy, which stays valid after the next frame replaces the list. An index outside the
// list throws std::out_of_range from vector::at.
Touch Input::GetTouch(int index) {
    return System().GetTouch(index);
}
Vector2 Input::mousePosition() {
    return System().mousePosition();
}
bool Input::GetMouseButtonDown(int button) {
    return System().GetMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    return System().GetMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().GetMouseButtonUp(button);
}

}  // namespace engine
