#include "gameplay/GAMECAMERA_Script.h"

#include "core/Link_Script.h"
#include "engine/device/Device.h"
#include "engine/math/LayerMask.h"
#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(GAMECAMERA_Script, "GAMECAMERA_Script",
                   t.Field("Play_Camera_OJ", &GAMECAMERA_Script::Play_Camera_OJ)
                       .Field("Play_Camera", &GAMECAMERA_Script::Play_Camera)
                       .Field("Weapon_Camera", &GAMECAMERA_Script::Weapon_Camera)
                       .Field("m_charLight", &GAMECAMERA_Script::m_charLight)
                       .Field("m_lightRange", &GAMECAMERA_Script::m_lightRange)
                       .Field("m_lightColor", &GAMECAMERA_Script::m_lightColor)
                       .Field("m_lightIntensity", &GAMECAMERA_Script::m_lightIntensity)
                       .Field("PostProcess_Volume", &GAMECAMERA_Script::PostProcess_Volume))

int GAMECAMERA_Script::Play_Camera_Width() const {
    if (engine::Camera* camera = Play_Camera.Get()) return camera->pixelWidth();
    return engine::Device::screenWidth();
}

void GAMECAMERA_Script::PostProcess_Weight(float weight) {
    if (engine::PostProcessVolume* volume = PostProcess_Volume.Get()) volume->set_weight(weight);
}

float GAMECAMERA_Script::Play_Camera_FOV() const {
    const engine::Camera* camera = Play_Camera.Get();
    return camera ? camera->fieldOfView() : 0.0f;
}

void GAMECAMERA_Script::set_Play_Camera_FOV(float fov) {
    if (engine::Camera* camera = Play_Camera.Get()) camera->set_fieldOfView(fov);
}

float GAMECAMERA_Script::Weapon_Camera_FOV() const {
    const engine::Camera* camera = Weapon_Camera.Get();
    return camera ? camera->fieldOfView() : 0.0f;
}

void GAMECAMERA_Script::set_Weapon_Camera_FOV(float fov) {
    if (engine::Camera* camera = Weapon_Camera.Get()) camera->set_fieldOfView(fov);
}

void GAMECAMERA_Script::set_Light(int _nShot) {
    engine::Light* light = m_charLight.Get();
    if (!light || _nShot < 0) return;
    const auto n = static_cast<size_t>(_nShot);
    if (n < m_lightRange.size()) light->set_range(m_lightRange[n]);
    if (n < m_lightColor.size()) light->set_color(m_lightColor[n]);
    if (n < m_lightIntensity.size()) light->set_intensity(m_lightIntensity[n]);
    const Link_Script* hub = Link_Script::i();
    if (_nShot == 1) light->set_cullingMask(engine::LayerBit(hub->Weapon_Layer));
    if (_nShot == 0) light->set_cullingMask(engine::LayerBit(hub->Weapon_Layer) | engine::LayerBit(hub->Zombie_Layer));
}
