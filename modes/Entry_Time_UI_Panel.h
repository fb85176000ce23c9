#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// The countdown popup of a ticket timer: one line with the time left until the
// next refill, refreshed every frame, and "OK_Button" (or the back key while it
// is the front-most panel) to close it. The three modes' popups differ only in
// the timer they read.
class Entry_Time_UI_Panel : public Button_Relay_Panel {
  public:
    // Keeps the callback (which may be empty), fills the line and brings the popup to the front.
    void UI_Init(Delegate_Void callback);
    // Language text 1000100 with the countdown in its {0}.
    void Remain_Time_View();

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    engine::Ref<engine::Text> Note_Text;
    Delegate_Void UI_Exit_Del;

  protected:
    void Update() override;
    // "HH:mm:ss" of the timer this popup shows.
    virtual std::string Countdown() const = 0;
};
