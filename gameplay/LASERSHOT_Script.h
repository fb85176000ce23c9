#pragma once

#include <array>

#include "engine/fx/LineRenderer.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// The tracer of an ordinary shot ("10_Effect_Prefab/Shot_Laser", the turret's
// "Turret_Shot_Laser"): a two-point line whose tail closes on its head by a fixed
// fraction per frame, so it shrinks toward the hit point and goes.
class LASERSHOT_Script : public engine::Component {
  public:
    engine::Ref<engine::LineRenderer> LineRenderer_Component;
    bool LineRenderer_Move_Check = false;
    std::array<engine::Vector3, 2> LineRenderer_Pos{};  // tail, head
    float LineRenderer_Move_Speed = 0;

    void Laser_Shot_Init(engine::Vector3 Start_Pos, engine::Vector3 Target_Pos, float Speed);

  protected:
    void Awake() override;

  private:
    void Update() override;
};
