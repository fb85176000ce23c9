#pragma once

#include "core/Button_Script.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// One offer row of the special shop: its button, price and sold-out mark.
class SPECIAL_SHOP_ITEM_Script : public engine::Component {
  public:
    engine::Ref<Button_Script> Button_Event_Script;
    engine::Ref<engine::Text> Price_Text;
    engine::Ref<engine::GameObject> Sold_Out_Img_OJ;
    int Index = 0;

    bool Sold_Out() const;
};
