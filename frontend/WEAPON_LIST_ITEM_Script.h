#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Button_Script;

// One row of the weapons list: the weapon's picture, rank, name, list number,
// lock and slot marks, and its bullet-type icon (made once, on first need).
class WEAPON_LIST_ITEM_Script : public engine::Component {
  public:
    int Index = 0;
    int m_nBulletType = -1;
    engine::Ref<engine::Image> Weapon_Img;
    engine::Ref<engine::GameObject> Weapon_Select_Img;
    engine::Ref<engine::GameObject> Lock_Img;
    engine::Ref<engine::GameObject> Slot_1_Equip_Img;
    engine::Ref<engine::GameObject> Slot_2_Equip_Img;
    engine::Ref<engine::Image> m_rankIcon;
    std::vector<engine::Ref<engine::Image>> m_rankBack;
    engine::Ref<engine::Text> Weapon_Name_Text;
    engine::Ref<engine::Text> List_Item_Order_Text;
    engine::Ref<engine::GameObject> Hot_Img_OJ;
    engine::Ref<engine::GameObject> m_bulletTr;
    engine::Ref<Button_Script> Button;

    // Makes the row's bullet-type icon; later calls keep the first type.
    void SetBulletType(int type);
};
