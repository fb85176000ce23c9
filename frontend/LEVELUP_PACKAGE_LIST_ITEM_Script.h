#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Button_Script;
class LEVELUP_PACKAGE_Script;

// One reward step of a level-up package: its note, the level gauge, the claim
// button (touchable only while the step is unlocked and unclaimed) and the
// claimed mark. The row is a control of the panel (named after its step, it
// highlights the step); its "Reward_Button" reports to the row, which claims.
class LEVELUP_PACKAGE_LIST_ITEM_Script : public Button_Relay_Panel {
  public:
    engine::Ref<engine::Text> Levelup_Package_Note_Text;
    engine::Ref<engine::Image> Progress_Gauge_Now_Img;
    engine::Ref<engine::Text> Progress_Count_Text;
    engine::Ref<engine::Image> Reward_Button_Img;
    engine::Ref<engine::GameObject> Reward_Get_Img_OJ;
    engine::Ref<engine::Text> Reward_Note_Text;
    engine::Ref<engine::GameObject> Card_Select_Img;
    int List_Index = 0;
    engine::Ref<LEVELUP_PACKAGE_Script> LevelUp_Package_UI_Script;
    engine::Ref<Button_Script> Button;

    // Draws the step for a player of the given level.
    void Row_Draw(int index, int level_needed, int gold, int user_level, bool claimed);
    void Select_View(bool show);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;
};
