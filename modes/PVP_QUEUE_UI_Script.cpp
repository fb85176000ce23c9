/*
 * Shows the matchmaking wait by reading the main menu object on each frame. Refresh writes the
 * time and, when it has run down with no match under way, switches to the failure text and stops
 * reading. The button and the back key share one handler, which destroys the popup and reports
 * through the callback.
 */
#include "modes/PVP_QUEUE_UI_Script.h"

#include <utility>

#include "core/Link_Script.h"
#include "core/OBJECT_SIBLING_Script.h"
#include "engine/object/GameObject.h"
#include "engine/resource/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "frontend/MAINMENU_Script.h"
#include "frontend/Text_Format.h"

GRIMHOLD_COMPONENT(PVP_QUEUE_UI_Script, "PVP_QUEUE_UI_Script",
                   t.Field("Time_Text", &PVP_QUEUE_UI_Script::Time_Text)
                       .Field("Failed_Text", &PVP_QUEUE_UI_Script::Failed_Text))

void PVP_QUEUE_UI_Script::UI_Init(Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
    if (engine::GameObject* failed = Failed_Text.Get()) failed->SetActive(false);
    Refresh();
    OBJECT_SIBLING_Script::i()->OJ_View(&gameObject(), true);
}

void PVP_QUEUE_UI_Script::Update() {
    Refresh();
    if (OBJECT_SIBLING_Script::i()->ESC_Key_Event(&gameObject())) Button_Up_Event("OK_Button");
}

void PVP_QUEUE_UI_Script::Refresh() {
    // Nothing sets Failed back, so the failure text stays even if the menu's values change later.
    if (Failed) return;
    engine::GameObject* go = engine::GameObject::Find("MainMenu_Script_OJ");
    MAINMENU_Script* menu = go ? go->GetComponent<MAINMENU_Script>() : nullptr;
    if (!menu) return;
    Link_Script* hub = Link_Script::i();
    if (engine::Text* time = Time_Text.Get())
        time->set_text(Text_Format::With(hub->Text_Data(kTimeText),
                                         hub->String_Format(STRING_FORMAT::INTEGER_COMMA, menu->Queue_Time)));
    // The wait ends at the menu's Random_Queue, not at 0: with a value of 5 it fails once the time
    // is down to 5, unless PVP_Proceed is set.
    if (menu->Queue_Time <= static_cast<float>(menu->Random_Queue) && !menu->PVP_Proceed) {
        Failed = true;
        if (engine::Text* time = Time_Text.Get()) time->gameObject().SetActive(false);
        if (engine::GameObject* failed = Failed_Text.Get()) failed->SetActive(true);
    }
}

void PVP_QUEUE_UI_Script::Button_Down_Event(const std::string&) {}

void PVP_QUEUE_UI_Script::Button_Up_Event(const std::string& name) {
    if (name != "OK_Button") return;
    // The members are still used below, so this relies on the object living until the handler
    // ends.
    engine::Destroy(&gameObject());
    Delegate_Void callback = std::move(UI_Exit_Del);
    // A moved-from function is left in an unspecified state, hence the explicit clear. A further
    // press then finds no callback, and the cancel is reported once.
    UI_Exit_Del = nullptr;
    if (callback) callback();
}
