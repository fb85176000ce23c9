/*
 * Counts frames against accumulated real time, publishes the count once a second has built up, and
 * rebuilds the label from the last published count.
 */
#include "core/FPSDisplay.h"

#include "engine/device/Device.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"

GRIMHOLD_COMPONENT(FPSDisplay, "FPSDisplay", (void)t)

// Real time: under a slowed time scale the label still counts frames per second.
void FPSDisplay::Update() {
    ++Fps_Now_Count;
    deltaTime += engine::Time::unscaledDeltaTime();
    if (deltaTime >= 1.0f) {
        Fps_View_Count = Fps_Now_Count;
        Fps_Now_Count = 0;
        // Subtracting the second instead of zeroing carries the excess over: 1.02 leaves 0.02
        // toward the next count.
        deltaTime -= 1.0f;
    }
}

void FPSDisplay::OnGUI() {
    const int w = engine::Device::screenWidth();
    const int h = engine::Device::screenHeight();
    const int box = h * 2 / 100;
    Label_Rect =
        engine::Rect(0.0f, static_cast<float>(h - box), static_cast<float>(w), static_cast<float>(box));
    Label_Font_Size = h * 2 / 50;
    Label_Color = engine::Color::white();
    Label_Text = "Fps : " + std::to_string(Fps_View_Count);
}
