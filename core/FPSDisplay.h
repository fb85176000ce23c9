#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/object/Component.h"

// Shows the frame rate ("Fps : N", frames counted over the last full second of
// real time) at the top left of the screen. The label is drawn immediate-mode
// over the interface; what it would draw is kept (Label_*) so a headless run
// can read it.
class FPSDisplay : public engine::Component {
  public:
    // Lays the label out for the current screen: as wide as the screen,
    // 2 × height / 100 pixels high, font size 2 × height / 50 (whole numbers).
    void OnGUI();

    float deltaTime = 0;     // seconds accumulated toward the next full second
    int Fps_Now_Count = 0;   // frames counted in the current second
    int Fps_View_Count = 0;  // the last full second's count

    // The label as last laid out: screen pixels, origin bottom-left.
    engine::Rect Label_Rect;
    int Label_Font_Size = 0;
    std::string Label_Text;
    engine::Color Label_Color = engine::Color::white();

  protected:
    void Update() override;
    void LateUpdate() override { OnGUI(); }
};
