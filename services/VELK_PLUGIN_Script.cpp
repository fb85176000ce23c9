/*
 * Reads the device's country through the native plugin, compares it with a fixed list, and passes
 * vibration requests on. The methods that need the plugin fetch it on first use, so callers do not
 * have to run Android_Init beforehand.
 */
#include "services/VELK_PLUGIN_Script.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"
#include "platform/plugin/NativePlugin.h"

std::string VELK_PLUGIN_Script::Country = "Empty";

void VELK_PLUGIN_Script::Android_Init() {
    platform::StartupJournal::Append("VELK_PLUGIN_Script.Android_Init");
    VELK_JaveObject = &platform::NativePlugin::Current();
    VELK_JaveObject->Instantiate();
}

std::string VELK_PLUGIN_Script::Get_Country() {
    if (!VELK_JaveObject) Android_Init();
    // A plugin without an answer gives no country, which is never a consent country.
    Country = Ascii_Lower(VELK_JaveObject->GetCountry().value_or(""));
    return Country;
}

bool VELK_PLUGIN_Script::GDPR_Country_Check() {
    // The list holds lower-case codes, so the match relies on Get_Country lowering its answer:
    // "DE" becomes "de" and is found, while "" matches nothing.
    std::string code = Get_Country();
    engine::Log::Warning("GDPR Get_Country = " + code);
    return std::find(EU_Countrys.begin(), EU_Countrys.end(), code) != EU_Countrys.end();
}

void VELK_PLUGIN_Script::Vibration_Start(int64_t milliseconds) {
    if (!VELK_JaveObject) Android_Init();
    VELK_JaveObject->VibratorStart(milliseconds);
}

std::string VELK_PLUGIN_Script::Ascii_Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}
