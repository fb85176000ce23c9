/*
 * Turns the view toward the player's aim after the frame's other updates, adding a random shake
 * while one is running. Play is the condition for this follow; the remaining methods act on
 * request from outside and change the lens, light, sway or post-processing at once. The death-mode
 * fades are the exception, running as coroutines that move one shared weight over about a second.
 * Parts of the rig that are absent are skipped, so a partial rig still works.
 */
#include "gameplay/GAMECAMERA_Script.h"

#include <algorithm>

#include "core/Link_Script.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/device/Device.h"
#include "engine/math/LayerMask.h"
#include "engine/random/Random.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/Partner_Link.h"

GRIMHOLD_COMPONENT(GAMECAMERA_Script, "GAMECAMERA_Script",
                   t.Field("Play_Camera_Rotation_OJ", &GAMECAMERA_Script::Play_Camera_Rotation_OJ)
                       .Field("Play_Camera_OJ", &GAMECAMERA_Script::Play_Camera_OJ)
                       .Field("Play_Camera", &GAMECAMERA_Script::Play_Camera)
                       .Field("Weapon_Camera", &GAMECAMERA_Script::Weapon_Camera)
                       .Field("m_charLight", &GAMECAMERA_Script::m_charLight)
                       .Field("m_lightRange", &GAMECAMERA_Script::m_lightRange)
                       .Field("m_lightColor", &GAMECAMERA_Script::m_lightColor)
                       .Field("m_lightIntensity", &GAMECAMERA_Script::m_lightIntensity)
                       .Field("Grenade_Explosion_Pos", &GAMECAMERA_Script::Grenade_Explosion_Pos)
                       .Field("Zombie_LookAt_OJ", &GAMECAMERA_Script::Zombie_LookAt_OJ)
                       .Field("PostProcess_Volume", &GAMECAMERA_Script::PostProcess_Volume)
                       .Field("Animation_Component", &GAMECAMERA_Script::Animation_Component))

// The follow pulls the view this share of the remaining turn toward the aim each frame.
constexpr float kFollow = 0.6f;

// Every object of the scene exists by the first frame.
void GAMECAMERA_Script::Start() {
    // A link that is already set is kept; the lookup fills in just the missing ones.
    if (!Animation_Component.Get())
        Animation_Component = engine::Ref<engine::Animation>(gameObject().GetComponent<engine::Animation>());
    if (!GamePlay_Script.Get())
        GamePlay_Script = Partner_Link::Component<GAMEPLAY_Script>(Mission_Names::GamePlay_Script_OJ,
                                                                   "GAMECAMERA_Script", "GAMEPLAY_Script");
}

void GAMECAMERA_Script::LateUpdate() {
    const GAMEPLAY_Script* driver = GamePlay_Script.Get();
    // Outside play the view is left as it is, and the remaining shake time waits too.
    if (!driver || driver->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) return;
    engine::GameObject* view = Play_Camera_OJ.Get();
    if (!view) return;
    engine::Transform& t = view->transform();
    // The shake comes before the follow, which then removes 60 percent of it. A kick of 2 degrees
    // shows as 0.8 in the same frame and 0.32 in the next if no new kick comes, so the view
    // settles on the aim without a separate reset.
    if (Shake_Time > 0) {
        Shake_Time = std::max(0.0f, Shake_Time - engine::Time::deltaTime());
        engine::Vector3 euler = t.eulerAngles();
        euler.x += engine::Random::Range(-Shake_Size, Shake_Size);
        euler.y += engine::Random::Range(-Shake_Size, Shake_Size);
        t.set_eulerAngles(euler);
    }
    // World rotations on both sides, because the aim and the view do not share a parent's frame.
    // The share is per frame, not per second, so the follow is quicker at a higher frame rate.
    if (const engine::GameObject* aim = Play_Camera_Rotation_OJ.Get())
        t.set_rotation(engine::Quaternion::Slerp(t.rotation(), aim->transform().rotation(), kFollow));
}

void GAMECAMERA_Script::Camera_Shake_Time(float _Shake_Time, float _Shake_Size) {
    Shake_Time = _Shake_Time;
    Shake_Size = _Shake_Size;
}

