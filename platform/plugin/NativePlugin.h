#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Recorder.h"

namespace platform {

// Stand-in for the maker's native plugin: the device's country and the vibrator.
// Every call is recorded (<dataDir>/platform/plugin.jsonl). The country is the one
// scripted in the platform settings, else the territory of the process's locale.
// Script "plugin": "fail" or "never" makes the plugin answer no text and not
// vibrate (its calls are synchronous, so "slow" answers like "succeed").
// Main thread only.
class NativePlugin {
  public:
    static constexpr const char* kService = "plugin";

    // The current runtime's plugin.
    static NativePlugin& Current();
    NativePlugin();

    // Binds the plugin to the running application.
    void Instantiate();
    bool instantiated() const { return instantiated_; }
    // The device's two-letter country in whatever letter case the device gives;
    // nothing when the plugin has no text to answer.
    std::optional<std::string> GetCountry();
    void VibratorStart(int64_t milliseconds);

    // Durations actually vibrated, in order.
    const std::vector<int64_t>& vibrations() const { return vibrations_; }
    std::vector<nlohmann::ordered_json> Records() const { return recorder_.Entries(); }

    // The territory of a POSIX locale name: "ko_KR.UTF-8" -> "KR", "de_DE@euro" ->
    // "DE"; nothing for "C", "POSIX" or an empty name.
    static std::optional<std::string> TerritoryOfLocale(std::string_view locale);
    // The territory of the process's locale: LC_ALL, else LANG.
    static std::optional<std::string> LocaleTerritory();

  private:
    bool Answers() const;

    Recorder recorder_;
    bool instantiated_ = false;
    std::vector<int64_t> vibrations_;
};

}  // namespace platform
