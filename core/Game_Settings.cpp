/*
 * Keeps one process-wide Settings, filled from a JSON file, and answers requests from it under a
 * single mutex. The first request for a value loads the default file unless Load has run already.
 * The table key and IV are checked during loading and decide its result, while text settings are
 * stored as found and checked against kTextRules on each request in Text. Results are returned as
 * copies, so a later Load cannot change what a caller holds.
 */
#include "core/Game_Settings.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace {

int HexDigit(char c);

struct Settings {
    // True once a load has been tried, even if it failed.
    bool loaded = false;
    std::filesystem::path path;
    std::vector<uint8_t> tableKey;
    std::vector<uint8_t> tableIV;
    // Every text member of the file (numbers as their digits), checked when asked for.
    std::map<std::string, std::string, std::less<>> texts;
};

bool Alnum(char c) {
    // Plain ASCII ranges, so the result does not depend on the C locale as isalnum would.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
bool AnyPrintable(char c) {
    // Without the cast, bytes above 0x7f would be negative where char is signed and fail the test;
    // with it they pass, and only space, control characters and DEL are refused.
    return static_cast<unsigned char>(c) > ' ' && c != 0x7f;
}
bool Hex(char c) {
    return HexDigit(c) >= 0;
}
bool KeyChar(char c) {
    return Alnum(c) || c == '_' || c == '-';
}
bool AnyChar(char) {
    return true;
}

// The shape of each text setting; a value of another shape
// reads as empty. Length 0: any length but empty.
struct Text_Rule {
    const char* name;
    // Must hold for each character of the value.
    bool (*accept)(char);
    size_t length;
    // Completes the logged sentence "must be ...".
    const char* what;
    // Lets a member that is present with an empty text pass without an error; an absent member
    // still fails.
    bool mayBeEmpty;
};
constexpr Text_Rule kTextRules[] = {
    {"google_review_url", AnyPrintable, 0, "a link", false},
    {"ios_review_url", AnyPrintable, 0, "a link", false},
    {"appsflyer_dev_key", Alnum, 22, "22 letters and digits", false},
    {"appsflyer_app_id", Digit, 0, "a number", false},
    {"max_sdk_key", KeyChar, 86, "86 letters, digits, \"_\" or \"-\"", false},
    {"max_interstitial_unit_id", Hex, 16, "16 hex digits", false},
    {"max_rewarded_unit_id", Hex, 16, "16 hex digits", false},
    {"max_mediation_platform", AnyChar, 0, "a text", false},
    {"adjust_app_token", Alnum, 12, "12 letters and digits", false},
    {"adjust_environment", AnyChar, 0, "\"sandbox\", \"production\" or \"\"", true},
    {"adjust_ad_revenue_source", AnyChar, 0, "a text", false},
    {"adjust_iap_revenue_token", Alnum, 6, "6 letters and digits", false},
    {"adjust_iap_success_token", Alnum, 6, "6 letters and digits", false},
    // Story clears of areas 5, 10 and 20.
    {"adjust_area_5_clear_token", Alnum, 6, "6 letters and digits", false},
    {"adjust_area_10_clear_token", Alnum, 6, "6 letters and digits", false},
    {"adjust_area_20_clear_token", Alnum, 6, "6 letters and digits", false},
    // Front end: the first menu entry's attribution event, the consent policy
    // page, the cross-promotion links (three promoted games have none).
    {"adjust_first_menu_token", Alnum, 6, "6 letters and digits", false},
    {"gdpr_policy_url", AnyPrintable, 0, "a link", false},
    {"more_game_link_0", AnyPrintable, 0, "a link", true},
    {"more_game_link_1", AnyPrintable, 0, "a link", true},
    {"more_game_link_2", AnyPrintable, 0, "a link", true},
    {"more_game_link_3", AnyPrintable, 0, "a link", true},
    {"more_game_link_4", AnyPrintable, 0, "a link", true},
    {"more_game_link_5", AnyPrintable, 0, "a link", true},
    {"more_game_link_6", AnyPrintable, 0, "a link", true},
    {"more_game_link_7", AnyPrintable, 0, "a link", true},
    // Options screen: the support reward service (host, this game's id there) and the support page.
    {"reward_service_host", AnyPrintable, 0, "a host name", false},
    {"reward_game_id", Digit, 0, "a number", false},
    {"support_url", AnyPrintable, 0, "a link", false},
};

std::mutex& SettingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Reached only with SettingsMutex held, since the object has no protection of its own.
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
    // Clears the caller's flag and never sets it, so a good setting read later cannot hide an
    // earlier bad one.
    auto fail = [&](const std::string& why) {
        LogBad(name, path, why);
        ok = false;
        return std::vector<uint8_t>{};
    };
    auto found = doc.find(name);
    if (found == doc.end()) return fail("is missing");
    if (!found->is_string()) return fail("must be a text of hex digits");
    auto value = Game_Settings::HexBytes(found->get_ref<const std::string&>());
    // The size is tested apart from the digits because HexBytes accepts any even length: the
    // 32-byte key needs exactly 64 digits.
    if (!value || value->size() != bytes)
        return fail("must be " + std::to_string(bytes * 2) + " hex digits (" + std::to_string(bytes) +
                    " bytes)");
    return *value;
}

