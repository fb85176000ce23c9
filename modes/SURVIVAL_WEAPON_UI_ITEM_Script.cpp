/*
 * Binds the widgets of one armoury list row to its template; the row has no behaviour of its own
 * here, and SURVIVAL_WEAPON_UI_Script fills it in.
 */
#include "modes/SURVIVAL_WEAPON_UI_ITEM_Script.h"

#include "core/Button_Script.h"
#include "engine/resource/ComponentRegistry.h"

// Index is not bound: it stays 0 until Scroll_List_Item_Make sets it on the new row.
GRIMHOLD_COMPONENT(SURVIVAL_WEAPON_UI_ITEM_Script, "SURVIVAL_WEAPON_UI_ITEM_Script",
                   t.Field("Rank_BG_Img", &SURVIVAL_WEAPON_UI_ITEM_Script::Rank_BG_Img)
                       .Field("Weapon_Select_Img", &SURVIVAL_WEAPON_UI_ITEM_Script::Weapon_Select_Img)
                       .Field("Weapon_Img", &SURVIVAL_WEAPON_UI_ITEM_Script::Weapon_Img)
                       .Field("Weapon_Name_Text", &SURVIVAL_WEAPON_UI_ITEM_Script::Weapon_Name_Text)
                       .Field("Lock_Img", &SURVIVAL_WEAPON_UI_ITEM_Script::Lock_Img)
                       .Field("Rank_Icon_Img", &SURVIVAL_WEAPON_UI_ITEM_Script::Rank_Icon_Img)
                       .Field("Equip_UI_OJ", &SURVIVAL_WEAPON_UI_ITEM_Script::Equip_UI_OJ)
                       .Field("Bullet_Type_Img_OJ", &SURVIVAL_WEAPON_UI_ITEM_Script::Bullet_Type_Img_OJ)
                       .Field("Button_Event_Script", &SURVIVAL_WEAPON_UI_ITEM_Script::Button_Event_Script))
