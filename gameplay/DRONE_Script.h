#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "gameplay/ZOMBIE_Script.h"

class GAMEPLAY_Script;

// The boss-raid drone ("5_Boss_Raid_Prefab/Drone_1000"). Its flight and firing
// come with the drone; here it keeps what the driver hands it.
class DRONE_Script : public engine::Component {
  public:
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    const Zombie_Registry* Zombie_Script = nullptr;
    std::vector<engine::Ref<engine::GameObject>> Drone_Move_Point;

    virtual void Drone_Init(engine::Ref<GAMEPLAY_Script> driver, const Zombie_Registry* zombies,
                            std::vector<engine::Ref<engine::GameObject>> points) {
        GamePlay_Script = driver;
        Zombie_Script = zombies;
        Drone_Move_Point = std::move(points);
    }
};