// The caller must already hold SettingsMutex; it is not recursive, so locking again here would
// deadlock.
bool LoadLocked(const std::filesystem::path& path) {
    Settings& settings = Current();
    // Cleared before reading, so values of the previous file never mix with the new ones, even
    // when this load fails.
    settings = Settings{};
    // Set before the file is opened, so after a failure Loaded does not read it and log the same
    // error again at each request.
    settings.loaded = true;
    settings.path = path;

    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Game_Settings: cannot read the settings file " + path.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off; bad JSON comes back as a discarded value, tested
    // below.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (in.bad() || doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("Game_Settings: the settings file " + path.string() + " is not a JSON object");
        return false;
    }
    bool ok = true;
    settings.tableKey = ReadHexSetting(doc, "table_key", 32, path, ok);
    settings.tableIV = ReadHexSetting(doc, "table_iv", 16, path, ok);
    // Members of other types, such as booleans, negative numbers or fractions, are passed over, so
    // Text reports them as missing.
    for (auto& [name, value] : doc.items())
        if (value.is_string())
            settings.texts[name] = value.get<std::string>();
        else if (value.is_number_unsigned())  // an App Store id may be written either way
            settings.texts[name] = std::to_string(value.get<uint64_t>());
    return ok;
}

// Call with SettingsMutex held and copy what is needed before releasing it: the reference points
// at the shared object, which Load overwrites.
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
    // Asks Current and not Loaded, so the question itself does not trigger a load.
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

std::string Game_Settings::Text(std::string_view name) {
    std::lock_guard lock(SettingsMutex());
    const Settings& settings = Loaded();
    const Text_Rule* rule = nullptr;
    for (const Text_Rule& r : kTextRules)
        if (name == r.name) rule = &r;
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto found = settings.texts.find(name);
    auto fail = [&](const std::string& why) {
        engine::Log::Error("Game_Settings: \"" + std::string(name) + "\" in " + settings.path.string() + " " +
                           why);
        return std::string();
    };
    if (found == settings.texts.end()) return fail("is missing");
    const std::string& value = found->second;
    // A name without a rule has no shape to check and is returned as stored.
    if (!rule) return value;
    // For "adjust_app_token" 11 letters fail on length; for "more_game_link_0" an empty text
    // passes, and the loop below then has no characters to test.
    bool shaped = (rule->length == 0 || value.size() == rule->length) && (!value.empty() || rule->mayBeEmpty);
    for (char c : value) shaped = shaped && rule->accept(c);
    // The value itself is never logged: several of these are credentials.
    return shaped ? value : fail(std::string("must be ") + rule->what);
}

std::string Game_Settings::Google_Review_URL() {
    return Text("google_review_url");
}

std::string Game_Settings::IOS_Review_URL() {
    return Text("ios_review_url");
}

std::string Game_Settings::AppsFlyer_Dev_Key() {
    return Text("appsflyer_dev_key");
}

std::string Game_Settings::AppsFlyer_App_Id() {
    return Text("appsflyer_app_id");
}

std::optional<std::vector<uint8_t>> Game_Settings::HexBytes(std::string_view hex) {
    // An empty text passes this test and gives an empty vector, not nullopt, so callers that need
    // bytes must check the size.
    if (hex.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        int high = HexDigit(hex[i]);
        int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "1f" gives 1 * 16 + 15 = 31.
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}