// Jumps to the opposite end first, so each fade covers the full range from 0 to 1 or back,
// whatever the weight was.
void GAMECAMERA_Script::DeathMode_Effect_View(bool View_Check) {
    // Both fades may run at once on the same weight; each runs to its own end.
    PostProcess_Weight(View_Check ? 0.0f : 1.0f);
    StartCoroutine(View_Check ? Fade_In() : Fade_Out());
}

engine::Routine GAMECAMERA_Script::Fade_In() {
    // The volume is looked up again after each wait, since it can be destroyed while the coroutine
    // sleeps; the fade then just ends.
    while (PostProcess_Volume.Get() && PostProcess_Volume.Get()->weight() < 1) {
        const float dt = engine::Time::deltaTime();
        PostProcess_Volume.Get()->set_weight(PostProcess_Volume.Get()->weight() + dt);
        // Each step adds the frame's time and sleeps as long, so the weight rises by about 1 per
        // second. A wake-up falls on a frame, which can stretch the fade a little.
        co_await engine::WaitForSeconds{dt};
    }
}

engine::Routine GAMECAMERA_Script::Fade_Out() {
    while (PostProcess_Volume.Get() && PostProcess_Volume.Get()->weight() > 0) {
        const float dt = engine::Time::deltaTime();
        PostProcess_Volume.Get()->set_weight(PostProcess_Volume.Get()->weight() - dt);
        co_await engine::WaitForSeconds{dt};
    }
}

void GAMECAMERA_Script::Walk_Ani_Start() {
    engine::Animation* clips = Animation_Component.Get();
    if (!clips) return;
    // Walk_Ani_Stop leaves the component disabled, so it has to be enabled before the clip is
    // played.
    clips->set_enabled(true);
    clips->Play("PlayCam_Walk");
}

void GAMECAMERA_Script::Walk_Ani_Stop() {
    engine::Animation* clips = Animation_Component.Get();
    if (!clips) return;
    clips->Stop();
    clips->set_enabled(false);
}

void GAMECAMERA_Script::GameCamera_Init() {
    PostProcess_Weight(0);
}

// This pair works in the aim's local space, while LateUpdate compares world rotations; do not mix
// the two. Without an aim the getter gives the identity.
engine::Quaternion GAMECAMERA_Script::Play_Camera_Rotation_OJ_Quaternion() const {
    const engine::GameObject* aim = Play_Camera_Rotation_OJ.Get();
    return aim ? aim->transform().localRotation() : engine::Quaternion::identity();
}

void GAMECAMERA_Script::set_Play_Camera_Rotation_OJ_Quaternion(const engine::Quaternion& rotation) {
    if (engine::GameObject* aim = Play_Camera_Rotation_OJ.Get()) aim->transform().set_localRotation(rotation);
}

int GAMECAMERA_Script::Play_Camera_Width() const {
    if (engine::Camera* camera = Play_Camera.Get()) return camera->pixelWidth();
    return engine::Device::screenWidth();
}

void GAMECAMERA_Script::PostProcess_Weight(float weight) {
    if (engine::PostProcessVolume* volume = PostProcess_Volume.Get()) volume->set_weight(weight);
}

// Zero means there is no camera, so a caller should not scale or restore from it unchecked.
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
    // Negative numbers are turned away before the cast, where -1 would become a huge unsigned
    // index.
    if (!light || _nShot < 0) return;
    const auto n = static_cast<size_t>(_nShot);
    // Each array is checked by itself, as their lengths may differ. With two ranges and one
    // colour, shot 1 changes the range and keeps the colour.
    if (n < m_lightRange.size()) light->set_range(m_lightRange[n]);
    if (n < m_lightColor.size()) light->set_color(m_lightColor[n]);
    if (n < m_lightIntensity.size()) light->set_intensity(m_lightIntensity[n]);
    const Link_Script* hub = Link_Script::i();
    // The mask depends on the shot number alone, so it changes even when the arrays have no entry
    // for that shot.
    if (_nShot == 1) light->set_cullingMask(engine::LayerBit(hub->Weapon_Layer));
    if (_nShot == 0)
        light->set_cullingMask(engine::LayerBit(hub->Weapon_Layer) | engine::LayerBit(hub->Zombie_Layer));
}
