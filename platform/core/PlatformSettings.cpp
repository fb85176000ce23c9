/*
 * Keeps a script for each service name, saying how it answers, how late and whether it is offline,
 * plus an optional scripted country. The first Current() builds the settings and loads
 * platform.json from the data directory. Load resets everything and then takes each key by itself,
 * so one bad value costs only its own setting. A section is kept twice, parsed in scripts_ and raw
 * in sections_; the setters change the parsed copy alone, so Section still shows what the file
 * said.
 */
#include "platform/core/PlatformSettings.h"

#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"

namespace platform {

double ServiceScript::AnswerDelay() const {
    // Slow with no delay gives 5 seconds and Slow with a delay of 2 gives 2; for the other answers
    // a negative delay counts as 0.
    if (answer == Answer::Slow && delay <= 0.0) return PlatformSettings::kSlowDelay;
    return delay > 0.0 ? delay : 0.0;
}

PlatformSettings& PlatformSettings::Current() {
    return engine::Runtime::Current().Service<PlatformSettings>();
}

PlatformSettings::PlatformSettings() {
    const std::filesystem::path& dir = engine::Runtime::Current().dataDir();
    if (!dir.empty()) Load(dir / "platform.json");
}

void PlatformSettings::ResetToDefaults() {
    countryScripted_ = false;
    country_.reset();
    scripts_.clear();
    sections_ = nlohmann::json::object();
}

namespace {

// Reads one service section; a bad value warns and keeps its default.
ServiceScript ParseScript(const std::string& name, const nlohmann::json& section, const std::string& file,
                          bool& ok) {
    ServiceScript script;
    auto warn = [&](const std::string& what) {
        // The opening quote is written here and the closing one comes with what, giving for
        // example "analytics.delay" must be a number.
        engine::Log::Warning("platform settings " + file + ": \"" + name + "." + what);
        ok = false;
    };
    if (auto it = section.find("answer"); it != section.end()) {
        std::optional<Answer> answer;
        // A value that is not a string leaves answer empty and so ends in the same warning as an
        // unknown word.
        if (it->is_string()) answer = PlatformSettings::ParseAnswer(it->get_ref<const std::string&>());
        if (answer)
            script.answer = *answer;
        else
            warn("answer\" must be one of \"succeed\", \"fail\", \"slow\", \"never\"");
    }
    if (auto it = section.find("delay"); it != section.end()) {
        if (it->is_number() && it->get<double>() >= 0.0)
            script.delay = it->get<double>();
        else
            warn("delay\" must be a number of seconds, 0 or more");
    }
    if (auto it = section.find("offline"); it != section.end()) {
        if (it->is_boolean())
            script.offline = it->get<bool>();
        else
            warn("offline\" must be true or false");
    }
    return script;
}

}  // namespace

bool PlatformSettings::Load(const std::filesystem::path& file) {
    ResetToDefaults();
    std::error_code ec;
    // The error code is not looked at: exists() gives false when the check itself fails, so that
    // case counts as a missing file too.
    if (!std::filesystem::exists(file, ec)) return true;
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("platform settings: cannot read " + name + "; every service answers by default");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions switched off, a syntax error comes back as a discarded value instead of
    // being thrown.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("platform settings: " + name +
                           " is not a JSON object; every service answers by default");
        return false;
    }
    bool ok = true;
    for (auto& [key, value] : doc.items()) {
        if (key == "country") {
            if (value.is_null()) {
                // Null still counts as scripted: countryScripted_ becomes true while country_
                // stays empty, which differs from leaving the key out.
                SetCountry(std::nullopt);
            } else if (value.is_string()) {
                SetCountry(value.get<std::string>());
            } else {
                engine::Log::Warning("platform settings " + name + ": \"country\" must be a text or null");
                ok = false;
            }
        } else if (value.is_object()) {
            // Stored even if some of its values were bad; those hold their defaults and ok turns
            // false.
            scripts_[key] = ParseScript(key, value, name, ok);
            sections_[key] = value;
        } else {
            engine::Log::Warning("platform settings " + name + ": \"" + key +
                                 "\" must be an object of service settings");
            ok = false;
        }
    }
    return ok;
}

ServiceScript PlatformSettings::Script(std::string_view service) const {
    // The map's std::less<> lets find take the string_view without building a string.
    auto it = scripts_.find(service);
    return it == scripts_.end() ? ServiceScript{} : it->second;
}

void PlatformSettings::SetScript(std::string_view service, ServiceScript script) {
    scripts_.insert_or_assign(std::string(service), script);
}

void PlatformSettings::SetAnswer(std::string_view service, Answer answer, double delay) {
    // Starts from the present script so that an offline flag set earlier survives a change of
    // answer.
    ServiceScript script = Script(service);
    script.answer = answer;
    script.delay = delay;
    SetScript(service, script);
}

void PlatformSettings::SetOffline(std::string_view service, bool offline) {
    // The other way round, answer and delay survive a change of the offline flag.
    ServiceScript script = Script(service);
    script.offline = offline;
    SetScript(service, script);
}

nlohmann::json PlatformSettings::Section(std::string_view service) const {
    auto it = sections_.find(std::string(service));
    return it == sections_.end() ? nlohmann::json::object() : *it;
}

void PlatformSettings::SetCountry(std::optional<std::string> country) {
    countryScripted_ = true;
    country_ = std::move(country);
}

void PlatformSettings::ClearCountry() {
    countryScripted_ = false;
    country_.reset();
}

std::optional<Answer> PlatformSettings::ParseAnswer(std::string_view text) {
    if (text == "succeed") return Answer::Succeed;
    if (text == "fail") return Answer::Fail;
    if (text == "slow") return Answer::Slow;
    if (text == "never") return Answer::Never;
    return std::nullopt;
}

const char* PlatformSettings::AnswerName(Answer answer) {
    switch (answer) {
        case Answer::Succeed:
            return "succeed";
        case Answer::Fail:
            return "fail";
        case Answer::Slow:
            return "slow";
        case Answer::Never:
            return "never";
    }
    return "succeed";
}

}  // namespace platform
