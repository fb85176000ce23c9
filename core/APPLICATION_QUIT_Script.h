#pragma once

#include <string>
#include <string_view>

#include "core/Button_Relay_Panel.h"

// The quit dialog ("100_Common_Prefab/APP_QUIT_UI_Panel", opened from the main
// menu): "Yes_Button" ends the application, "No_Button" and the back key close
// the dialog, "More_Button" opens the cross-promotion panel over it.
class APPLICATION_QUIT_Script : public Button_Relay_Panel {
  public:
    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    void Awake() override;
    void Update() override;
};
