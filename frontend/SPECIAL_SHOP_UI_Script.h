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
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frontend/SPECIAL_SHOP_ITEM_Script.h"
#include "services/IN_APP_PURCHASE_Driver.h"

// The special shop: seven offer rows (the two special weapons, the two survival
// weapons and three bundles) in a list that scrolls itself to the row bought,
// with sold-out marks on what the player owns. The goods come from the
// purchase service by product; the shop shows the note and the marks.
class SPECIAL_SHOP_UI_Script : public Button_Relay_Panel {
  public:
    // The store product of rows 0 to 6.
    static constexpr std::array<int, 7> Package_Price_Index = {11, 15, 16, 13, 14, 17, 18};

    std::vector<engine::Ref<SPECIAL_SHOP_ITEM_Script>> List_Item_Script;
    engine::Ref<engine::ScrollRect> List_Scroll;
    engine::Ref<engine::RectTransform> List_Content;
    engine::Ref<engine::GridLayoutGroup> List_Grid;
    engine::Ref<engine::GameObject> Complete_Panel_OJ;
    engine::Ref<engine::Text> Complete_Note_Text;

    Delegate_Void UI_Exit_Del;
    int Now_Select_Index = 0;
    bool ScrillList_Move_Check = false;
    bool First_InApp_Check = false;
    std::map<int, engine::Ref<SPECIAL_SHOP_ITEM_Script>> Weapon_Package_List_Item;

    void UI_Init(Delegate_Void exit);
    // Registers the rows not yet registered and switches on the sold-out marks.
    void Stage_Scroll_Init();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;

  private:
    void Row_Buy(int row);
    void Purchase_Watch();
    void Exit();

    IN_APP_PURCHASE_Driver Purchase;
    bool Closing = false;
};
