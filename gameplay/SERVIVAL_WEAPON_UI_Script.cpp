/*
 * Passes a press on the entry's control on to the head-up display under the entry's own object
 * name, the same name its weapon index is read from on waking.
 */
#include "gameplay/SERVIVAL_WEAPON_UI_Script.h"

#include "engine/resource/ComponentRegistry.h"
#include "gameplay/CONTROL_Panel_Script.h"

GRIMHOLD_COMPONENT(SERVIVAL_WEAPON_UI_Script, "SERVIVAL_WEAPON_UI_Script",
                   t.Field("Weapon_Img", &SERVIVAL_WEAPON_UI_Script::Weapon_Img)
                       .Field("Lock_Img", &SERVIVAL_WEAPON_UI_Script::Lock_Img)
                       .Field("Control_Panel_Script", &SERVIVAL_WEAPON_UI_Script::Control_Panel_Script))

void SERVIVAL_WEAPON_UI_Script::Awake() {
    int index = 0;
    // A name that does not parse leaves Index as it was.
    if (CONTROL_Panel_Script::Parse_Weapon_Index(gameObject().name(), index)) Index = index;
}

void SERVIVAL_WEAPON_UI_Script::Button_Down_Event(const std::string& name) {
    if (name != "button") return;
    // With no panel linked, the press is dropped.
    if (CONTROL_Panel_Script* panel = Control_Panel_Script.Get())
        panel->Button_Down_Event(gameObject().name());
}

void SERVIVAL_WEAPON_UI_Script::Button_Up_Event(const std::string&) {}
