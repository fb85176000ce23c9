#pragma once

// A small mission stage for the shells, the drone and the turret: the relaunchable
// phone, a disabled driver (so its state machine stays out of the way) holding one
// weapon in hand, the camera rig the helpers link to, and zombies that record
// their hits, each with a goal at a chosen distance.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Hit_Zombie.h"
#include "core/LinkScriptTestHub.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ScopedPhysicsQueries.h"
#include "engine/physics/ScriptedPhysics.h"
#include "gameplay/GAMECAMERA_Script.h"
#include "gameplay/GAMEPLAY_Script.h"
#include "gameplay/WEAPON_Script.h"
#include "gameplay/ZOMBIE_Script.h"

namespace helpertest {

inline constexpr int kHeadLayer = 10;

using hittest::Hit_Zombie;

struct Helper_Scene {
    Helper_Scene() {
        hub = phone.Launch();
        hub->Head_Shot_Target_Layer = kHeadLayer;
        engine::GameObject* driver_object = engine::GameObject::Create("GamePlay_Script_OJ");
        driver = driver_object->AddComponent<GAMEPLAY_Script>();
        driver->set_enabled(false);
        driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
        engine::GameObject* model = engine::GameObject::Create("Weapon_1");
        weapon = model->AddComponent<WEAPON_Script>();
        weapon->set_enabled(false);
        weapon->ATK = 40;
        weapon->Level = 1;
        weapon->Critical = -1;  // never critical
        driver->Weapon_Script[1] = engine::Ref<WEAPON_Script>(weapon);
        driver->Player_Gun_Index = 1;
        engine::GameObject* rig = engine::GameObject::Create("Camera_SET");
        rig->transform().set_position({0, 1.5f, -2});
        rig->AddComponent<GAMECAMERA_Script>()->set_enabled(false);
    }

    // A zombie at `at` whose goal is `goal_distance` away (straight ahead of it).
    Hit_Zombie* Zombie(int id, engine::Vector3 at, float goal_distance = 5, float hp = 100,
                       ENEMY_TARGET side = ENEMY_TARGET::PLAYER) {
        engine::GameObject* root = engine::GameObject::Create("Zombie_" + std::to_string(id));
        root->transform().set_position(at);
        auto* zombie = root->AddComponent<Hit_Zombie>();
        zombie->Zombie_ID = id;
        zombie->Zombie_Name = "Zombie_" + std::to_string(id);
        zombie->Zombie_NOW_HP = hp;
        zombie->Enemy_Target = side;
        engine::GameObject* goal = engine::GameObject::Create("Goal_" + std::to_string(id));
        goal->transform().set_position(at + engine::Vector3{0, 0, -goal_distance});
        zombie->End_Position_OJ = engine::Ref<engine::GameObject>(goal);
        driver->Zombie_Script[id] = engine::Ref<ZOMBIE_Script>(zombie);
        return zombie;
    }

    // A collider under `parent` (or at the root) with a tag and layer.
    engine::BoxCollider* Part(engine::GameObject* parent, const std::string& tag, int layer = 0,
                              engine::Vector3 at = {}) {
        engine::GameObject* part = engine::GameObject::Create(tag, parent ? &parent->transform() : nullptr);
        part->set_tag(tag);
        part->set_layer(layer);
        part->transform().set_position(at);
        return part->AddComponent<engine::BoxCollider>();
    }

    // A scripted ray hit on a collider.
    static engine::RaycastHit Hit_On(engine::Collider& collider, engine::Vector3 point) {
        return engine::RaycastHit::On(collider, point, {0, 0, -1}, 1);
    }

    // Root objects of that name alive now.
    int Count(const std::string& name) {
        int n = 0;
        for (engine::Transform* root : phone.runtime().world().Roots())
            if (root->gameObject().name() == name && !root->gameObject().destroyPending()) ++n;
        return n;
    }
    engine::GameObject* First(const std::string& name) {
        for (engine::Transform* root : phone.runtime().world().Roots())
            if (root->gameObject().name() == name && !root->gameObject().destroyPending())
                return &root->gameObject();
        return nullptr;
    }

    void Step(int frames = 1) { phone.Step(frames); }

    hubtest::QuietLog quiet;
    hubtest::Phone phone;
    Link_Script* hub = nullptr;
    GAMEPLAY_Script* driver = nullptr;
    WEAPON_Script* weapon = nullptr;
};

}  // namespace helpertest
