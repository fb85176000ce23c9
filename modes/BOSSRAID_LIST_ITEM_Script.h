#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Button_Script;

// One raid stage of the boss-raid lobby's list: its number, boss picture, lock,
// selection mark and the reward it pays (first-clear until cleared). The lobby
// fills it; the row's button reports the stage number to the lobby.
class BOSSRAID_LIST_ITEM_Script : public engine::Component {
  public:
    engine::Ref<Button_Script> Button_Event_Script;
    engine::Ref<engine::Text> Stage_Number_Text;
    engine::Ref<engine::Image> Boss_Img;
    engine::Ref<engine::GameObject> Select_Img_OJ;
    engine::Ref<engine::GameObject> Clear_Reward_Text_OJ;
    engine::Ref<engine::GameObject> First_Clear_Reward_Text_OJ;
    engine::Ref<engine::Text> Reward_Coin_Value_Text;
    engine::Ref<engine::Text> Reward_Gold_Value_Text;
    engine::Ref<engine::GameObject> Lock_UI_OJ;
    engine::Ref<engine::GameObject> Arrow_Img_OJ;
    // The raid stage this row stands for.
    int Index = 0;
};
