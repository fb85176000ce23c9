/*
 * Fills the payout notice and opens it: the gold flag switches one currency icon on and the other
 * off, the amount gets its "x", and the base class takes the exit callback.
 */
#include "frontend/TAPJOY_REWORD_UI_Script.h"

#include <utility>

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(TAPJOY_REWORD_UI_Script, "TAPJOY_REWORD_UI_Script",
                   t.Field("Gold_Icon_Img_OJ", &TAPJOY_REWORD_UI_Script::Gold_Icon_Img_OJ)
                       .Field("Coin_Icon_Img_OJ", &TAPJOY_REWORD_UI_Script::Coin_Icon_Img_OJ)
                       .Field("Reword_Num_Text", &TAPJOY_REWORD_UI_Script::Reword_Num_Text))

void TAPJOY_REWORD_UI_Script::UI_Init(bool gold, const std::string& amount, Delegate_Void exit) {
    if (engine::GameObject* icon = Gold_Icon_Img_OJ.Get()) icon->SetActive(gold);
    if (engine::GameObject* icon = Coin_Icon_Img_OJ.Get()) icon->SetActive(!gold);
    if (engine::Text* text = Reword_Num_Text.Get()) text->set_text("x" + amount);
    // Opened last, when the icons and amount are already set.
    Notice_Open(std::move(exit));
}
