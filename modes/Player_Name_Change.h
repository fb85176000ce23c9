#pragma once

#include <string>
#include <string_view>

#include "core/Button_Relay_Panel.h"
#include "core/Shared_Types.h"
#include "engine/object/Ref.h"

namespace engine {
class InputField;
}

// The nickname popup. "OK_Button" takes the typed name once it is cleaned
// (see Clean_Name) and not empty, answers false and closes; nothing else
// closes it, not even the back key.
class Player_Name_Change : public Button_Relay_Panel {
  public:
    static constexpr int kNameMaxCharacters = 16;

    // The typed name as the game keeps it: control characters removed, spaces
    // trimmed off both ends, cut to 16 characters (not bytes), broken UTF-8
    // dropped. The name goes into the fixed-size cloud record, so it must stay short.
    static std::string Clean_Name(std::string_view typed);

    // Keeps the callback (which may be empty) and brings the popup to the front.
    void UI_Init(Delegate_Bool callback);

    void Button_Down_Event(const std::string& name) override;
    void Button_Up_Event(const std::string& name) override;

    Delegate_Bool UI_Exit_Del;
    engine::Ref<engine::InputField> Name_Field;
};
