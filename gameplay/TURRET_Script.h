#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "gameplay/ZOMBIE_Script.h"

class GAMEPLAY_Script;

// A survival-defence turret of the scene. Its aiming and firing come with the
// turret; here it keeps what the driver hands it.
class TURRET_Script : public engine::Component {
  public:
    int Turret_Index = 0;

    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    const Zombie_Registry* Zombie_Script = nullptr;

    virtual void Turret_Init(engine::Ref<GAMEPLAY_Script> driver, const Zombie_Registry* zombies) {
        GamePlay_Script = driver;
        Zombie_Script = zombies;
    }
};
