#include "core/Game_Settings.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace {

struct Settings {
    bool loaded = false;
    std::filesystem::path path;
    std::vector<uint8_t> tableKey;
    std::vector<uint8_t> tableIV;
    std::string googleReviewUrl;
    std::string iosReviewUrl;
    std::string attributionDevKey;
    std::string attributionAppId;
};

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

Settings& Current() {
    static Settings settings;
    return settings;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void LogBad(const char* name, const std::filesystem::path& path, const std::string& why) {
    engine::Log::Error("Game_Settings: \"" + std::string(name) + "\" in " + path.string() + " " + why);
}

// One fixed-length byte setting given as hex text. The value itself is never
// logged: these are secrets of the build.
std::vector<uint8_t> ReadHexSetting(const nlohmann::json& doc, const char* name, size_t bytes,
                                    const std::filesystem::path& path, bool& ok) {
    auto fail = [&](const std::string& why) {
        LogBad(name, path, why);
        ok = false;
        return std::vector<uint8_t>{};
    };
    auto found = doc.find(name);
    if (found == doc.end()) return fail("is missing");
    if (!found->is_string()) return fail("must be a text of hex digits");
    auto value = Game_Settings::HexBytes(found->get_ref<const std::string&>());
    if (!value || value->size() != bytes)
        return fail("must be " + std::to_string(bytes * 2) + " hex digits (" + std::to_string(bytes) +
                    " bytes)");
    return *value;
}

// A text setting; `accept` checks its characters and `length` (0: any) its size.
// Numbers are taken as their digits (an App Store id may be written either way).
std::string ReadTextSetting(const nlohmann::json& doc, const char* name, const std::filesystem::path& path,
                            bool (*accept)(char), size_t length, const char* what) {
    auto found = doc.find(name);
    std::string value;
    if (found != doc.end() && found->is_string()) value = found->get<std::string>();
    if (found != doc.end() && found->is_number_unsigned()) value = std::to_string(found->get<uint64_t>());
    bool good = !value.empty() && (length == 0 || value.size() == length);
    for (char c : value) good = good && accept(c);
    if (good) return value;
    LogBad(name, path, found == doc.end() ? std::string("is missing") : std::string("must be ") + what);
    return {};
}

bool AnyPrintable(char c) { return static_cast<unsigned char>(c) > ' ' && c != 0x7f; }
bool Alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

bool LoadLocked(const std::filesystem::path& path) {
    Settings& settings = Current();
    settings = Settings{};
    settings.loaded = true;
    settings.path = path;

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Game_Settings: cannot read the settings file " + path.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (in.bad() || doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Game_Settings: the settings file " + path.string() + " is not a JSON object");
        return false;
    }
    bool ok = true;
    settings.tableKey = ReadHexSetting(doc, "table_key", 32, path, ok);
    settings.tableIV = ReadHexSetting(doc, "table_iv", 16, path, ok);
    settings.googleReviewUrl = ReadTextSetting(doc, "google_review_url", path, AnyPrintable, 0, "a link");
    settings.iosReviewUrl = ReadTextSetting(doc, "ios_review_url", path, AnyPrintable, 0, "a link");
    settings.attributionDevKey =
        ReadTextSetting(doc, "appsflyer_dev_key", path, Alnum, 22, "22 letters and digits");
    settings.attributionAppId = ReadTextSetting(doc, "appsflyer_app_id", path, Digit, 0, "a number");
    return ok;
}

const Settings& Loaded() {
    Settings& settings = Current();
    if (!settings.loaded) LoadLocked(Game_Settings::DefaultPath());
    return settings;
}

}  // namespace

std::filesystem::path Game_Settings::DefaultPath() {
    return std::filesystem::path(GRIMHOLD_CONFIG_DIR) / "settings.json";
}

std::filesystem::path Game_Settings::LoadedPath() {
    std::lock_guard lock(SettingsMutex());
    return Current().loaded ? Current().path : std::filesystem::path();
}

bool Game_Settings::Load(const std::filesystem::path& path) {
    std::lock_guard lock(SettingsMutex());
    return LoadLocked(path);
}

std::vector<uint8_t> Game_Settings::TableKey() {
    std::lock_guard lock(SettingsMutex());
    return Loaded().tableKey;
}

std::vector<uint8_t> Game_Settings::TableIV() {
    std::lock_guard lock(SettingsMutex());
    return Loaded().tableIV;
}

std::string Game_Settings::Google_Review_URL() {
    std::lock_guard lock(SettingsMutex());
    return Loaded().googleReviewUrl;
}

std::string Game_Settings::IOS_Review_URL() {
    std::lock_guard lock(SettingsMutex());
    return Loaded().iosReviewUrl;
}

std::string Game_Settings::AppsFlyer_Dev_Key() {
    std::lock_guard lock(SettingsMutex());
    return Loaded().attributionDevKey;
}

std::string Game_Settings::AppsFlyer_App_Id() {
    std::lock_guard lock(SettingsMutex());
    return Loaded().attributionAppId;
}

std::optional<std::vector<uint8_t>> Game_Settings::HexBytes(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigit(hex[i]);
        int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}
