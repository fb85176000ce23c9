#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"

// A notice with one closing control: that control, or the back key while the
// notice is front-most, destroys it, takes its callback out, then calls it.
class Closing_Notice_Panel : public Button_Relay_Panel {
  public:
    Delegate_Void UI_Exit_Del;

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

  protected:
    explicit Closing_Notice_Panel(const char* close_control) : Close_Control(close_control) {}
    // Keeps the callback (may be empty) and brings the notice to the front.
    void Notice_Open(Delegate_Void exit);
    void Update() override;

  private:
    void Close();
    const char* Close_Control;
    bool Closing = false;
};
