#pragma once

#include "core/Shared_Types.h"

class MAINMENU_Script;

// The not-enough-goods notice of the menu's screens: its yes opens the
// currency shop on the tab of the goods that were short; its no does nothing.
class Goods_Empty_Shop {
  public:
    static void Open(SHOP_TYPE tab, MAINMENU_Script* menu);
    // The same notice whose yes opens the shop through the hub, with no callback.
    static void Open_Hub_Shop(SHOP_TYPE tab);
};
