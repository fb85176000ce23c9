#pragma once

#include <utility>

#include "frontend/Closing_Notice_Panel.h"

// "The advert could not be shown": closed by its exit control.
class AD_FAIL_Panel_Script : public Closing_Notice_Panel {
  public:
    AD_FAIL_Panel_Script() : Closing_Notice_Panel("Exit_Button") {}
    void UI_Init(Delegate_Void exit) { Notice_Open(std::move(exit)); }
};
