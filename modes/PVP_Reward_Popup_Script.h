#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/Ref.h"

namespace engine {
class Animation;
class GameObject;
class Text;
}  // namespace engine
class LANGUAGE_Script;
struct PVP_Grade_Reward;

enum class PVP_REWARD_TYPE { NONE = 0, TIER = 1, REPEAT = 2 };

// The popup that shows what a grade promotion or a play-count reward paid.
// Filling it grants the grade rewards; the player block is saved right after
// the grant, so ending the game with the popup open loses nothing. "OkBtn" or
// the back key closes it.
class PVP_Reward_Popup_Script : public Button_Relay_Panel {
  public:
    static constexpr int kRewardKinds = 6;  // coins, gold, grenades, shields, quick reloads, double EXP
    static constexpr int kGradeUpTitle = 45;
    static constexpr int kPlayCountTitle = 2000004;

    // The reward of the current grade.
    void Set_Quest(PVP_REWARD_TYPE _type);
    // The summed reward of the listed grades (the rest of the entries 0).
    void Set_Quest(PVP_REWARD_TYPE _type, std::span<const int> _stack);
    // Shows three type/value pairs of a play-count reward granted elsewhere.
    void Set_Quest(std::span<const int, 3> _rewardtype, std::span<const int, 3> _rewardvalue,
                   Delegate_Void callback);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // Entry t - 1 for reward type t; the template holds six of each.
    std::vector<engine::Ref<engine::GameObject>> m_rewardList;
    engine::Ref<LANGUAGE_Script> m_title;
    std::vector<engine::Ref<engine::Text>> m_rewardCntText;
    engine::Ref<engine::Animation> m_anim;
    Delegate_Void UI_Exit_Del;

  protected:
    void Update() override;

  private:
    void Title(int text_index);
    void Entry(int kind, bool shown, int value);
    // Grants a grade reward, shows its entries and keeps both the grant and
    // the cleared promotion flag at once.
    void Show_Grade_Reward(int grade, const PVP_Grade_Reward& reward);
    void Play();
    void Close();
    bool Closing = false;
};
