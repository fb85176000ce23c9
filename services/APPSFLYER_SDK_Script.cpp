#include "services/APPSFLYER_SDK_Script.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Game_Settings.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "platform/core/StartupJournal.h"
#include "platform/install_attribution/InstallAttribution.h"

namespace {

struct Attribution_Settings {
    std::string devKey;
    std::string appId;
};

bool All_Of(const std::string& text, bool (*accept)(char)) {
    for (char c : text)
        if (!accept(c)) return false;
    return !text.empty();
}

// "appsflyer_dev_key" (22 letters and digits) and "appsflyer_app_id" (the App
// Store id, digits) from the build's settings. A missing or bad one logs an error
// naming it, never its value, and reads as empty.
Attribution_Settings Read_Settings() {
    Attribution_Settings out;
    const std::filesystem::path path = Game_Settings::DefaultPath();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || doc.is_discarded() || !doc.is_object()) {
        engine::Log::Error("APPSFLYER_SDK_Script: cannot read the settings file " + path.string());
        return out;
    }
    auto read = [&](const char* name, bool (*accept)(char), size_t length, const char* what) {
        auto found = doc.find(name);
        std::string value;
        if (found != doc.end() && found->is_string()) value = found->get<std::string>();
        if (found != doc.end() && found->is_number_unsigned()) value = std::to_string(found->get<uint64_t>());
        if (All_Of(value, accept) && (length == 0 || value.size() == length)) return value;
        engine::Log::Error("APPSFLYER_SDK_Script: \"" + std::string(name) + "\" in " + path.string() + " " +
                           (found == doc.end() ? std::string("is missing") : std::string("must be ") + what));
        return std::string();
    };
    auto alnum = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    out.devKey = read("appsflyer_dev_key", +alnum, 22, "22 letters and digits");
    out.appId = read("appsflyer_app_id", +digit, 0, "a number");
    return out;
}

}  // namespace

bool APPSFLYER_SDK_Script::Network_Connect_Check() const {
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

void APPSFLYER_SDK_Script::AppsFlyer_Init(bool debug) {
    platform::StartupJournal::Append("APPSFLYER_SDK_Script.AppsFlyer_Init");
    // Still the default here, so the line is written on every start.
    if (Debug_Check) engine::Log::Debug("앱스플라이어 초기화 시작");
    Debug_Check = debug;
    if (!Network_Connect_Check()) return;
    Attribution_Settings settings = Read_Settings();
    platform::InstallAttribution& sdk = platform::InstallAttribution::Current();
    sdk.Init(settings.devKey, settings.appId);
    sdk.Start();
    AppsFlyer_Available_Check = true;
}
