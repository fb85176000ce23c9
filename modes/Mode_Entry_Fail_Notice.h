#pragma once

#include <utility>

#include "frontend/Closing_Notice_Panel.h"

// "This mode opens after a later stage": what a side mode's menu button shows
// while the mode is still locked. Closed by "OK_Button" or the back key; the
// menu stays where it was.
class Mode_Entry_Fail_Notice : public Closing_Notice_Panel {
  public:
    Mode_Entry_Fail_Notice() : Closing_Notice_Panel("OK_Button") {}
    void UI_Init(Delegate_Void exit) { Notice_Open(std::move(exit)); }
};
