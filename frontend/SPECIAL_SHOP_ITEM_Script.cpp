/*
 * Registers one offer row of the special shop and answers whether its sold-out mark is showing.
 */
#include "frontend/SPECIAL_SHOP_ITEM_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(SPECIAL_SHOP_ITEM_Script, "SPECIAL_SHOP_ITEM_Script",
                   t.Field("Button_Event_Script", &SPECIAL_SHOP_ITEM_Script::Button_Event_Script)
                       .Field("Price_Text", &SPECIAL_SHOP_ITEM_Script::Price_Text)
                       .Field("Sold_Out_Img_OJ", &SPECIAL_SHOP_ITEM_Script::Sold_Out_Img_OJ)
                       .Field("Index", &SPECIAL_SHOP_ITEM_Script::Index))

bool SPECIAL_SHOP_ITEM_Script::Sold_Out() const {
    // A row with no mark object counts as unsold and can still be bought.
    const engine::GameObject* mark = Sold_Out_Img_OJ.Get();
    return mark && mark->activeSelf();
}
