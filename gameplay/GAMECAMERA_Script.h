#pragma once

#include <vector>

#include "engine/fx/Camera.h"
#include "engine/fx/Light.h"
#include "engine/fx/PostProcessVolume.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"

class GAMEPLAY_Script;
namespace engine {
class Animation;
}

// The mission camera rig "Camera_SET" (and the rival's "AI_Camera_SET"). Late
// in each frame of play the view shakes and then follows the aim the look
// control sets; the aim and the view are separate objects, so the follow works
// on world rotations. The weapon model drives the two fields of view and the
// light per shot; the driver fades the death mode's post-processing and plays
// the walk-in sway.
class GAMECAMERA_Script : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Play_Camera_Rotation_OJ;
    engine::Ref<engine::GameObject> Play_Camera_OJ;
    engine::Ref<engine::Camera> Play_Camera;
    engine::Ref<engine::Camera> Weapon_Camera;
    engine::Ref<engine::Light> m_charLight;
    std::vector<float> m_lightRange;
    std::vector<engine::Color> m_lightColor;
    std::vector<float> m_lightIntensity;
    engine::Ref<engine::GameObject> Grenade_Explosion_Pos;
    engine::Ref<engine::GameObject> Zombie_LookAt_OJ;
    // The death mode's volume.
    engine::Ref<engine::PostProcessVolume> PostProcess_Volume;
    engine::Ref<engine::Animation> Animation_Component;
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    float Shake_Time = 0;
    float Shake_Size = 0;

    void Camera_Shake_Time(float _Shake_Time, float _Shake_Size);
    void DeathMode_Effect_View(bool View_Check);
    void Walk_Ani_Start();
    void Walk_Ani_Stop();
    void GameCamera_Init();
    engine::Quaternion Play_Camera_Rotation_OJ_Quaternion() const;
    void set_Play_Camera_Rotation_OJ_Quaternion(const engine::Quaternion& rotation);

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

  protected:
    void Start() override;

  private:
    void LateUpdate() override;
    engine::Routine Fade_In();
    engine::Routine Fade_Out();
};
