#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/Hit_Resolver.h"
#include "gameplay/ZOMBIE_Script.h"

class GAMEPLAY_Script;

enum class SHELL_KIND_STATE : int { LAUNCHER = 0, ROCKET = 1 };

// The zombies one shell has already damaged, by name.
struct ONE_CHECK_CLASS {
    std::string OJ_Name;
};

// A launcher shell or rocket of the player or the rival ("10_Effect_Prefab/Launcher_Shell_OJ",
// "RPG_Rocket_OJ"). It pushes itself along its forward axis every frame; its first
// collision blasts everything within reach, each zombie at most once.
class LAUNCHER_SHELL_Script : public engine::Component {
  public:
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    float Move_Speed = 0;
    engine::Ref<engine::Rigidbody> Rigidbody_Component;
    SHELL_KIND_STATE Shell_Kind_State = SHELL_KIND_STATE::LAUNCHER;
    std::map<std::string, ONE_CHECK_CLASS> One_Check;
    std::vector<engine::Collider*> Hit_Colliders;
    // Whose shell it is: the blast reaches only the zombies going for that side, and a
    // barrel it sets off kills that side's zombies. The rival sets AI after the init.
    ENEMY_TARGET Shooter_Side = ENEMY_TARGET::PLAYER;

    void Launcher_Shell_Init(SHELL_KIND_STATE kind, engine::Vector3 position, engine::Quaternion rotation,
                             float speed);

    static constexpr float Life_Time = 5;
    static float Blast_Radius(SHELL_KIND_STATE kind) {
        return kind == SHELL_KIND_STATE::ROCKET ? 4.0f : 3.0f;
    }

  protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Update() override;
    void Blast(engine::Vector3 contact);
    GAMEPLAY_Script* Driver();
    Hit_Policy Policy();
    const Zombie_Registry* Registry();
    bool Done = false;
};
