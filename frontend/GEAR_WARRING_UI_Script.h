#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"

// The note that a gear level cannot pass the player's level.
class GEAR_WARRING_UI_Script : public Button_Relay_Panel {
  public:
    void UI_Init(Delegate_Void callback);
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Update() override;

  private:
    Delegate_Void UI_Exit_Del;
    bool Closing = false;
};
