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
#include "gameplay/LAUNCHER_SHELL_Script.h"

class TURRET_Script;

// A survival-defence turret's shell ("10_Effect_Prefab/Launcher_Shell_AI_OJ"). Its
// blast has the turret's radius and a budget of hits; barrels and thrown objects
// are not its business.
class LAUNCHER_SHELL_AI_Script : public engine::Component {
  public:
    engine::Ref<engine::Rigidbody> Rigidbody_Component;
    engine::Ref<TURRET_Script> Turret_Script;
    bool Opearation_Check = false;
    float Move_Speed = 0;
    int Zombie_Damage_MAX = 0;
    float OverlapSphere_Value = 0;
    std::map<std::string, ONE_CHECK_CLASS> One_Check;
    std::vector<engine::Collider*> Hit_Colliders;

    void Launcher_Shell_Init(TURRET_Script* turret, engine::Vector3 position, engine::Quaternion rotation,
                             int _Zombie_Damage_MAX, float _OverlapSphere_Value);

  protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    void Update() override;
    bool Done = false;
};
