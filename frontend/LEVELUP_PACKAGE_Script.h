#pragma once

#include <array>
#include <map>
#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "services/IN_APP_PURCHASE_Driver.h"

class LEVELUP_PACKAGE_LIST_ITEM_Script;

enum class LEVELUP_PACKAGE_TYPE : int {
    NONE = 0,
    PACKAGE_1 = 1,
    PACKAGE_2 = 2,
    PACKAGE_3 = 3,
    PACKAGE_4 = 4
};

// The level-up package panel: four packages as tabs, each with its reward
// track of steps (unlocked by player level, each paying its gold once when
// claimed) and, until bought, its purchase offer (store products 7 to 10).
//
// The goods of a package are granted by the purchase service for the product
// bought; the panel only shows the note of the product its driver started, and
// ignores its controls while that purchase is watched, so a tab switch during a
// payment can never change what was bought.
class LEVELUP_PACKAGE_Script : public Button_Relay_Panel {
  public:
    static constexpr int Package_COUNT = 4;
    // Store product of package 1; package n is product First_Product + n - 1.
    static constexpr int First_Product = 7;
    static constexpr const char* Row_Template = "0_MainMenu_Prefab/LevelUp_Package_List_Item";

    engine::Ref<engine::Text> Coin_Num_Text;
    engine::Ref<engine::Text> Gold_Num_Text;
    engine::Ref<engine::GameObject> Package_1_Slot_Select, Package_2_Slot_Select, Package_3_Slot_Select,
        Package_4_Slot_Select;
    engine::Ref<engine::GameObject> Package_1_Scroll_OJ, Package_2_Scroll_OJ, Package_3_Scroll_OJ,
        Package_4_Scroll_OJ;
    engine::Ref<engine::GameObject> Package_1_Scroll_Content, Package_2_Scroll_Content,
        Package_3_Scroll_Content, Package_4_Scroll_Content;
    engine::Ref<engine::GameObject> Buy_Package_1_OJ, Buy_Package_2_OJ, Buy_Package_3_OJ, Buy_Package_4_OJ;
    engine::Ref<engine::Text> Buy_Package_1_Value_Text, Buy_Package_2_Value_Text, Buy_Package_3_Value_Text,
        Buy_Package_4_Value_Text;
    engine::Ref<engine::GameObject> Buy_Note_Panel_OJ;
    engine::Ref<engine::Text> Buy_Note_Panel_Text;

    Delegate_Void UI_Exit_Del;
    LEVELUP_PACKAGE_TYPE LevelUp_Package_Now_Type = LEVELUP_PACKAGE_TYPE::NONE;
    std::string Now_Select_OJ_Name;
    bool Package_UI_Panel_Complete_Check = false;
    // Package n's rows (index n - 1) by their step's Package_Index as text.
    std::array<std::map<std::string, engine::Ref<LEVELUP_PACKAGE_LIST_ITEM_Script>>, Package_COUNT>
        Package_List_Item;

    void UI_Init(Delegate_Void exit);
    void Package_UI_Init(LEVELUP_PACKAGE_TYPE type);
    // Claims the step named (its Package_Index as text) of package type.
    void Reward_Button_Init(LEVELUP_PACKAGE_TYPE type, const std::string& name);
    void List_Item_In_Button_Event(const std::string& name);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;

  private:
    void Package_Steps_Init(int package);
    void Step_Draw(int package, int index);
    void Step_Select(const std::string& name);
    void Purchase_Watch();
    void Note_Show(const std::string& text);
    void Balances_Show();
    void Exit();

    IN_APP_PURCHASE_Driver Purchase;
    bool Closing = false;
};
