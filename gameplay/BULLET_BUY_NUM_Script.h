#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The ammunition label the head-up display raises after a purchase
// ("1_GamePlay_Prefab/Bullet_Buy_Num", "Bullet_head_Num"). The display writes its
// text and icon; the label removes itself.
class BULLET_BUY_NUM_Script : public engine::Component {
  public:
    float Auto_Destroy_Time = 5;
    engine::Ref<engine::Text> Num_Text;
    engine::Ref<engine::Image> Icon_Image;

  protected:
    void Start() override;
};
