#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"

class CONTROL_Panel_Script;

// One entry of the older survival mode's weapon picker, named by its weapon
// index. Its control "button" relays to the entry, which passes the entry's own
// name on to the head-up display.
class SERVIVAL_WEAPON_UI_Script : public Button_Relay_Panel {
  public:
    int Index = 0;
    engine::Ref<engine::Image> Weapon_Img;
    engine::Ref<engine::GameObject> Lock_Img;
    engine::Ref<CONTROL_Panel_Script> Control_Panel_Script;

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Awake() override;
};
