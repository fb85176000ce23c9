#pragma once

#include <string>
#include <string_view>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"

// The generic notice and yes-no popup: "Yes_Button" answers true, "OK_Button",
// "No_Button" and the back key answer false. Answering calls the callback (when
// there is one) and destroys the popup; the callback runs at most once,
// whatever else arrives in the frame it closes.
class NOTE_POPUP_Panel_Script : public Button_Relay_Panel {
  public:
    // Keeps the callback (which may be empty) and brings the popup to the front.
    void UI_Init(Delegate_Bool callback);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    Delegate_Bool UI_Exit_Del;

  protected:
    void Update() override;

  private:
    void Answer(bool answer);
};
