/*
 * Declares the offer panel, which shows one of two weapon offers and reports back when it is left.
 */
#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"

enum class SURVIVAL_PACKAGE_UI_TYPE { PLAYER_WEAPON = 0, AI_WEAPON = 1 };

// The special survival-weapon offers, opened from the survival-defence lobby.
class SURVIVAL_PACKAGE_UI_Script : public Button_Relay_Panel {
  public:
    void UI_Init(SURVIVAL_PACKAGE_UI_TYPE type, Delegate_Void UI_Exit_Del);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  private:
    // Set by UI_Init and called on exit.
    Delegate_Void UI_Exit_Del;
};
