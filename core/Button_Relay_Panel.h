#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.h"

// Base of every panel whose controls carry Button_Script: it decodes the relay
// ("Button_Down_Event" / "Button_Up_Event" with the control's name) once, here,
// and hands the name to the panel's two handlers. Every panel defines both, even
// when one does nothing, and dispatches on the exact control name.
class Button_Relay_Panel : public engine::Component {
  public:
    virtual void Button_Down_Event(const std::string& name) = 0;
    virtual void Button_Up_Event(const std::string& name) = 0;

    // A panel with messages of its own handles them and passes the rest here.
    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;
};
