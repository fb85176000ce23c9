#pragma once

#include <string>
#include <string_view>

#include "core/Shared_Types.h"
#include "engine/object/Component.h"

// The generic notice and yes-no popup: "Yes_Button" answers true, "OK_Button",
// "No_Button" and the back key answer false. Answering calls the callback (when
// there is one) and destroys the popup; the callback runs at most once,
// whatever else arrives in the frame it closes.
class NOTE_POPUP_Panel_Script : public engine::Component {
  public:
    std::string_view TypeName() const override { return "NOTE_POPUP_Panel_Script"; }

    // Keeps the callback (which may be empty) and brings the popup to the front.
    void UI_Init(Delegate_Bool callback);

    void Button_Down_Event(const std::string& name);
    void Button_Up_Event(const std::string& name);
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

    Delegate_Bool UI_Exit_Del;

  protected:
    void Update() override;

  private:
    void Answer(bool answer);
};
