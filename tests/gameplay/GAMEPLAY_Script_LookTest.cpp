// The look control over the touch list (the left-half rule, the whole-
// displacement angle, the cone with its hold rule, the reset on resume) and the
// story walk-in of the rig.

#include <gtest/gtest.h>

#include "MissionTestScene.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace {

using engine::TouchPhase;
using missiontest::Mission;

// A mission in play whose rig has its aim.
struct Look {
    explicit Look(GAMEPLAY_MODE mode = GAMEPLAY_MODE::STAGE) : m(mode) {
        m.hub->Option_Control = 0.6f;  // 0.072 degrees a pixel
        m.hub->Option_Zoom_Control = 0.5f;
        m.Build_Scene();
        aim = engine::GameObject::Create("Play_Camera_Rotation_OJ", &m.camera->gameObject().transform());
        m.camera->Play_Camera_Rotation_OJ = engine::Ref<engine::GameObject>(aim);
        m.Step(3);
        EXPECT_EQ(m.driver->GamePlay_State, GAMEPLAY_STATE::GAME_PLAY);
    }
    void Touch(int id, TouchPhase phase, float x, float y) {
        engine::Touch t;
        t.fingerId = id;
        t.phase = phase;
        t.position = {x, y};
        engine::Input::System().QueueTouch(t);
        m.Step();
    }
    float Pitch() const { return aim->transform().localEulerAngles().x; }
    float Yaw() const { return aim->transform().localEulerAngles().y; }

    Mission m;
    engine::GameObject* aim = nullptr;
};

constexpr float kSpeed = 0.6f * 0.12f;

TEST(LookControl, DragFromTheLeftHalfTurnsByTheWholeDisplacement) {
    Look l;
    l.Touch(0, TouchPhase::Began, 200, 300);
    l.Touch(0, TouchPhase::Moved, 300, 350);  // right and up: turn right, look up
    EXPECT_NEAR(l.Yaw(), 100 * kSpeed, 1e-3);
    EXPECT_NEAR(l.Pitch(), 360 - 50 * kSpeed, 1e-3);
    l.Touch(0, TouchPhase::Moved, 900, 300);  // the finger may travel anywhere
    EXPECT_NEAR(l.Yaw(), 700 * kSpeed > 45 ? 45 : 700 * kSpeed, 1e-3);
    l.Touch(0, TouchPhase::Ended, 900, 300);
    EXPECT_FALSE(l.m.driver->Touch_State);
    EXPECT_EQ(l.m.driver->Touch_fingerId, -1);

    // A new drag starts from the current view: no jump on its first frame.
    const float yaw = l.Yaw();
    l.Touch(1, TouchPhase::Began, 100, 100);
    EXPECT_NEAR(l.Yaw(), yaw, 1e-3);
    l.Touch(1, TouchPhase::Moved, 50, 100);
    EXPECT_NEAR(l.Yaw(), yaw - 50 * kSpeed, 1e-3);
}

TEST(LookControl, RightHalfTouchesNeverTurnTheView) {
    Look l;
    l.Touch(0, TouchPhase::Began, 900, 300);  // the fire side
    l.Touch(0, TouchPhase::Moved, 400, 300);  // slides onto the left half: still no drag
    l.Touch(0, TouchPhase::Moved, 300, 200);
    EXPECT_FALSE(l.m.driver->Touch_State);
    EXPECT_FLOAT_EQ(l.Yaw(), 0);
    EXPECT_FLOAT_EQ(l.Pitch(), 0);
    // The left-half rule includes its edge.
    l.Touch(1, TouchPhase::Began, static_cast<float>(l.m.driver->Screen_Width_Half), 300);
    EXPECT_TRUE(l.m.driver->Touch_State);
    EXPECT_EQ(l.m.driver->Touch_fingerId, 1);
    l.Touch(0, TouchPhase::Moved, 1000, 600);  // the other finger changes nothing
    EXPECT_FLOAT_EQ(l.Yaw(), 0);
}

TEST(LookControl, PitchAndYawHoldAtTheConeUntilTheFingerComesBack) {
    Look l;
    l.Touch(0, TouchPhase::Began, 300, 300);
    l.Touch(0, TouchPhase::Moved, 300, 300 - 1000);  // far down: pitch up to its limit 45
    EXPECT_FLOAT_EQ(l.m.driver->GameCamera_Angle_MAX_X, 45);
    EXPECT_NEAR(l.Pitch(), 45, 1e-3);
    // Back part of the way: the unlimited angle (still past 45) keeps it held.
    l.Touch(0, TouchPhase::Moved, 300, 300 - 700);
    EXPECT_FLOAT_EQ(l.m.driver->GameCamera_Angle_MAX_X, 45);
    // Back until the unlimited angle lies inside the cone: it follows again.
    l.Touch(0, TouchPhase::Moved, 300, 300 - 500);
    EXPECT_NEAR(l.m.driver->GameCamera_Angle_MAX_X, 500 * kSpeed, 1e-3);
    // Far the other way: 315 and held.
    l.Touch(0, TouchPhase::Moved, 300, 300 + 2000);
    EXPECT_FLOAT_EQ(l.m.driver->GameCamera_Angle_MAX_X, 315);
    l.Touch(0, TouchPhase::Moved, 300 - 1000, 300 + 2000);  // yaw to its left limit
    EXPECT_FLOAT_EQ(l.m.driver->GameCamera_Angle_MAX_Y, 315);
}

