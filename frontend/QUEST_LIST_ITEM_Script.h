#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Button_Script;
class QUEST_UI_Script;

// One row of the missions screen: the mission's note, progress gauge and
// count, reward icon and amount, the reward button and the claimed mark. Its
// "Reward_Button" reports here and claims through the screen; a press on the
// row itself goes to the screen (it highlights the row).
class QUEST_LIST_ITEM_Script : public Button_Relay_Panel {
  public:
    engine::Ref<engine::Text> Quest_Note_Text;
    engine::Ref<engine::Image> Progress_Gauge_Now_Img;
    engine::Ref<engine::Text> Progress_Count_Text;
    engine::Ref<engine::Image> Reward_Type_Img;
    engine::Ref<engine::Image> Reward_Button_Img;
    engine::Ref<engine::GameObject> Reward_Get_Img_OJ;
    engine::Ref<engine::Text> Reward_Note_Text;
    engine::Ref<engine::GameObject> Card_Select_Img;
    int List_Index = 0;
    engine::Ref<QUEST_UI_Script> Quest_UI_Script;

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;
};
