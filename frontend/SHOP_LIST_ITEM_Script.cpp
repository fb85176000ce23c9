/*
 * Writes the two strings a caller has already formatted into the row's labels; a label whose
 * reference resolves to null is skipped without affecting the other.
 */
#include "frontend/SHOP_LIST_ITEM_Script.h"

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(SHOP_LIST_ITEM_Script, "SHOP_LIST_ITEM_Script",
                   t.Field("Count_Text", &SHOP_LIST_ITEM_Script::Count_Text)
                       .Field("Price_Text", &SHOP_LIST_ITEM_Script::Price_Text))

void SHOP_LIST_ITEM_Script::Row_Set(const std::string& count, const std::string& price) {
    if (engine::Text* text = Count_Text.Get()) text->set_text(count);
    if (engine::Text* text = Price_Text.Get()) text->set_text(price);
}
