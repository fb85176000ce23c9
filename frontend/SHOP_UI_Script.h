#pragma once

#include <string>
#include <vector>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "frontend/SHOP_LIST_ITEM_Script.h"
#include "services/IN_APP_PURCHASE_Driver.h"

// The currency shop: gold packs for real money (products 0 to 6, shop rows
// 50000 + j), coin for gold (rows 51000 + i), the free-gold advert panel, the
// offerwall and, for Korean players, the refund-policy page.
//
// The goods of a gold pack are granted by the purchase service for the product
// bought; the shop only shows the note of the product its driver started, so a
// tab switch while a payment is pending can never change what was bought.
class SHOP_UI_Script : public Button_Relay_Panel {
  public:
    static constexpr int Gold_Row_Key = 50000;
    static constexpr int Coin_Row_Key = 51000;

    std::vector<engine::Ref<SHOP_LIST_ITEM_Script>> Gold_List_Item;
    std::vector<engine::Ref<SHOP_LIST_ITEM_Script>> Coin_List_Item;
    engine::Ref<engine::GameObject> Gold_Slot_Select, Coin_Slot_Select;
    engine::Ref<engine::GameObject> Gold_List_Set_OJ, Coin_List_Set_OJ;
    engine::Ref<engine::Text> Top_UI_Coin_Text, Top_UI_Gold_Text;
    engine::Ref<engine::GameObject> Gold_Free_UI_OJ;
    engine::Ref<engine::Text> AD_Now_Get_Reword_Text, AD_Continue_Count_Text;
    engine::Ref<engine::GameObject> AD_Reword_Gold_Icon_Img_OJ, AD_Reword_Coin_Icon_Img_OJ;
    engine::Ref<engine::GameObject> Retraction_OJ;
    engine::Ref<engine::GameObject> Complete_Panel_OJ;
    engine::Ref<engine::Text> Complete_Note_Text;

    Delegate_Void UI_Exit_Del;
    SHOP_TYPE Shop_Type = SHOP_TYPE::GOLD;
    int InApp_List_Index = 0;
    bool Package_UI_Panel_Complete_Check = false;

    void UI_Init(SHOP_TYPE type, Delegate_Void exit);
    void Shop_UI_Init(SHOP_TYPE type);
    void Gold_Free_UI_Init();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;

  private:
    void Gold_Tab_Init();
    void Coin_Tab_Init();
    void Gold_Buy(int row);
    void Coin_Buy(int row);
    void Purchase_Watch();
    void Note_Show(const std::string& text);
    void Balances_Show();
    void Exit();

    IN_APP_PURCHASE_Driver Purchase;
    bool Closing = false;
};
