/*
 * Shows the shared shortage notice and, on yes, opens the captured shop tab through the menu or
 * the hub.
 */
#include "frontend/Goods_Empty_Shop.h"

#include "core/Link_Script.h"
#include "engine/object/Ref.h"
#include "frontend/MAINMENU_Script.h"

void Goods_Empty_Shop::Open(SHOP_TYPE tab, MAINMENU_Script* menu) {
    // Held by Ref, so a menu destroyed before the answer is skipped.
    engine::Ref<MAINMENU_Script> owner(menu);
    Link_Script::i()->GOODS_EMPTY_Panel([owner, tab](bool yes) {
        if (!yes) return;
        if (MAINMENU_Script* m = owner.Get()) m->Shop_UI_Button_Event(tab);
    });
}

void Goods_Empty_Shop::Open_Hub_Shop(SHOP_TYPE tab) {
    Link_Script::i()->GOODS_EMPTY_Panel([tab](bool yes) {
        if (yes) Link_Script::i()->Shop_UI_Panel_View(tab, nullptr);
    });
}
