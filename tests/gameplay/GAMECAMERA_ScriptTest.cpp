// The mission camera rig: the view follows the aim only in play, shakes within
// its size for its time, the light per shot with its masks, the death mode's
// fades and the walk sway.

#include <cmath>

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Mathf.h"

namespace {

using missiontest::Mission;

// Signed degrees in (-180, 180].
float Signed(float angle) {
    return engine::Mathf::DeltaAngle(0, angle);
}

// The test mission's rig with the aim and the view kept apart (the view is not
// a child of the aim), the death mode's volume and the walk clip.
struct Rig {
    explicit Rig(Mission& m) {
        m.Build_Scene();
        rig = m.camera;
        engine::Transform& root = rig->gameObject().transform();
        aim = engine::GameObject::Create("Play_Camera_Rotation_OJ", &root);
        view = engine::GameObject::Create("Play_Camera_OJ", &root);
        rig->Play_Camera_Rotation_OJ = engine::Ref<engine::GameObject>(aim);
        rig->Play_Camera_OJ = engine::Ref<engine::GameObject>(view);
        engine::GameObject* volume_object = engine::GameObject::Create("Post_Process_Volume", &root);
        volume = volume_object->AddComponent<engine::PostProcessVolume>();
        rig->PostProcess_Volume = engine::Ref<engine::PostProcessVolume>(volume);
        clips = rig->gameObject().AddComponent<engine::Animation>();
        engine::Animation::Clip walk;
        walk.name = "PlayCam_Walk";
        walk.length = 0.8f;
        walk.wrap = engine::Animation::WrapMode::Loop;
        clips->AddClip(walk);
        clips->set_enabled(false);
        rig->Animation_Component = engine::Ref<engine::Animation>(clips);
        light = rig->gameObject().AddComponent<engine::Light>();
        rig->m_charLight = engine::Ref<engine::Light>(light);
    }
    GAMECAMERA_Script* rig = nullptr;
    engine::GameObject* aim = nullptr;
    engine::GameObject* view = nullptr;
    engine::PostProcessVolume* volume = nullptr;
    engine::Animation* clips = nullptr;
    engine::Light* light = nullptr;
};

TEST(MissionCameraRig, ViewFollowsTheAimBySixTenthsAFrameOnlyInPlay) {
    Mission m(GAMEPLAY_MODE::STAGE);
    Rig r(m);
    r.aim->transform().set_localEulerAngles({0, 30, 0});
    m.Step();  // still setting up: the view keeps its rotation
    EXPECT_FLOAT_EQ(r.view->transform().eulerAngles().y, 0);
    m.Step(2);  // the driver enters play in this frame; the rig's late step sees it
    ASSERT_EQ(m.driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
    EXPECT_NEAR(r.view->transform().eulerAngles().y, 18, 0.01);  // 60 % of 30
    m.Step();
    EXPECT_NEAR(r.view->transform().eulerAngles().y, 30 - 12 * 0.4f, 0.01);
    // The rig itself turning carries the aim; the view follows the world rotation.
    r.rig->gameObject().transform().set_eulerAngles({0, 10, 0});
    m.Step(30);
    EXPECT_NEAR(r.view->transform().eulerAngles().y, 40, 0.01);
}

TEST(MissionCameraRig, ShakeStaysWithinItsSizeForItsTimeThenSettles) {
    Mission m(GAMEPLAY_MODE::STAGE);
    Rig r(m);
    m.Step(3);
    ASSERT_EQ(m.driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
    r.rig->Camera_Shake_Time(0.3f, 3);
    int shaken = 0;
    while (r.rig->Shake_Time > 0 && shaken < 100) {
        m.Step();
        ++shaken;
        const engine::Vector3 e = r.view->transform().eulerAngles();
        EXPECT_LE(std::abs(Signed(e.x)), 3.0f + 1e-3f);
        EXPECT_LE(std::abs(Signed(e.y)), 3.0f + 1e-3f);
    }
    EXPECT_NEAR(shaken, 0.3f * 64, 1);
    m.Step(20);
    const engine::Vector3 e = r.view->transform().eulerAngles();
    EXPECT_NEAR(Signed(e.x), 0, 1e-3);
    EXPECT_NEAR(Signed(e.y), 0, 1e-3);
}

TEST(MissionCameraRig, ShotLightSetsItsValuesAndOnlyShotsZeroAndOneSetTheMask) {
    Mission m(GAMEPLAY_MODE::STAGE);
    Rig r(m);
    r.rig->m_lightRange = {6, 3, 2};
    r.rig->m_lightIntensity = {3, 1.2f, 0.7f};
    r.rig->m_lightColor = {engine::Color{1, 1, 1, 1}, engine::Color{1, 0.8f, 0.6f, 1},
                           engine::Color{0, 0, 1, 1}};
    m.hub->Weapon_Layer = 11;
    m.hub->Zombie_Layer = -1;  // no such layer: its bit is 31
    r.rig->set_Light(0);
    EXPECT_EQ(r.light->cullingMask(), (1u << 11) | (1u << 31));
    EXPECT_FLOAT_EQ(r.light->range(), 6);
    r.rig->set_Light(1);
    EXPECT_EQ(r.light->cullingMask(), 1u << 11);
    r.rig->set_Light(2);
    EXPECT_EQ(r.light->cullingMask(), 1u << 11);
    EXPECT_FLOAT_EQ(r.light->range(), 2);
    EXPECT_FLOAT_EQ(r.light->intensity(), 0.7f);
    EXPECT_FLOAT_EQ(r.light->color().b, 1);
    r.rig->set_Light(9);  // past the arrays: nothing changes
    EXPECT_FLOAT_EQ(r.light->range(), 2);
}

TEST(MissionCameraRig, DeathModeFadesTakeAboutASecondAndMayOverlap) {
    Mission m(GAMEPLAY_MODE::STAGE);
    Rig r(m);
    r.volume->set_weight(0.5f);
    r.rig->DeathMode_Effect_View(true);  // from 0, and the first step is taken at once
    EXPECT_FLOAT_EQ(r.volume->weight(), test_support::kFrame);
    const int in = test_support::StepUntil(
        m.phone.runtime(), [&] { return r.volume->weight() >= 1; }, 200);
    EXPECT_NEAR(in, 64, 2);
    m.Step(5);
    EXPECT_LT(r.volume->weight(), 1.05f);  // the fade stopped

    r.rig->DeathMode_Effect_View(false);
    m.Step(10);
    r.rig->DeathMode_Effect_View(true);  // the fade out goes on beside the fade in
    m.Step(200);
    EXPECT_GE(r.volume->weight(), -0.05f);
    EXPECT_LE(r.volume->weight(), 1.05f);
}

TEST(MissionCameraRig, WalkSwayPlaysOnlyBetweenStartAndStop) {
    Mission m(GAMEPLAY_MODE::SURVIVAL);  // no walk-in of its own
    Rig r(m);
    r.rig->Walk_Ani_Start();
    EXPECT_TRUE(r.clips->enabled());
    EXPECT_TRUE(r.clips->IsPlaying("PlayCam_Walk"));
    m.Step(100);
    EXPECT_TRUE(r.clips->IsPlaying("PlayCam_Walk"));
    r.rig->Walk_Ani_Stop();
    EXPECT_FALSE(r.clips->IsPlaying());
    EXPECT_FALSE(r.clips->enabled());
}

}  // namespace
