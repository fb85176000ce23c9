#pragma once

#include <string>
#include <string_view>

#include "core/Button_Relay_Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "services/IN_APP_PURCHASE_Driver.h"

// What the offer panels (special shop, special weapon, package panel) share.
class Offer_Panel {
  public:
    // The price label of a store product: the store's price (after `before`)
    // in the device build once the store has listed its prices, else "BUY".
    static std::string Price_Text(int Product_Index, std::string_view before = "");

    // The completion note of a watched purchase: Text_Data(Goods_Text) and
    // "received" on success, the failure text on failure; nothing otherwise.
    // True when a note was shown.
    static bool Note_Show(const IN_APP_PURCHASE_Driver::Buy_Result& result, int Goods_Text,
                          const engine::Ref<engine::GameObject>& note,
                          const engine::Ref<engine::Text>& label);
    static void Note_Show(const std::string& text, const engine::Ref<engine::GameObject>& note,
                          const engine::Ref<engine::Text>& label);

    // The back key of a front-most offer panel while nothing is being bought:
    // the note's OK while the note shows, else the exit control.
    static void Back_Key_Step(Button_Relay_Panel& panel, const IN_APP_PURCHASE_Driver& purchase,
                              const engine::Ref<engine::GameObject>& note, const char* exit);
};
