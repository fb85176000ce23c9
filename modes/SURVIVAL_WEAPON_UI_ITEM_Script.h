#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Button_Script;

// One row of the survival armoury's list: the weapon's picture, rank colours and
// icon, name, lock, equip and selection marks, and its bullet-type mark.
class SURVIVAL_WEAPON_UI_ITEM_Script : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Image>> Rank_BG_Img;  // 0 rank colour, 1 the same faded
    engine::Ref<engine::GameObject> Weapon_Select_Img;
    engine::Ref<engine::Image> Weapon_Img;
    engine::Ref<engine::Text> Weapon_Name_Text;
    engine::Ref<engine::GameObject> Lock_Img;
    engine::Ref<engine::Image> Rank_Icon_Img;
    engine::Ref<engine::GameObject> Equip_UI_OJ;
    // Entry k is the mark of bullet type k + 1.
    std::vector<engine::Ref<engine::GameObject>> Bullet_Type_Img_OJ;
    engine::Ref<Button_Script> Button_Event_Script;
    int Index = 0;
};
