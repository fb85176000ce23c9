#include "modes/SURVIVAL_WEAPON_UI_Script.h"

#include <utility>

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(SURVIVAL_WEAPON_UI_Script, "SURVIVAL_WEAPON_UI_Script")

void SURVIVAL_WEAPON_UI_Script::UI_Init(bool, SURVIVAL_WEAPON_OJ_Script*, Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
}

void SURVIVAL_WEAPON_UI_Script::Button_Down_Event(const std::string&) {}

void SURVIVAL_WEAPON_UI_Script::Button_Up_Event(const std::string&) {}
