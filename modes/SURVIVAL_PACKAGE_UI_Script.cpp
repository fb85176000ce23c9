#include "modes/SURVIVAL_PACKAGE_UI_Script.h"

#include <utility>

#include "engine/resource/ComponentRegistry.h"

GRIMHOLD_COMPONENT(SURVIVAL_PACKAGE_UI_Script, "SURVIVAL_PACKAGE_UI_Script")

void SURVIVAL_PACKAGE_UI_Script::UI_Init(SURVIVAL_PACKAGE_UI_TYPE, Delegate_Void callback) {
    UI_Exit_Del = std::move(callback);
}

void SURVIVAL_PACKAGE_UI_Script::Button_Down_Event(const std::string&) {}

void SURVIVAL_PACKAGE_UI_Script::Button_Up_Event(const std::string&) {}
