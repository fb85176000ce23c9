/*
 * Registers the stage cell as a component and ties its parts to the names the registry knows them
 * by. The cell has no behaviour of its own. The stage list panel places it from a template, keeps
 * it while the player pages through the areas, and redraws it through these references for each
 * new area.
 */
#include "frontend/STAGE_SELECT_LIST_ITEM_Script.h"

#include "core/Button_Script.h"
#include "engine/resource/ComponentRegistry.h"

// The names are plain strings, so renaming a member does not change them; a name changed here must
// be changed wherever it is used as well. Index is left out on purpose of the list: Cell_Build
// sets it to the cell's key right after placing the cell. Days_Later_Img is the one part that
// holds several images, and they are tinted together.
GRIMHOLD_COMPONENT(STAGE_SELECT_LIST_ITEM_Script, "STAGE_SELECT_LIST_ITEM_Script",
                   t.Field("Button_Event_Script", &STAGE_SELECT_LIST_ITEM_Script::Button_Event_Script)
                       .Field("Select_Img_OJ", &STAGE_SELECT_LIST_ITEM_Script::Select_Img_OJ)
                       .Field("Clear_OK_BG_Img_OJ", &STAGE_SELECT_LIST_ITEM_Script::Clear_OK_BG_Img_OJ)
                       .Field("Clear_NO_BG_Img_OJ", &STAGE_SELECT_LIST_ITEM_Script::Clear_NO_BG_Img_OJ)
                       .Field("Disabled_Skull_Img_OJ", &STAGE_SELECT_LIST_ITEM_Script::Disabled_Skull_Img_OJ)
                       .Field("Enabled_Skull_Img_OJ", &STAGE_SELECT_LIST_ITEM_Script::Enabled_Skull_Img_OJ)
                       .Field("Rank_Img", &STAGE_SELECT_LIST_ITEM_Script::Rank_Img)
                       .Field("Survival_Unlock_OJ", &STAGE_SELECT_LIST_ITEM_Script::Survival_Unlock_OJ)
                       .Field("BossRaid_Unlock_OJ", &STAGE_SELECT_LIST_ITEM_Script::BossRaid_Unlock_OJ)
                       .Field("PVP_Unlock_OJ", &STAGE_SELECT_LIST_ITEM_Script::PVP_Unlock_OJ)
                       .Field("Boss_Stage_OJ", &STAGE_SELECT_LIST_ITEM_Script::Boss_Stage_OJ)
                       .Field("Survival_Unlock_Img", &STAGE_SELECT_LIST_ITEM_Script::Survival_Unlock_Img)
                       .Field("BossRaid_Unlock_Img", &STAGE_SELECT_LIST_ITEM_Script::BossRaid_Unlock_Img)
                       .Field("Boss_Stage_Img", &STAGE_SELECT_LIST_ITEM_Script::Boss_Stage_Img)
                       .Field("PVP_Unlock_Img", &STAGE_SELECT_LIST_ITEM_Script::PVP_Unlock_Img)
                       .Field("Grimhold_Count_UI_OJ", &STAGE_SELECT_LIST_ITEM_Script::Grimhold_Count_UI_OJ)
                       .Field("Grimhold_Count_Prefix_Img",
                              &STAGE_SELECT_LIST_ITEM_Script::Grimhold_Count_Prefix_Img)
                       .Field("Day_Count_Text", &STAGE_SELECT_LIST_ITEM_Script::Day_Count_Text)
                       .Field("Day_Img", &STAGE_SELECT_LIST_ITEM_Script::Day_Img)
                       .Field("Grimhold_Later_Count_UI_OJ",
                              &STAGE_SELECT_LIST_ITEM_Script::Grimhold_Later_Count_UI_OJ)
                       .Field("Day_Later_Count_Text", &STAGE_SELECT_LIST_ITEM_Script::Day_Later_Count_Text)
                       .Field("Days_Later_Img", &STAGE_SELECT_LIST_ITEM_Script::Days_Later_Img)
                       .Field("Reward_Img_OJ", &STAGE_SELECT_LIST_ITEM_Script::Reward_Img_OJ)
                       .Field("Reward_Text", &STAGE_SELECT_LIST_ITEM_Script::Reward_Text))
