#pragma once

// Real zombie bodies (not the driver tests' stand-ins) on a flat crowd arena, with a
// driver that is never stepped: tests set its state by hand.

#include <string>

#include "engine/nav/NavSurface.h"
#include "engine/object/Transform.h"
#include "gameplay/MissionTestScene.h"

namespace zombietest {

// A zombie body with the stats the driver writes.
struct Zombie_Setup : ::testing::Test {
    missiontest::Mission mission{GAMEPLAY_MODE::STAGE};
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");

    ZOMBIE_Script* Make(int key, int kind, ZOMBIE_ATK_TYPE attack, int id = 7) {
        engine::GameObject* body = engine::Templates::Instantiate("2_Char_Prefab/" + std::to_string(key));
        EXPECT_NE(body, nullptr);
        if (!body) return nullptr;
        auto* zombie = body->GetComponent<ZOMBIE_Script>();
        zombie->Zombie_ID = id;
        zombie->Zombie_Name = std::to_string(id);
        zombie->Zombie_Sex = kind;
        zombie->Zombie_Atk_Type = attack;
        zombie->Zombie_MAX_HP = zombie->Zombie_NOW_HP = 90;
        zombie->Zombie_Move_Speed = 1.5f;
        return zombie;
    }
};

// A flat arena with a goal 20 units ahead of the zombies' start.
struct Zombie_Walk : Zombie_Setup {
    GAMEPLAY_Script* driver = nullptr;
    engine::GameObject* goal = engine::GameObject::Create("Zombie_Navi_End_Pos_0");

    void SetUp() override {
        engine::GameObject* ground = engine::GameObject::Create("Ground");
        auto* surface = ground->AddComponent<engine::NavSurface>();
        surface->center = {0, -0.1f, 0};
        surface->size = {40, 0.2f, 40};
        engine::GameObject* holder = engine::GameObject::Create("Driver_Holder");
        holder->SetActive(false);
        driver = holder->AddComponent<GAMEPLAY_Script>();
        driver->GamePlay_State = GAMEPLAY_STATE::GAME_PLAY;
        goal->transform().set_position({0, 0, 10});
    }

    // A melee walker of the first story kind, set off toward the goal.
    ZOMBIE_Script* Walker(int key = 120101, int kind = 0, ZOMBIE_ATK_TYPE attack = ZOMBIE_ATK_TYPE::APPROACH,
                          int id = 7) {
        ZOMBIE_Script* zombie = Make(key, kind, attack, id);
        zombie->Zombie_Atk_Distance = 100;
        zombie->Animator_Idel_Index = zombie->Animator_Move_Index = zombie->Animator_Atk_Index = 1;
        zombie->GamePlay_Script = engine::Ref(driver);
        zombie->transform().set_position({0, 0, -10});
        zombie->Zombie_Init();
        zombie->End_Navi_Pos = "Zombie_Navi_End_Pos_0";
        zombie->Zombie_Move_State = ZOMBIE_MOVE_STATE::NORMAL_START;
        return zombie;
    }

    void Step_Until(ZOMBIE_Script* zombie, ZOMBIE_MOVE_STATE state, int limit) {
        for (int i = 0; i < limit && zombie->Zombie_Move_State != state; ++i) mission.Step();
    }
};

}  // namespace zombietest
