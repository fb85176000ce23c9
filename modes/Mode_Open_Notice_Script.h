#pragma once

#include <string>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"

// The one-time "this mode is now open" notice. The three side modes share its
// behaviour and differ only in template, so each mode's notice class is a bare
// subclass of this one. "Yes_Button" answers 0 (go to the mode now); "No_Button",
// "OK_Button" and the back key answer 1 (stay). The notice answers once and
// destroys itself.
class Mode_Open_Notice_Script : public Button_Relay_Panel {
  public:
    static constexpr int kGoNow = 0;
    static constexpr int kStay = 1;

    // Keeps the callback (which may be empty) and brings the notice to the front.
    void UI_Init(Delegate_Int callback);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    Delegate_Int UI_Exit_Del;

  protected:
    void Update() override;

  private:
    void Answer(int answer);
};