TEST(LookControl, ConeLimitTable) {
    struct Case {
        float v, previous;
        int limit;
        float want;
    };
    const Case cases[] = {
        {10, 0, 0, 10},    {44.9f, 0, 0, 44.9f}, {45, 0, 0, 45},    {100, 0, 0, 45},
        {180, 0, 0, 45},   {181, 0, 0, 315},     {315, 0, 0, 315},  {316, 0, 0, 316},
        {30, 0, 10, 30},   {36, 0, 10, 35},      {320, 0, 10, 325}, {300, 315, 0, 315},
        {20, 315, 0, 315}, {50, 45, 0, 45},      {40, 45, 0, 40},   {350, 315, 0, 350},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GAMEPLAY_Script::Look_Cone_Limit(c.v, c.previous, c.limit), c.want)
            << c.v << " after " << c.previous << " limit " << c.limit;
}

TEST(LookControl, SpeedFollowsTheZoomAndNeverDropsToZero) {
    Look l;
    WEAPON_Script* weapon = l.m.driver->Weapon_In_Hand();
    ASSERT_NE(weapon, nullptr);
    weapon->Zoom_State = ZOOM_STATE::ZOOM_IN;
    l.Touch(0, TouchPhase::Began, 300, 300);
    l.Touch(0, TouchPhase::Moved, 400, 300);
    EXPECT_NEAR(l.Yaw(), 100 * 0.5f * 0.15f, 1e-3);
    l.Touch(0, TouchPhase::Ended, 400, 300);

    weapon->Zoom_State = ZOOM_STATE::ZOOM_OUT;
    l.m.hub->Option_Control = -1;
    const float yaw = l.Yaw();
    l.Touch(1, TouchPhase::Began, 300, 300);
    l.Touch(1, TouchPhase::Moved, 400, 300);
    EXPECT_NEAR(l.Yaw(), yaw + 100 * 0.01f, 1e-3);
}

TEST(LookControl, ResumingFromPauseForgetsTheDragSoTheNextTouchDoesNotSwingTheView) {
    Look l;
    l.Touch(0, TouchPhase::Began, 300, 300);
    l.Touch(0, TouchPhase::Moved, 350, 300);
    const float yaw = l.Yaw();
    l.m.driver->GamePlay_State = GAMEPLAY_STATE::GAME_PAUSE_INIT;
    l.m.Step();
    l.Touch(0, TouchPhase::Ended, 350, 300);  // lifted while paused: never seen
    l.m.driver->PlayBack_Button_Event();
    l.m.Step();
    // The system reuses the low id, here for a touch on the fire side.
    l.Touch(0, TouchPhase::Began, 1000, 100);
    l.Touch(0, TouchPhase::Moved, 1100, 50);
    EXPECT_NEAR(l.Yaw(), yaw, 1e-3);
    EXPECT_FALSE(l.m.driver->Touch_State);
}

TEST(WalkIn, StoryRigStartsTwoUnitsBackAndWalksOnToItsPoint) {
    Mission m(GAMEPLAY_MODE::STAGE);
    m.Build_Scene();
    engine::Transform& rig = m.camera->gameObject().transform();
    rig.set_position({1, 1.5f, 2});
    m.Step();  // IDLE: the rig steps back
    EXPECT_TRUE(m.driver->Player_Start_Check);
    EXPECT_NEAR(rig.position().z, 0, 1e-5);
    m.Step(2);  // GAME_READY: the walk starts, and waits half a second
    EXPECT_FALSE(m.driver->Player_Start_Check);
    m.Step(31);
    EXPECT_NEAR(rig.position().z, 0, 1e-5);
    const int frames = test_support::StepUntil(
        m.phone.runtime(),
        [&] {
            return engine::Vector3::Distance(rig.position(), {1, 1.5f, 2}) == 0;
        },
        400);
    EXPECT_NEAR(frames, 64, 4);  // 2 units at 2 a second
    m.Step(10);
    EXPECT_EQ(rig.position(), (engine::Vector3{1, 1.5f, 2}));
}

TEST(WalkIn, LongFrameLandsOnThePointAndOtherModesStartInPlace) {
    Mission m(GAMEPLAY_MODE::STAGE);
    m.Build_Scene();
    engine::Transform& rig = m.camera->gameObject().transform();
    m.Step(3);
    m.Step(40);  // past the half-second wait, walking
    ASSERT_GT(engine::Vector3::Distance(rig.position(), {0, 0, 0}), 0.3f);
    m.phone.runtime().world().Step(1.5f);  // one long frame: 3 units of step
    m.Step(3);
    EXPECT_EQ(rig.position(), (engine::Vector3{0, 0, 0}));
    m.Step(20);
    EXPECT_EQ(rig.position(), (engine::Vector3{0, 0, 0}));

    Mission survival(GAMEPLAY_MODE::SURVIVAL);
    survival.Build_Scene();
    survival.Step(3);
    EXPECT_FALSE(survival.driver->Player_Start_Check);
    EXPECT_EQ(survival.camera->gameObject().transform().position(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
