#pragma once

#include <vector>

#include "engine/fx/Camera.h"
#include "engine/fx/Light.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// The mission camera rig "Camera_SET" (and the rival's "AI_Camera_SET"). The
// driver reads the play camera's width and sets the post-processing weight;
// the weapon model drives the two fields of view and the light per shot.
class GAMECAMERA_Script : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Play_Camera_OJ;
    engine::Ref<engine::Camera> Play_Camera;
    engine::Ref<engine::Camera> Weapon_Camera;
    engine::Ref<engine::Light> m_charLight;
    std::vector<float> m_lightRange;
    std::vector<engine::Color> m_lightColor;
    std::vector<float> m_lightIntensity;
    engine::Ref<engine::PostProcessVolume> PostProcess_Volume;

    // Play camera width in pixels (the screen's when the rig has no camera).
    int Play_Camera_Width() const;
    void PostProcess_Weight(float weight);

    // The cameras' vertical fields of view; 0 (and no effect) without the camera.
    float Play_Camera_FOV() const;
    void set_Play_Camera_FOV(float fov);
    float Weapon_Camera_FOV() const;
    void set_Weapon_Camera_FOV(float fov);

    // The weapon light's range, colour and intensity for shot number n; shot 1
    // lights the weapon layer alone, shot 0 the weapon and zombie layers, any
    // other keeps the mask. A shot number outside an array keeps that value.
    void set_Light(int _nShot);
};
