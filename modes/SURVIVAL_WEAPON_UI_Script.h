/*
 * Declares a button panel that gets its presses and releases by button name.
 */
#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"

// Only a pointer to this class appears below, so the header needs no include for it.
class SURVIVAL_WEAPON_OJ_Script;

// The survival armoury, opened from the survival-defence lobby.
class SURVIVAL_WEAPON_UI_Script : public Button_Relay_Panel {
  public:
    void UI_Init(bool Player_Weapon_Check, SURVIVAL_WEAPON_OJ_Script* Survival_Weapon_OJ_Script,
                 Delegate_Void UI_Exit_Del);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  private:
    Delegate_Void UI_Exit_Del;
};
