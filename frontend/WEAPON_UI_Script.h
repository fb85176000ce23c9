#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frontend/Bullet_Type_Icon.h"

class MAINMENU_Script;
class WEAPON_LIST_ITEM_Script;

// The weapons screen of the main menu: the list of every mission weapon, the
// selected weapon's details, its purchase with gold or coin, upgrades up to
// level 9, ammunition, and the two-slot panel. Made once by the menu and
// reused; it acts only while the menu is in its weapons state.
class WEAPON_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int Star_Count = 9;
    static constexpr int Max_Level = 9;
    static constexpr float Star_Step_Time = 0.02f;
    static constexpr float Model_Turn_Speed = 30.0f;

    // ---- Template references ------------------------------------------------------
    engine::Ref<engine::ScrollRect> Weapon_List_Scroll;
    engine::Ref<engine::RectTransform> Weapon_List_Content;
    engine::Ref<engine::GridLayoutGroup> Weapon_List_Grid;
    engine::Ref<engine::Text> Unlock_Text;
    engine::Ref<engine::Text> Magazine_Text;
    engine::Ref<engine::Text> Bullet_Now_Text;
    engine::Ref<engine::Text> Bullet_Total_Text;
    engine::Ref<engine::Text> Bullet_Price_Text;
    engine::Ref<engine::Text> Info_Text;
    engine::Ref<engine::Text> Name_Text;
    engine::Ref<engine::Image> Rank_Icon_Img;
    engine::Ref<engine::GameObject> Bullet_Icon_Parent;
    std::vector<engine::Ref<engine::Image>> Gauge_Now_Img;      // 4
    std::vector<engine::Ref<engine::Image>> Gauge_Upgrade_Img;  // 2
    std::vector<engine::Ref<engine::Text>> Gauge_Point_Text;    // 2
    engine::Ref<engine::Text> DC_Time_Text;
    engine::Ref<engine::Text> DC_Price_Text;
    engine::Ref<engine::Text> Gold_Price_Text;
    engine::Ref<engine::Text> Coin_Price_Text;
    engine::Ref<engine::Text> Upgrade_Price_Text;
    engine::Ref<engine::GameObject> Buy_Gold_Button_OJ;
    engine::Ref<engine::GameObject> Buy_Coin_Button_OJ;
    engine::Ref<engine::GameObject> Upurade_Button_OJ;
    engine::Ref<engine::GameObject> Equip_Button_OJ;
    engine::Ref<engine::GameObject> InApp_Buy_Button_OJ;
    engine::Ref<engine::GameObject> Weapon_Bullet_Buy_Button;
    engine::Ref<engine::GameObject> DisCount_Set_OJ;
    engine::Ref<engine::GameObject> Weapon_Change_Panel_OJ;
    std::vector<engine::Ref<engine::GameObject>> Weapon_Level_Icon;
    engine::Ref<engine::GameObject> Weapon_Level_Icon_Set_OJ;
    // The slot panel's places: 0 slot 1, 1 slot 2, 2 the selected weapon.
    std::vector<engine::Ref<engine::Image>> Slot_Weapon_Img;
    std::vector<engine::Ref<engine::Text>> Slot_Name_Text;
    std::vector<engine::Ref<engine::GameObject>> Slot_Bullet_Parent;
    std::vector<engine::Ref<engine::Image>> Slot_Rank_Icon;
    std::vector<engine::Ref<engine::Image>> Slot_Rank_Back;
    std::vector<engine::Ref<engine::Image>> Slot_Rank_Back_Alpha;

    // ---- State -----------------------------------------------------------------------
    int Now_Select_Index = 0;
    std::map<int, engine::Ref<WEAPON_LIST_ITEM_Script>> Weapon_List_Item;
    int Star_Icon_Ani_State = -1;
    float Star_Icon_Ani_Time = 0;
    float Gauge_Ani_Time = 0;
    std::array<float, 4> Gauge_Now_UI_Num{};
    std::array<float, 2> Gauge_Upgrade_UI_Num{};
    std::array<float, 2> Gauge_Point_UI_Num{};
    bool ScrillList_Move_Check = false;

    void Weapon_UI_Init(int index);
    void Panel_View(bool show);
    void Weapon_Scroll_Init();
    void Select_Weapon_UI_Init(int index, bool showModel);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // The gold a purchase costs: the list price, or 70 % of it during the
    // weapon's sale rounded half to even. The price shown is the same number.
    static int Gold_Price(int Unlock_Gold_Price, bool sale);
    // The coin the upgrade from level L costs.
    static int Upgrade_Price(int Upgrade_Coin_Price, int level);
    // The progress caption of a locked weapon's unlock condition.
    static std::string Unlock_Progress_Text(int index);

  protected:
    void Awake() override;
    void Update() override;

  private:
    MAINMENU_Script* Menu() const;
    void Buy_Gold();
    void Buy_Coin();
    void Upgrade();
    void Buy_Bullet();
    void Slot_Panel_Open();
    void Slot_Select(int slot);
    void After_Purchase(bool showModel);
    void Goods_Empty(LOCK_STATE state);
    void Purchase_Missions();
    void Unlock_Text_Init(int index, int lockState);
    void Row_Draw(WEAPON_LIST_ITEM_Script& row, int index);
    void Slot_Place_Draw(int place, int index, Bullet_Type_Icon& icons);
    void Star_Step();
    void Gauge_Step(float dt);
    void Sale_Step();
    void Scroll_Step(float dt);
    void Star_Blink(int n);

    engine::Ref<MAINMENU_Script> MainMenu;
    Bullet_Type_Icon m_bulletIconDic;
    Bullet_Type_Icon m_selectBulleIconDic;
    Bullet_Type_Icon m_slot1BulletIconDic;
    Bullet_Type_Icon m_slot2BulletIconDic;
    std::array<float, 4> Gauge_Now_Target{};
    std::array<float, 2> Gauge_Upgrade_Target{};
    std::array<float, 2> Gauge_Point_Target{};
};
