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

class MAINMENU_Top_UI_Script;
class SURVIVAL_WEAPON_OJ_Script;
class SURVIVAL_WEAPON_UI_ITEM_Script;
class TWEEN_Effect_Script;

// The survival armoury, opened from the survival-defence lobby: every survival
// weapon in list order, bought with gold or coin, its attack, fire speed and
// critical raised one level at a time (or all three at once for the weapons of
// that kind), and equipped as the player's or the companion's weapon. The two
// special weapons lead to their package offers while locked.
class SURVIVAL_WEAPON_UI_Script : public Button_Relay_Panel {
  public:
    using UPGRADE_TYPE = ALLDATA::SW_UPGADE_LEVEL_TYPE;

    static constexpr float Gauge_Ease = 5.0f;
    static constexpr float Particle_Turn_Speed = 30.0f;
    static constexpr float Complete_Panel_Time = 1.0f;
    static constexpr std::uint8_t Rank_BG_Alpha = 114;
    // Gauge scales of attack, fire speed and critical.
    static constexpr std::array<float, 3> Player_Gauge_Scale{150.0f, 0.8f, 10.0f};
    static constexpr std::array<float, 3> AI_Gauge_Scale{80.0f, 0.6f, 5.0f};

    // ---- Template references ------------------------------------------------------
    engine::Ref<engine::GameObject> Lock_UI_OJ;
    engine::Ref<engine::Text> Lock_Weapon_Name_Text;
    engine::Ref<engine::Text> Lock_Weapon_Unlock_Text;
    engine::Ref<engine::Image> Lock_Rank_Icon_Img;
    engine::Ref<engine::GameObject> UnLock_UI_OJ;
    engine::Ref<engine::Text> UnLock_Weapon_Name_Text;
    engine::Ref<engine::Image> UnLock_Rank_Icon_Img;
    engine::Ref<engine::GameObject> Atk_UI_Button_OJ;
    engine::Ref<engine::Text> Atk_Note_Text;
    engine::Ref<engine::Text> Atk_Level_Text;
    engine::Ref<engine::GameObject> Atk_Select_Img_OJ;
    engine::Ref<engine::GameObject> Atk_UI_Gauge_Button_OJ;
    engine::Ref<engine::GameObject> Speed_UI_Button_OJ;
    engine::Ref<engine::Text> Speed_Note_Text;
    engine::Ref<engine::Text> Speed_Level_Text;
    engine::Ref<engine::GameObject> Speed_Select_Img_OJ;
    engine::Ref<engine::GameObject> Speed_UI_Gauge_Button_OJ;
    engine::Ref<engine::GameObject> Critical_UI_Button_OJ;
    engine::Ref<engine::Text> Critical_Note_Text;
    engine::Ref<engine::Text> Critical_Level_Text;
    engine::Ref<engine::GameObject> Critical_Select_Img_OJ;
    engine::Ref<engine::GameObject> Critical_UI_Gauge_Button_OJ;
    engine::Ref<engine::GameObject> ALL_UI_Button_OJ;
    engine::Ref<engine::Text> ALL_Note_Text;
    engine::Ref<engine::Text> ALL_Level_Text;
    engine::Ref<engine::GameObject> ALL_Select_Img_OJ;
    engine::Ref<engine::Text> Weapon_Info_Text;
    // Three each: attack, fire speed, critical.
    std::vector<engine::Ref<engine::Image>> Gauge_Now_Img;
    std::vector<engine::Ref<engine::Image>> Gauge_Upgrade_Img;
    std::vector<engine::Ref<engine::Text>> Gauge_Point_Text;
    std::vector<engine::Ref<engine::GameObject>> Gauge_Particle_OJ;
    std::vector<engine::Ref<TWEEN_Effect_Script>> Gauge_Point_Text_Tween;
    engine::Ref<engine::GameObject> Buy_Gold_Button_OJ;
    engine::Ref<engine::Text> Gold_Buy_Price_Text;
    engine::Ref<engine::GameObject> Buy_Coin_Button_OJ;
    engine::Ref<engine::Text> Coin_Buy_Price_Text;
    engine::Ref<engine::GameObject> Upurade_Button_OJ;
    engine::Ref<engine::Text> Coin_Upgrade_Price_Text;
    engine::Ref<engine::GameObject> Upgrade_Gold_Icon_Img_OJ;
    engine::Ref<engine::GameObject> Upgrade_Coin_Icon_Img_OJ;
    engine::Ref<engine::GameObject> Equip_Button_OJ;
    engine::Ref<engine::GameObject> InApp_Buy_Button_OJ;
    engine::Ref<engine::GameObject> Upgrade_Complete_Panel_OJ;
    engine::Ref<engine::ScrollRect> ScrollList_ScrollRect;
    engine::Ref<engine::RectTransform> ScrollList_Content;
    engine::Ref<engine::GridLayoutGroup> ScrollList_GridLayoutGroup;
    engine::Ref<MAINMENU_Top_UI_Script> MainMenu_Top_UI_Script;

    // ---- State -----------------------------------------------------------------------
    engine::Ref<SURVIVAL_WEAPON_OJ_Script> Survival_Weapon_OJ_Script;
    std::map<int, engine::Ref<SURVIVAL_WEAPON_UI_ITEM_Script>> Survival_Weapon_List_Item;
    Delegate_Void UI_Exit_Del;
    int Now_Select_Index = 0;
    bool ScrillList_Move_Check = false;
    float Gauge_Ani_Time = 0;
    std::array<float, 3> Gauge_Now_UI_Num{};
    std::array<float, 3> Gauge_Upgrade_UI_Num{};
    std::array<float, 3> Gauge_Point_UI_Num{};
    UPGRADE_TYPE Upgrade_Type = UPGRADE_TYPE::ATK_TYPE;
    int Upgrade_Gold_Price = 0;
    int Upgrade_Coin_Price = 0;
    bool Operation_Check = false;

    void UI_Init(bool Player_Weapon_Check, SURVIVAL_WEAPON_OJ_Script* Survival_Weapon_OJ_Script,
                 Delegate_Void UI_Exit_Del);
    void Weapon_Scroll_Init();
    void Scroll_List_Item_Make(int index);
    void Equip_UI_Init();
    void Select_Weapon_UI_Init(int index, UPGRADE_TYPE type);
    void Buy_Gold_Button_Event();
    void Buy_Coin_Button_Event();
    void Upgrade_Button_Event();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    // The stat page a weapon opens on: all at once for weapons of that kind.
    static UPGRADE_TYPE Type_By_Kind(int index);

  protected:
    void Update() override;

  private:
    enum class BUY_OFFER { NONE, GOLD, COIN };
    // The buy button a card shows: none for owned and special weapons.
    static BUY_OFFER Buy_Offer(int index);

    void Row_Draw(SURVIVAL_WEAPON_UI_ITEM_Script& row, int index);
    void Stat_Texts_Draw(int index, UPGRADE_TYPE type);
    void Gauges_Draw(int index);
    void Upgrade_Price_Draw(int index, UPGRADE_TYPE type);
    void Buy_Buttons_Draw(int index);
    void After_Purchase();
    void Buy(BUY_OFFER offer);
    void Package_Open();
    void Exit();
    void Gauge_Step(float dt);
    engine::Routine Complete_Panel_Hide();

    // Set while an upgrade is on offer for the shown stat.
    bool Upgrade_Offered = false;
    bool Closing = false;
};
