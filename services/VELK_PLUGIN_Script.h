#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/PersistentSingleton.h"
#include "core/Scene_Object_Names.h"
#include "engine/object/Component.h"

namespace platform {
class NativePlugin;
}

// Bridge to the maker's native plugin: the device's country, which decides
// whether the consent rules apply, and the vibrator.
class VELK_PLUGIN_Script : public PersistentSingleton<VELK_PLUGIN_Script, Scene_Object_Names::Native_Plugin> {
  public:
    // Sets the plugin up. Calling it again is harmless.
    void Android_Init();
    // The device's country in lower case; "" when the plugin answers no text.
    std::string Get_Country();
    // True when the device's country is one of EU_Countrys.
    bool GDPR_Country_Check();
    void Vibration_Start(int64_t milliseconds);

    // Locale-independent: only 'A'-'Z' change, so a Turkish locale cannot turn
    // "IT" into a dotless text that matches no country.
    static std::string Ascii_Lower(std::string text);

    std::string VELK_JaveClass = "com.velk.velkgame_plugin.VELK_Plugin_Class";
    // The plugin instance; absent until the bridge is set up.
    platform::NativePlugin* VELK_JaveObject = nullptr;
    std::array<std::string, 31> EU_Countrys = {
        "at", "be", "bg", "cy", "cz", "de", "dk", "ee", "es", "fi", "fr", "gb", "gr", "hr", "hu", "ie",
        "is", "it", "li", "lt", "lu", "lv", "mt", "nl", "no", "pl", "pt", "ro", "se", "si", "sk"};
    // The last country read, lower case.
    static std::string Country;
};
