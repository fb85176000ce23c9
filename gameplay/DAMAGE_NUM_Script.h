#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// A floating damage number on the interface canvas ("10_Effect_Prefab/Damage_Num_OJ").
// Positions are screen pixels: it drifts up toward its target, fades out and goes
// after 1.5 s; red for a critical hit.
class DAMAGE_NUM_Script : public engine::Component {
  public:
    engine::Ref<engine::Text> Damage_Num;
    bool Operation_Check = false;
    engine::Vector3 Target_Pos;
    float Color_Alpha = 0;
    bool Critical_Check = false;

    void Damage_Num_Init(engine::Vector3 position, int number, bool critical);
    // Survival defence: exactly at the point, a shorter rise, never critical.
    void New_Survaval_Damage_Num_Init(int number, engine::Vector3 position);

    static constexpr float Life_Time = 1.5f;

  protected:
    void Awake() override;

  private:
    void Update() override;
    void Begin(engine::Vector3 start, float rise, int number, bool critical);
    void Paint();
};
