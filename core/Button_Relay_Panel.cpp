#include "core/Button_Relay_Panel.h"

#include <variant>

bool Button_Relay_Panel::OnMessage(std::string_view message, const engine::MessageArg& arg) {
    const bool down = message == "Button_Down_Event";
    if (!down && message != "Button_Up_Event") return false;
    // A relay without a name is still the relay's message: taken, and ignored.
    const std::string* name = std::get_if<std::string>(&arg);
    if (!name) return true;
    if (down)
        Button_Down_Event(*name);
    else
        Button_Up_Event(*name);
    return true;
}
