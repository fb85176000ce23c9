/*
 * Passes a press on the row's reward button to the missions screen, which checks and pays the
 * claim. The row decides nothing itself: it supplies only its object name and the screen's current
 * tab.
 */
#include "frontend/QUEST_LIST_ITEM_Script.h"

#include "engine/resource/ComponentRegistry.h"
#include "frontend/QUEST_UI_Script.h"

GRIMHOLD_COMPONENT(QUEST_LIST_ITEM_Script, "QUEST_LIST_ITEM_Script",
                   t.Field("Quest_Note_Text", &QUEST_LIST_ITEM_Script::Quest_Note_Text)
                       .Field("Progress_Gauge_Now_Img", &QUEST_LIST_ITEM_Script::Progress_Gauge_Now_Img)
                       .Field("Progress_Count_Text", &QUEST_LIST_ITEM_Script::Progress_Count_Text)
                       .Field("Reward_Type_Img", &QUEST_LIST_ITEM_Script::Reward_Type_Img)
                       .Field("Reward_Button_Img", &QUEST_LIST_ITEM_Script::Reward_Button_Img)
                       .Field("Reward_Get_Img_OJ", &QUEST_LIST_ITEM_Script::Reward_Get_Img_OJ)
                       .Field("Reward_Note_Text", &QUEST_LIST_ITEM_Script::Reward_Note_Text)
                       .Field("Card_Select_Img", &QUEST_LIST_ITEM_Script::Card_Select_Img))

void QUEST_LIST_ITEM_Script::Button_Down_Event(const std::string&) {}

void QUEST_LIST_ITEM_Script::Button_Up_Event(const std::string& name) {
    if (name != "Reward_Button") return;
    // The object's name is parsed as the mission id, so it must stay plain decimal digits or the
    // claim is refused. Without a screen reference the press does nothing.
    if (QUEST_UI_Script* screen = Quest_UI_Script.Get())
        screen->Reward_Button_Init(screen->Quest_Now_Type, gameObject().name());
}
