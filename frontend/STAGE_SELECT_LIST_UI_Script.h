#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class MAINMENU_Script;
class MAINMENU_Top_UI_Script;
class STAGE_SELECT_LIST_ITEM_Script;

// Stage selection: one area of 20 stages at a time as a row of cells, paging
// through the open areas, the two equipped weapons, the consumable-item shop
// and the start of the selected stage. Created for each opening.
class STAGE_SELECT_LIST_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int kCells = 20;
    static constexpr int kItems = 4;

    // ---- Template fields ------------------------------------------------------------
    engine::Ref<engine::ScrollRect> ScrollList_ScrollRect;
    engine::Ref<engine::RectTransform> ScrollList_Content;
    engine::Ref<engine::GridLayoutGroup> ScrollList_GridLayoutGroup;
    engine::Ref<engine::Text> Area_Text;
    engine::Ref<engine::GameObject> Left_Button_OJ;
    engine::Ref<engine::GameObject> Right_Button_OJ;
    engine::Ref<engine::GameObject> Reward_View_Button_OJ;
    engine::Ref<engine::Text> Progress_Value_Text;
    engine::Ref<engine::GameObject> Slot_Tap_1_Select_Img_OJ;
    engine::Ref<engine::GameObject> Slot_Tap_2_Select_Img_OJ;
    engine::Ref<engine::Image> Slot_Weapon_Img;
    engine::Ref<engine::Text> Slot_Weapon_Name_Text;
    engine::Ref<engine::Text> Slot_Weapon_Bullet_Text;
    engine::Ref<engine::Image> Slot_Weapon_Rank;
    engine::Ref<engine::Image> Slot_Weapon_Rank_Back;
    engine::Ref<engine::Image> Slot_Weapon_Rank_Back_Alpha;
    std::vector<engine::Ref<engine::GameObject>> Slot_Bullet_Type_OJ;
    std::vector<engine::Ref<engine::GameObject>> Item_Check_Img_OJ;
    std::vector<engine::Ref<engine::Text>> Item_Count_Text;
    engine::Ref<engine::Text> Item_Title_text;
    engine::Ref<engine::Text> Item_Info_text;
    engine::Ref<engine::Image> Item_Gold_Coin_Img;
    engine::Ref<engine::Text> Item_Buy_Price_Text;
    engine::Ref<engine::GameObject> GameStart_Button_OJ;
    engine::Ref<engine::GameObject> Reward_UI_Panel_OJ;
    engine::Ref<engine::Text> Area_Num_Text;
    std::vector<engine::Ref<engine::GameObject>> Area_Reward_OJ;
    engine::Ref<MAINMENU_Top_UI_Script> MainMenu_Top_UI_Script;
    engine::Ref<MAINMENU_Script> MainMenu_Script;
    Delegate_Bool UI_Exit_Bool;

    // ---- State -----------------------------------------------------------------------
    bool ScrillList_Move_Check = false;
    int Now_Area_Index = 1;
    int Max_Area_Index = 1;
    std::array<int, kCells> Area_Data{};
    int Now_Select_Index = 0;
    int Now_Select_Item_Index = 0;

    // ---- Defaults ----------------------------------------------------------------------
    std::array<engine::Color, 3> Text_Color{engine::Color{1, 0.133f, 0, 0.392f},
                                            engine::Color{1, 0.133f, 0, 0.784f},
                                            engine::Color{1, 1, 1, 0.392f}};
    std::array<std::string, 5> Rank_Img_Name{"d", "c", "b", "a", "s"};
    std::array<int, kItems> Item_Buy_Price{10, 1, 1500, 5};
    std::map<int, engine::Ref<STAGE_SELECT_LIST_ITEM_Script>> Stage_List_Item;

    // The fixed word before an area's number.
    static constexpr const char* Area_Word = "AREA ";

    void UI_Init(MAINMENU_Script* controller, Delegate_Bool callback);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;
    void Game_Start();
    void Area_View(int area);
    void Weapon_Slot_View(int weapon);
    void Item_Select(int item);

    // The distance label of stage s to stage 80: after it s - 80, before it 80 - s, none at 80.
    static int Stage_Countdown(int stage);
    // A cell's control name: exactly its key in decimal, 0 to 19.
    static bool Cell_Key(const std::string& name, int& key);

  protected:
    void Update() override;

  private:
    void Cell_Build(int key);
    void Cell_Select(int key);
    void Item_Buy();
    void Review_Check();
    void Exit(bool weapon_change);
    bool Closing = false;
};
