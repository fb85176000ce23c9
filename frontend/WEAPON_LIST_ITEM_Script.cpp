/*
 * Registers the weapons-list row's fields and makes its bullet-type icon. The row starts with type
 * -1, and the first call with a type of 0 or more fixes it, so the list can redraw a row
 * repeatedly without piling up icons.
 */
#include "frontend/WEAPON_LIST_ITEM_Script.h"

#include "core/Button_Script.h"
#include "engine/resource/ComponentRegistry.h"
#include "frontend/Bullet_Type_Icon.h"

GRIMHOLD_COMPONENT(WEAPON_LIST_ITEM_Script, "WEAPON_LIST_ITEM_Script",
                   t.Field("Weapon_Img", &WEAPON_LIST_ITEM_Script::Weapon_Img)
                       .Field("Weapon_Select_Img", &WEAPON_LIST_ITEM_Script::Weapon_Select_Img)
                       .Field("Lock_Img", &WEAPON_LIST_ITEM_Script::Lock_Img)
                       .Field("Slot_1_Equip_Img", &WEAPON_LIST_ITEM_Script::Slot_1_Equip_Img)
                       .Field("Slot_2_Equip_Img", &WEAPON_LIST_ITEM_Script::Slot_2_Equip_Img)
                       .Field("m_rankIcon", &WEAPON_LIST_ITEM_Script::m_rankIcon)
                       .Field("m_rankBack", &WEAPON_LIST_ITEM_Script::m_rankBack)
                       .Field("Weapon_Name_Text", &WEAPON_LIST_ITEM_Script::Weapon_Name_Text)
                       .Field("List_Item_Order_Text", &WEAPON_LIST_ITEM_Script::List_Item_Order_Text)
                       .Field("Hot_Img_OJ", &WEAPON_LIST_ITEM_Script::Hot_Img_OJ)
                       .Field("m_bulletTr", &WEAPON_LIST_ITEM_Script::m_bulletTr))

void WEAPON_LIST_ITEM_Script::SetBulletType(int type) {
    // A stored type of 0 or more means the icon has been made. Weapon_Scroll_Init redraws existing
    // rows, and each redraw comes through here again.
    if (m_nBulletType >= 0) return;
    m_nBulletType = type;
    Bullet_Type_Icon::Make(type, m_bulletTr.Get());
}
