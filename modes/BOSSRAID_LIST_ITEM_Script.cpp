/*
 * Registers the raid row as a component and ties its members to template fields by name, so the
 * lobby can reach the row's texts, images and button through them. There is no behaviour here: the
 * lobby writes the contents and switches the lock, reward and selection objects.
 */
#include "modes/BOSSRAID_LIST_ITEM_Script.h"

#include "core/Button_Script.h"
#include "engine/resource/ComponentRegistry.h"

// Index is bound as well, but the lobby overwrites it with the stage number when it makes the row.
GRIMHOLD_COMPONENT(BOSSRAID_LIST_ITEM_Script, "BOSSRAID_LIST_ITEM_Script",
                   t.Field("Button_Event_Script", &BOSSRAID_LIST_ITEM_Script::Button_Event_Script)
                       .Field("Stage_Number_Text", &BOSSRAID_LIST_ITEM_Script::Stage_Number_Text)
                       .Field("Boss_Img", &BOSSRAID_LIST_ITEM_Script::Boss_Img)
                       .Field("Select_Img_OJ", &BOSSRAID_LIST_ITEM_Script::Select_Img_OJ)
                       .Field("Clear_Reward_Text_OJ", &BOSSRAID_LIST_ITEM_Script::Clear_Reward_Text_OJ)
                       .Field("First_Clear_Reward_Text_OJ",
                              &BOSSRAID_LIST_ITEM_Script::First_Clear_Reward_Text_OJ)
                       .Field("Reward_Coin_Value_Text", &BOSSRAID_LIST_ITEM_Script::Reward_Coin_Value_Text)
                       .Field("Reward_Gold_Value_Text", &BOSSRAID_LIST_ITEM_Script::Reward_Gold_Value_Text)
                       .Field("Lock_UI_OJ", &BOSSRAID_LIST_ITEM_Script::Lock_UI_OJ)
                       .Field("Arrow_Img_OJ", &BOSSRAID_LIST_ITEM_Script::Arrow_Img_OJ)
                       .Field("Index", &BOSSRAID_LIST_ITEM_Script::Index))
