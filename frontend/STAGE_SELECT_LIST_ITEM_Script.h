/*
 * Holds the references through which one stage's state is drawn: selection, clearing, rank, day
 * count, unlock marks and reward.
 */
#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Button_Script;

// One stage cell of the stage selection list. The panel fills it; the cell only
// carries its parts.
class STAGE_SELECT_LIST_ITEM_Script : public engine::Component {
  public:
    engine::Ref<Button_Script> Button_Event_Script;
    engine::Ref<engine::GameObject> Select_Img_OJ;
    // Shown with Enabled_Skull_Img_OJ for a record above 0; otherwise Clear_NO_BG_Img_OJ and
    // Disabled_Skull_Img_OJ show instead.
    engine::Ref<engine::GameObject> Clear_OK_BG_Img_OJ;
    engine::Ref<engine::GameObject> Clear_NO_BG_Img_OJ;
    engine::Ref<engine::GameObject> Disabled_Skull_Img_OJ;
    engine::Ref<engine::GameObject> Enabled_Skull_Img_OJ;
    // Enabled only when the record has a rank name.
    engine::Ref<engine::Image> Rank_Img;
    engine::Ref<engine::GameObject> Survival_Unlock_OJ;
    engine::Ref<engine::GameObject> BossRaid_Unlock_OJ;
    engine::Ref<engine::GameObject> PVP_Unlock_OJ;
    engine::Ref<engine::GameObject> Boss_Stage_OJ;
    engine::Ref<engine::Image> Survival_Unlock_Img;
    engine::Ref<engine::Image> BossRaid_Unlock_Img;
    engine::Ref<engine::Image> Boss_Stage_Img;
    engine::Ref<engine::Image> PVP_Unlock_Img;
    // Used up to stage 80; Grimhold_Later_Count_UI_OJ replaces it from stage 81.
    engine::Ref<engine::GameObject> Grimhold_Count_UI_OJ;
    engine::Ref<engine::Image> Grimhold_Count_Prefix_Img;
    engine::Ref<engine::Text> Day_Count_Text;
    // Takes the place of the number at stage 80.
    engine::Ref<engine::Image> Day_Img;
    engine::Ref<engine::GameObject> Grimhold_Later_Count_UI_OJ;
    engine::Ref<engine::Text> Day_Later_Count_Text;
    std::vector<engine::Ref<engine::Image>> Days_Later_Img;
    engine::Ref<engine::GameObject> Reward_Img_OJ;
    engine::Ref<engine::Text> Reward_Text;
    // The key within the area, starting at 0, not the stage number.
    int Index = 0;
};
