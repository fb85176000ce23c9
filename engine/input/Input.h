#pragma once

#include <set>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/FrameSystem.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,  // also the phone's back key
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Mouse0,
    Mouse1,
    Mouse2,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
    bool mouse = false;     // the mouse standing in for a finger
};

// Keys, touches and the mouse as the current frame sees them. Events queued by a
// source (a window, a script, a test) take effect at the next frame's input
// phase, so "went down this frame" gives the same answer to every reader of
// that frame.
class InputSystem : public FrameSystem {
  public:
    int Order() const override { return -1000; }
    void BeginFrame(float dt) override;

    // Sources.
    void QueueKeyDown(KeyCode key);
    void QueueKeyUp(KeyCode key);
    // Down in the next frame, up in the one after.
    void QueueKeyTap(KeyCode key);
    void QueueTouch(const Touch& touch);
    void QueueMousePosition(Vector2 position);
    // The mouse as one more finger in the touch list (button 0 down begins it,
    // held moves it, up ends it), for code that reads touches only. The interface
    // toolkit reads the mouse itself and skips this finger, so a click is one press.
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
    static constexpr int kMouseFingerId = 10;  // above the ids of real fingers in scripts

    // Readers.
    bool GetKey(KeyCode key) const { return held_.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return down_.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return up_.count(key) > 0; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mouse_; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

  private:
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    std::vector<KeyEvent> queuedKeys_;
    std::vector<KeyCode> deferredUps_;
    std::vector<KeyCode> pendingTapUps_;
    std::vector<Touch> queuedTouches_;
    std::set<KeyCode> held_, down_, up_;
    std::vector<Touch> touches_;
    Vector2 mouse_, queuedMouse_;
    bool mouseQueued_ = false;
    bool mouseAsTouch_ = false;
    bool mouseTouchEndPending_ = false;  // pressed and released in one frame: ends in the next
    Vector2 mouseTouchAt_;

    void Mouse_Touch();
};

// The current runtime's input.
struct Input {
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static int touchCount();
    static Touch GetTouch(int index);
    static Vector2 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static InputSystem& System();
};

}  // namespace engine
