#pragma once

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "frontend/Closing_Notice_Panel.h"

// What the offerwall paid: the currency's icon and "x" with the amount.
class TAPJOY_REWORD_UI_Script : public Closing_Notice_Panel {
  public:
    TAPJOY_REWORD_UI_Script() : Closing_Notice_Panel("OK_Button") {}

    engine::Ref<engine::GameObject> Gold_Icon_Img_OJ, Coin_Icon_Img_OJ;
    engine::Ref<engine::Text> Reword_Num_Text;

    void UI_Init(bool gold, const std::string& amount, Delegate_Void exit);
};
