// The look control (a drag that began on the left half of the screen turns the
// rig's aim within a cone) and the story walk-in of the rig to its start point.

#include <array>
#include <cmath>
#include <string_view>

#include "core/DEFINE_Script.h"
#include "core/Link_Script.h"
#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"

namespace {

// Story scenes that start in place.
constexpr std::array<std::string_view, 5> kNoWalkScenes = {"1_7", "1_21", "1_22", "1_37", "1_72"};

constexpr float kWalkSpeed = 2;      // units a second
constexpr float kWalkBack = 2;       // units the rig starts behind its point
constexpr float kWalkArrive = 0.1f;  // close enough to snap onto the point

// Brings a look angle into [0, 360): a long drag may pass a whole turn.
float Wrap_Angle(float v) {
    v = std::fmod(v, 360.0f);
    if (v < 0) v += 360.0f;
    return v >= 360.0f ? 0.0f : v;
}

}  // namespace

float GAMEPLAY_Script::Look_Cone_Limit(float v, float previous, int limit) {
    const auto hi = static_cast<float>(45 - limit);
    const auto lo = static_cast<float>(315 + limit);
    // Held at a limit until the finger brings the unlimited angle back inside.
    if (previous == lo && v < previous) v = lo;
    if (previous == hi && v > previous) v = hi;
    if (v >= hi && v <= 180) return hi;
    if (v > 180 && v <= lo) return lo;
    return v;
}

void GAMEPLAY_Script::Look_Control_Step() {
    if (DEFINE_Script::Define_DEVICE == DEFINE_DEVICE::EDITOR) {
        // The mouse stands for the finger, with no left-half rule.
        if (engine::Input::GetMouseButton(0)) {
            Touch_State = true;
            const engine::Vector2 at = engine::Input::mousePosition();
            GameCamera_Rotation_Operation(at.x, at.y);
        } else if (Touch_State) {
            Touch_Init();
        }
        return;
    }
    Screen_Touch_Operation();
}

void GAMEPLAY_Script::Screen_Touch_Operation() {
    for (int n = 0; n < engine::Input::touchCount(); ++n) {
        const engine::Touch touch = engine::Input::GetTouch(n);
        if (touch.phase == engine::TouchPhase::Ended) {
            if (Touch_State && touch.fingerId == Touch_fingerId) Touch_Init();
            continue;
        }
        if (touch.position.x <= static_cast<float>(Screen_Width_Half)) {
            if (!Touch_State) {
                if (touch.phase != engine::TouchPhase::Began) continue;
                Touch_State = true;
                Touch_fingerId = touch.fingerId;
            }
        } else if (!Touch_State) {
            continue;
        }
        if (Touch_State && touch.fingerId == Touch_fingerId)
            GameCamera_Rotation_Operation(touch.position.x, touch.position.y);
    }
}

void GAMEPLAY_Script::GameCamera_Rotation_Operation(float Now_Point_X, float Now_Point_Y) {
    GAMECAMERA_Script* rig = GameCamera_Script.Get();
    engine::GameObject* aim = rig ? rig->Play_Camera_Rotation_OJ.Get() : nullptr;
    if (!aim) return;
    engine::Transform& t = aim->transform();
    if (!GameCamera_Rotation_First_Check) {
        GameCamera_Rotation_First_Check = true;
        GameCamera_Before_Point_X = Now_Point_X;
        GameCamera_Before_Point_Y = Now_Point_Y;
        const engine::Vector3 start = t.localEulerAngles();
        GameCamera_Now_Rotation_X = start.x;
        GameCamera_Now_Rotation_Y = start.y;
        GameCamera_Angle_MAX_X = 0;
    }
    const Link_Script* hub = Link_Script::i();
    const WEAPON_Script* weapon = Weapon_In_Hand();
    float k = hub->Option_Control * 0.12f;
    if (weapon && weapon->Zoom_State == ZOOM_STATE::ZOOM_IN) k = hub->Option_Zoom_Control * 0.15f;
    if (k <= 0) k = 0.01f;
    float pitch = Wrap_Angle(GameCamera_Now_Rotation_X + k * (GameCamera_Before_Point_Y - Now_Point_Y));
    float yaw = Wrap_Angle(GameCamera_Now_Rotation_Y - k * (GameCamera_Before_Point_X - Now_Point_X));
    pitch = Look_Cone_Limit(pitch, GameCamera_Angle_MAX_X, Limit_Angle_X);
    yaw = Look_Cone_Limit(yaw, GameCamera_Angle_MAX_Y, Limit_Angle_Y);
    GameCamera_Angle_MAX_X = pitch;
    GameCamera_Angle_MAX_Y = yaw;
    t.set_localEulerAngles({pitch, yaw, 0});
}

void GAMEPLAY_Script::Touch_Init() {
    Look_Drag_Reset();
}

void GAMEPLAY_Script::Player_Forward_Move_Init() {
    if (Link_Script::i()->GamePlay_Mode != GAMEPLAY_MODE::STAGE) return;
    const std::string& scene = engine::SceneManager::Current().activeSceneName();
    for (std::string_view name : kNoWalkScenes)
        if (scene == name) return;
    GAMECAMERA_Script* rig = GameCamera_Script.Get();
    if (!rig) return;
    engine::Transform& t = rig->gameObject().transform();
    Player_Start_Check = true;
    Player_Start_Pos = t.position();
    t.set_position(t.position() - t.forward() * kWalkBack);
}

void GAMEPLAY_Script::Player_Forward_Move_Start() {
    if (Link_Script::i()->GamePlay_Mode != GAMEPLAY_MODE::STAGE || !Player_Start_Check) return;
    Player_Start_Check = false;
    StartCoroutine(Player_Forward_Move_IEnumerator());
}

engine::Routine GAMEPLAY_Script::Player_Forward_Move_IEnumerator() {
    co_await engine::WaitForSeconds{0.5f};
    if (GAMECAMERA_Script* rig = GameCamera_Script.Get()) rig->Walk_Ani_Start();
    while (true) {
        GAMECAMERA_Script* rig = GameCamera_Script.Get();
        if (!rig) co_return;
        engine::Transform& t = rig->gameObject().transform();
        const float remaining = engine::Vector3::Distance(t.position(), Player_Start_Pos);
        const float step = kWalkSpeed * engine::Time::deltaTime();
        // A step that would reach or pass the point (a long frame) lands on it, so
        // the walk can never overshoot and carry on through the level.
        if (remaining <= kWalkArrive || step >= remaining) {
            t.set_position(Player_Start_Pos);
            rig->Walk_Ani_Stop();
            co_return;
        }
        t.set_position(t.position() + t.forward() * step);
        co_await engine::WaitForSeconds{engine::Time::deltaTime()};
    }
}
