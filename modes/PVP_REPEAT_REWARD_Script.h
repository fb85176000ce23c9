#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/ALLDATA.h"
#include "core/Button_Relay_Panel.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One play-count reward on the player-versus-player lobby's track: earned
// when enough matches have been played, claimed once with "Reward_Get_Button".
class PVP_REPEAT_REWARD_Script : public Button_Relay_Panel {
  public:
    static constexpr int kNotEarned = 0;
    static constexpr int kClaimable = 1;
    static constexpr int kClaimed = 2;

    // Fills the row for its position `_Count` (1 to 8) on the track.
    void Init(const ALLDATA::PVP_PLAYCOUNT_REWARD_CLASS& class_data, int _Count);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    std::vector<engine::Ref<engine::GameObject>> Reward_Type_OJ;
    std::vector<engine::Ref<engine::Image>> Reward_Image;
    std::vector<engine::Ref<engine::Text>> Reward_Text;
    engine::Ref<engine::GameObject> Complete_Check_OJ;
    engine::Ref<engine::Text> NumberText;
    engine::Ref<engine::GameObject> Reward_Get_Button_OJ;
    engine::Ref<engine::GameObject> Reward_Info_OJ;
    engine::Ref<engine::Image> Button_Reward_Img;
    engine::Ref<engine::GameObject> Receive_Img_OJ;
    engine::Ref<engine::Image> Reward_Img;
    // Sprite names in the interface sheet, entry t - 1 for reward type t.
    std::vector<std::string> Item_Img;
    int Reward_State = kNotEarned;
    int Count = 0;
    ALLDATA::PVP_PLAYCOUNT_REWARD_CLASS Reward_class_data;

  private:
    std::array<int, 3> Types() const;
    std::array<int, 3> Values() const;
    void Claim();
    void Show_State();
};
