#pragma once

#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One row of the tier table: a grade, the points it needs and what it pays.
class PVP_GRADE_REWARD_Script : public Button_Relay_Panel {
  public:
    // Fills the row for grade g; the grade-1 row removes itself, as grade 1 pays nothing.
    void Set_Reward(int grade);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    std::vector<engine::Ref<engine::GameObject>> m_rewardList;  // coin, gold, grenade entries
    std::vector<engine::Ref<engine::GameObject>> Grade_Img;     // one badge per band
    engine::Ref<engine::Text> Grade_Text;
    engine::Ref<engine::Text> Require_Point;
    int Grade = 0;
    int Grade_Requirement = 0;
    std::vector<engine::Ref<engine::Text>> m_rewardCntText;
    engine::Ref<engine::GameObject> Received;
};
