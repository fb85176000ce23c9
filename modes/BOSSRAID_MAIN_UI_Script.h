#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ALLDATA.h"
#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class BOSSRAID_LIST_ITEM_Script;
class MAINMENU_Script;
class MAINMENU_Top_UI_Script;
class TWEEN_Effect_Script;

// The boss-raid lobby: the raid stages with their lock and reward, the support
// drone's stats and upgrade, the two special weapon packages while their weapons
// are not owned, and the tickets left. It calls back once: true starts the
// selected raid stage, false leaves. Created for each opening.
class BOSSRAID_MAIN_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int kLockNoteText = 1000143;
    static constexpr int kValueText = 1000153;
    static constexpr int kCriticalText = 1000154;
    static constexpr float kNoteSeconds = 1.0f;

    // ---- Template fields ------------------------------------------------------------
    engine::Ref<engine::Text> Drone_Level_Text;
    engine::Ref<engine::Text> Ticket_Count_Text;
    engine::Ref<engine::ScrollRect> ScrollList_ScrollRect;
    engine::Ref<engine::RectTransform> ScrollList_Content;
    engine::Ref<engine::GridLayoutGroup> ScrollList_GridLayoutGroup;
    engine::Ref<engine::Image> Atk_Gauge_Value_Img;
    engine::Ref<engine::Image> Speed_Gauge_Value_Img;
    engine::Ref<engine::Image> Critical_Gauge_Value_Img;
    engine::Ref<engine::Image> Atk_Gauge_Upgrade_Value_Img;
    engine::Ref<engine::Image> Speed_Gauge_Upgrade_Value_Img;
    engine::Ref<engine::Image> Critical_Gauge_Upgrade_Value_Img;
    engine::Ref<engine::Text> Atk_Value_Text;
    engine::Ref<engine::Text> Speed_Value_Text;
    engine::Ref<engine::Text> Critical_Value_Text;
    engine::Ref<engine::GameObject> Upgrade_Button_OJ;
    engine::Ref<engine::GameObject> Upgrade_Gold_Icon_Img_OJ;
    engine::Ref<engine::GameObject> Upgrade_Coin_Icon_Img_OJ;
    engine::Ref<engine::Text> Upgrade_Price_Text;
    std::vector<engine::Ref<TWEEN_Effect_Script>> Upgrade_Text_Tween;
    engine::Ref<engine::GameObject> UpgradeMAX_OJ;
    engine::Ref<engine::GameObject> Boss_Unlock_Note_Panel_OJ;
    engine::Ref<engine::Text> Boss_Unlock_Note_Text;
    engine::Ref<engine::GameObject> Upgrade_Note_Panel_OJ;
    engine::Ref<engine::GameObject> Weapon_Special_Button_OJ;
    engine::Ref<engine::GameObject> Weapon_Flame_Thrower_Button_OJ;
    engine::Ref<MAINMENU_Top_UI_Script> MainMenu_Top_UI_Script;

    // ---- State -----------------------------------------------------------------------
    engine::Ref<MAINMENU_Script> MainMenu_Script;
    Delegate_Bool UI_Exit_Bool;
    bool ScrillList_Move_Check = false;
    int Now_Select_Index = 0;
    std::map<int, engine::Ref<BOSSRAID_LIST_ITEM_Script>> BossRaid_List_Item;
    engine::RoutineHandle Upgrade_Note_Panel_Routine;
    engine::RoutineHandle Boss_Unlock_Note_Panel_Routine;

    void UI_Init(MAINMENU_Script* controller, Delegate_Bool callback);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    void Boss_Raid_Scroll_Init();
    BOSSRAID_LIST_ITEM_Script* Scroll_List_Item_Make(int stage);
    void Drone_Info_UI_Init();
    void Boss_Raid_Mode_Start();
    void Drone_Upgrade_Button_Event();

    // The 0-based selection on opening: the stage before the first locked one,
    // else the last stage of the raid table.
    static int First_Selection(const std::array<uint8_t, 20>& clear_state, int stages);
    // The price of the next drone level from the current level's row: coin when
    // it has a coin cost, else gold; free when it has neither.
    struct Price {
        SHOP_TYPE currency = SHOP_TYPE::COIN;
        int amount = 0;
    };
    static Price Upgrade_Price(const ALLDATA::BOSSRAID_DRONE_DATA_CLASS& now);

  protected:
    void Update() override;

  private:
    // The clear state of raid stage s (1-based); 0 (locked) outside the 20 stages.
    static int Clear_State(int stage);
    void Ticket_Line(bool opening);
    void Package_Buttons();
    void Select(int stage);
    void Lock_Note(int stage);
    void Close(bool start);
    engine::Routine Hide_After(engine::Ref<engine::GameObject> panel);
    bool Closing = false;
};
