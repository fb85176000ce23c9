#pragma once

#include <functional>
#include <string_view>

#include "engine/object/Component.h"

// Caps the frame rate below 60 by sleeping the main thread once per frame for
// what is left of the frame's share of a second. MaxFrames below 4 is raised
// to 4; 60 or more leaves the frame alone.
class FrameRateLimiter : public engine::Component {
  public:
    using Sleep_Function = std::function<void(int milliseconds)>;

    static constexpr float Min_Frames = 4;
    static constexpr float Unlimited_From = 60;

    // Replaces the main-thread sleep (tests record instead); empty restores it.
    static void Set_Sleep_Function(Sleep_Function sleep);
    // Milliseconds to sleep after a frame of that real length, 0 for none
    // (raises MaxFrames to the minimum first).
    int Sleep_Milliseconds(float frameSeconds);

    float MaxFrames = 9999;

  protected:
    void Update() override;
};
