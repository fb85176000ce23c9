#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/Shared_Types.h"
#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frontend/Weapon_Item_Lobby.h"

class MAINMENU_Script;
class MAINMENU_Top_UI_Script;
class STAGE_SELECT_LIST_ITEM_Script;

// Stage selection: one area of 20 stages at a time as a row of cells, paging
// through the open areas, the two equipped weapons, the consumable-item shop
// and the start of the selected stage. Created for each opening.
class STAGE_SELECT_LIST_UI_Script : public Weapon_Item_Lobby {
  public:
    static constexpr int kCells = 20;

    // ---- Template fields ------------------------------------------------------------
    engine::Ref<engine::ScrollRect> ScrollList_ScrollRect;
    engine::Ref<engine::RectTransform> ScrollList_Content;
    engine::Ref<engine::GridLayoutGroup> ScrollList_GridLayoutGroup;
    engine::Ref<engine::Text> Area_Text;
    engine::Ref<engine::GameObject> Left_Button_OJ;
    engine::Ref<engine::GameObject> Right_Button_OJ;
    engine::Ref<engine::GameObject> Reward_View_Button_OJ;
    engine::Ref<engine::Text> Progress_Value_Text;
    engine::Ref<engine::GameObject> Reward_UI_Panel_OJ;
    engine::Ref<engine::Text> Area_Num_Text;
    std::vector<engine::Ref<engine::GameObject>> Area_Reward_OJ;

    // ---- State -----------------------------------------------------------------------
    bool ScrillList_Move_Check = false;
    int Now_Area_Index = 1;
    int Max_Area_Index = 1;
    std::array<int, kCells> Area_Data{};
    int Now_Select_Index = 0;

    // ---- Defaults ----------------------------------------------------------------------
    std::array<engine::Color, 3> Text_Color{engine::Color{1, 0.133f, 0, 0.392f},
                                            engine::Color{1, 0.133f, 0, 0.784f},
                                            engine::Color{1, 1, 1, 0.392f}};
    std::array<std::string, 5> Rank_Img_Name{"d", "c", "b", "a", "s"};
    std::map<int, engine::Ref<STAGE_SELECT_LIST_ITEM_Script>> Stage_List_Item;

    // The fixed word before an area's number.
    static constexpr const char* Area_Word = "AREA ";

    void UI_Init(MAINMENU_Script* controller, Delegate_Bool callback);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;
    void Game_Start();
    void Area_View(int area);

    // The distance label of stage s to stage 80: after it s - 80, before it 80 - s, none at 80.
    static int Stage_Countdown(int stage);
    // A cell's control name: exactly its key in decimal, 0 to 19.
    static bool Cell_Key(const std::string& name, int& key);

  protected:
    void Update() override;

  private:
    void Cell_Build(int key);
    void Cell_Select(int key);
    void Review_Check();
    void Exit(bool weapon_change);
};
