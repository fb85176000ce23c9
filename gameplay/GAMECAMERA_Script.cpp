#include "gameplay/GAMECAMERA_Script.h"

#include "engine/device/Device.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(GAMECAMERA_Script, "GAMECAMERA_Script",
                   t.Field("Play_Camera_OJ", &GAMECAMERA_Script::Play_Camera_OJ)
                       .Field("Play_Camera", &GAMECAMERA_Script::Play_Camera)
                       .Field("PostProcess_Volume", &GAMECAMERA_Script::PostProcess_Volume))

int GAMECAMERA_Script::Play_Camera_Width() const {
    if (engine::Camera* camera = Play_Camera.Get()) return camera->pixelWidth();
    return engine::Device::screenWidth();
}

void GAMECAMERA_Script::PostProcess_Weight(float weight) {
    if (engine::PostProcessVolume* volume = PostProcess_Volume.Get()) volume->set_weight(weight);
}
