#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// How a scripted service answers its requests.
enum class Answer {
    Succeed,  // after the service's delay (none given: at the next frame)
    Fail,     // a failure after the service's delay
    Slow,     // success after the delay, or PlatformSettings::kSlowDelay when none is given
    Never,    // no answer at all
};

struct ServiceScript {
    Answer answer = Answer::Succeed;
    double delay = 0.0;    // seconds of real time
    bool offline = false;  // the service's own back end is out of reach (the device may be online)

    // Seconds before an answer arrives (meaningless for Never).
    double AnswerDelay() const;
};

// The headless phone's script: how each stand-in service answers, and the
// country the native plugin reports. Read from <dataDir>/platform.json the first
// time a service asks; tests change it through the setters. A missing file, or a
// runtime without a data directory, leaves the defaults: every service succeeds
// at once and the country comes from the locale.
//
//   {"country": "kr",
//    "analytics": {"answer": "succeed|fail|slow|never", "delay": 0.5, "offline": false},
//    "plugin": {...}, "social": {...}, "install_attribution": {...}}
//
// "country": null scripts a plugin that answers no text. A section may carry
// further keys for its own service (Section()). Main thread only.
class PlatformSettings {
  public:
    static constexpr double kSlowDelay = 5.0;

    // The current runtime's settings, read on first use.
    static PlatformSettings& Current();
    // Reads <dataDir>/platform.json of the current runtime, if it has a data directory.
    PlatformSettings();

    // Replaces every setting with the file's; a missing file gives the defaults.
    // A file that is not usable logs an error naming it and gives the defaults; a
    // bad value logs a warning naming it and keeps that value's default. Returns
    // false on any error.
    bool Load(const std::filesystem::path& file);
    void ResetToDefaults();

    ServiceScript Script(std::string_view service) const;
    void SetScript(std::string_view service, ServiceScript script);
    // Shorthands for tests.
    void SetAnswer(std::string_view service, Answer answer, double delay = 0.0);
    void SetOffline(std::string_view service, bool offline);
    // The service's section as written in the file (an empty object when absent).
    nlohmann::json Section(std::string_view service) const;

    // True when the country is scripted rather than taken from the locale.
    bool countryScripted() const { return countryScripted_; }
    // The scripted answer: a text, or nothing for a plugin that answers no text.
    const std::optional<std::string>& scriptedCountry() const { return country_; }
    void SetCountry(std::optional<std::string> country);
    // Back to the locale's territory.
    void ClearCountry();

    static std::optional<Answer> ParseAnswer(std::string_view text);
    static const char* AnswerName(Answer answer);

  private:
    bool countryScripted_ = false;
    std::optional<std::string> country_;
    std::map<std::string, ServiceScript, std::less<>> scripts_;
    nlohmann::json sections_ = nlohmann::json::object();
};

}  // namespace platform
