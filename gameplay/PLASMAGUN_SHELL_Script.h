#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/LAUNCHER_SHELL_Script.h"

class GAMEPLAY_Script;

// A plasma shell: only the collider it touches first takes the hit. Nothing in the
// game launches one; it flies as its template sets it moving.
class PLASMAGUN_SHELL_Script : public engine::Component {
  public:
    engine::Ref<GAMEPLAY_Script> GamePlay_Script;
    float Move_Speed = 0;
    engine::Ref<engine::Rigidbody> Rigidbody_Component;
    SHELL_KIND_STATE Shell_Kind_State = SHELL_KIND_STATE::LAUNCHER;
    std::vector<engine::Collider*> Hit_Colliders;

  protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    void Update() override;
    bool Done = false;
};
