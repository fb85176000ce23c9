#include "gameplay/Autoplay_Script.h"

#include <cmath>
#include <limits>

#include "core/Link_Script.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/resource/ComponentRegistry.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/Mission_Names.h"
#include "gameplay/WEAPON_Script.h"
#include "gameplay/ZOMBIE_Script.h"

GRIMHOLD_COMPONENT(Autoplay_Script, "Autoplay_Script")

namespace {

// Where the virtual finger of the look drag goes down (inside the left half).
constexpr float kFingerX = 10;
constexpr float kFingerY = 10;
constexpr float kCrowdDistance = 5;
constexpr int kCrowdCount = 3;

bool Within_Cone(float angle, int limit) {
    return angle < static_cast<float>(45 - limit) || angle > static_cast<float>(315 + limit);
}

float Wrap(float angle) {
    angle = std::fmod(angle, 360.0f);
    return angle < 0 ? angle + 360.0f : angle;
}

// A point of the zombie to aim at: its head, or its chest while a helmet still holds.
engine::Vector3 Aim_Point(const ZOMBIE_Script& zombie) {
    const engine::Vector3 feet = zombie.gameObject().transform().position();
    const engine::GameObject* head = zombie.Head_Shot_Target_OJ.Get();
    if (!head) return feet + engine::Vector3{0, 1.2f, 0};
    const engine::Vector3 top = head->transform().position();
    if (zombie.Helmet_HP > 0) return (feet + top) * 0.5f + (top - feet) * 0.15f;
    return top;
}

}  // namespace

void Autoplay_Script::Autoplay_Set(bool on) {
    Autoplay_On = on;
}

bool Autoplay_Script::Look_Angles(const GAMEPLAY_Script& driver, engine::Vector3 point, float& pitch,
                                  float& yaw) {
    const GAMECAMERA_Script* rig = driver.GameCamera_Script.Get();
    const engine::GameObject* aim = rig ? rig->Play_Camera_Rotation_OJ.Get() : nullptr;
    if (!aim) return false;
    const engine::Transform& t = aim->transform();
    const engine::Transform* parent = t.parent();
    engine::Vector3 to = point - t.position();
    if (parent) to = engine::Quaternion::Inverse(parent->rotation()) * to;
    const float length = to.magnitude();
    if (length < 1e-4f) return false;
    yaw = Wrap(engine::Mathf::Atan2(to.x, to.z) * engine::Mathf::Rad2Deg);
    // Looking down is a positive pitch.
    pitch = Wrap(-engine::Mathf::Asin(to.y / length) * engine::Mathf::Rad2Deg);
    return Within_Cone(pitch, driver.Limit_Angle_X) && Within_Cone(yaw, driver.Limit_Angle_Y);
}

void Autoplay_Script::Update() {
    if (!Autoplay_On) return;
    engine::GameObject* object = engine::GameObject::Find(Mission_Names::GamePlay_Script_OJ);
    GAMEPLAY_Script* driver = object ? object->GetComponent<GAMEPLAY_Script>() : nullptr;
    if (!driver) {
        holding_ = false;
        return;
    }
    if (driver->GamePlay_State != GAMEPLAY_STATE::GAME_PLAY) {
        Release(*driver);
        return;
    }
    Play_Step(*driver);
}

void Autoplay_Script::Release(GAMEPLAY_Script& driver) {
    if (holding_) driver.Shot_Button_Event(false);
    holding_ = false;
}

// Three or more living zombies coming for the player within 5 m of him call for a
// grenade; the throw itself refuses when none is left or one is in the air.
bool Autoplay_Script::Crowded(const GAMEPLAY_Script& driver) {
    const GAMECAMERA_Script* rig = driver.GameCamera_Script.Get();
    if (!rig) return false;
    const engine::Vector3 player = rig->gameObject().transform().position();
    int close = 0;
    for (const auto& [id, ref] : driver.Zombie_Script) {
        const ZOMBIE_Script* zombie = ref.Get();
        if (!zombie || zombie->Zombie_NOW_HP <= 0 || zombie->Enemy_Target != ENEMY_TARGET::PLAYER) continue;
        if (engine::Vector3::Distance(zombie->gameObject().transform().position(), player) <= kCrowdDistance)
            ++close;
    }
    return close >= kCrowdCount;
}

ZOMBIE_Script* Autoplay_Script::Target(GAMEPLAY_Script& driver, float& pitch, float& yaw) {
    const GAMECAMERA_Script* rig = driver.GameCamera_Script.Get();
    const engine::Camera* camera = rig ? rig->Play_Camera.Get() : nullptr;
    if (!camera) return nullptr;
    const engine::Vector3 eye = camera->gameObject().transform().position();
    ZOMBIE_Script* best = nullptr;
    float best_distance = std::numeric_limits<float>::infinity();
    for (int id : driver.Zombie_Ids()) {
        auto it = driver.Zombie_Script.find(id);
        ZOMBIE_Script* zombie = it == driver.Zombie_Script.end() ? nullptr : it->second.Get();
        if (!zombie || zombie->Zombie_NOW_HP <= 0 || zombie->Enemy_Target != ENEMY_TARGET::PLAYER) continue;
        const engine::Vector3 point = Aim_Point(*zombie);
        const float distance = engine::Vector3::Distance(eye, point);
        if (distance >= best_distance) continue;
        float p = 0, y = 0;
        if (!Look_Angles(driver, point, p, y)) continue;
        // In sight: the first thing along the line belongs to that zombie.
        const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(eye, point - eye);
        if (!hit || hit->root != &zombie->gameObject()) continue;
        best = zombie;
        best_distance = distance;
        pitch = p;
        yaw = y;
    }
    return best;
}

void Autoplay_Script::Play_Step(GAMEPLAY_Script& driver) {
    WEAPON_Script* weapon = driver.Weapon_In_Hand();
    if (!weapon) return;
    if (Crowded(driver)) driver.Grenade_Button_Event();
    if (weapon->Magazine_NOW <= 0) {
        // Let go so the shooting step leaves its empty state, then press reload.
        Release(driver);
        driver.Reload_Button_Event();
        return;
    }

    float pitch = 0, yaw = 0;
    ZOMBIE_Script* t = Target(driver, pitch, yaw);
    if (!t) {
        Release(driver);
        return;
    }
    // The look drag turns the aim by k degrees a pixel from where the drag began,
    // so the finger goes where the drag gives exactly the wanted angles.
    if (!driver.GameCamera_Rotation_First_Check) driver.GameCamera_Rotation_Operation(kFingerX, kFingerY);
    const Link_Script* hub = Link_Script::i();
    float k = hub->Option_Control * 0.12f;
    if (weapon->Zoom_State == ZOOM_STATE::ZOOM_IN) k = hub->Option_Zoom_Control * 0.15f;
    if (k <= 0) k = 0.01f;
    const float dx = engine::Mathf::DeltaAngle(driver.GameCamera_Now_Rotation_Y, yaw) / k;
    const float dy = engine::Mathf::DeltaAngle(driver.GameCamera_Now_Rotation_X, pitch) / k;
    driver.GameCamera_Rotation_Operation(driver.GameCamera_Before_Point_X + dx,
                                         driver.GameCamera_Before_Point_Y - dy);
    if (!holding_) driver.Shot_Button_Event(true);
    holding_ = true;
}
