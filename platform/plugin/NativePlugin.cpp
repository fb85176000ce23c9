/*
 * Answers for a device's country and vibrator at the moment of the call, with no queue in between.
 * GetCountry and VibratorStart first ask the settings whether the plugin answers and are recorded
 * either way, so the record also shows refused calls.
 */
#include "platform/plugin/NativePlugin.h"

#include <cstdlib>

#include "engine/object/Runtime.h"
#include "platform/core/PlatformSettings.h"

namespace platform {

NativePlugin& NativePlugin::Current() {
    return engine::Runtime::Current().Service<NativePlugin>();
}

NativePlugin::NativePlugin() : recorder_(kService) {}

bool NativePlugin::Answers() const {
    Answer answer = PlatformSettings::Current().Script(kService).answer;
    return answer == Answer::Succeed || answer == Answer::Slow;
}

void NativePlugin::Instantiate() {
    instantiated_ = true;
    recorder_.Record({{"call", "Instantiate"}});
}

std::optional<std::string> NativePlugin::GetCountry() {
    std::optional<std::string> country;
    if (Answers()) {
        const PlatformSettings& settings = PlatformSettings::Current();
        // A scripted country is passed on as it stands; the locale is consulted only without one.
        country = settings.countryScripted() ? settings.scriptedCountry() : LocaleTerritory();
    }
    nlohmann::ordered_json entry = {{"call", "Get_Country"}};
    entry["answer"] = country ? nlohmann::ordered_json(*country) : nlohmann::ordered_json(nullptr);
    recorder_.Record(std::move(entry));
    return country;
}

void NativePlugin::VibratorStart(int64_t milliseconds) {
    bool vibrated = Answers();
    if (vibrated) vibrations_.push_back(milliseconds);
    recorder_.Record({{"call", "vibrator_Start"}, {"milliseconds", milliseconds}, {"vibrated", vibrated}});
}

std::optional<std::string> NativePlugin::TerritoryOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    size_t end = locale.find_first_of(".@");
    // With neither mark found, `end` is npos and the whole name is kept. Cutting first keeps an
    // underscore in the codeset or modifier from being taken for the territory's. In
    // "ko_KR.UTF-8", `end` is 5 and the underscore is at 2, leaving "KR".
    std::string_view head = locale.substr(0, end);
    size_t underscore = head.find('_');
    if (underscore == std::string_view::npos || underscore + 1 >= head.size()) return std::nullopt;
    return std::string(head.substr(underscore + 1));
}

std::optional<std::string> NativePlugin::LocaleTerritory() {
    for (const char* name : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable with text decides, even if it names no territory: LC_ALL=C gives
        // nothing though LANG is ko_KR.
        if (value && *value) return TerritoryOfLocale(value);
    }
    return std::nullopt;
}

}  // namespace platform
