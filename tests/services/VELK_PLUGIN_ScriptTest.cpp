/*
 * Checks the bridge to the native plugin in two areas: the country, which is fetched, lower-cased,
 * stored in the static Country and matched against the consent countries, and vibration, which
 * sets the bridge up on first use. Plugin answers are scripted through PlatformSettings, while the
 * locale tests change process-wide state and so save it first.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "ServicesTestSupport.h"
#include "platform/core/PlatformSettings.h"
#include "platform/core/StartupJournal.h"
#include "platform/plugin/NativePlugin.h"
#include "services/VELK_PLUGIN_Script.h"

using platform::PlatformSettings;

namespace {
class VelkPlugin : public services_test::ServicesTest {};
}  // namespace

TEST_F(VelkPlugin, ConsentCountryFromThePluginsAnswer) {
    struct Case {
        std::optional<std::string> answer;  // nothing: the plugin answers no text
        bool consent;
        const char* country;
    };
    const std::vector<Case> cases = {
        {"DE", true, "de"},
        {"kr", false, "kr"},
        {"Gb", true, "gb"},
        {"sk", true, "sk"},
        {"US", false, "us"},
        {"", false, ""},
        {std::nullopt, false, ""},
        {"\xC4\xB0T", false, "\xC4\xB0t"},  // a dotted capital I is not ASCII: left as it is
    };
    VELK_PLUGIN_Script* bridge = VELK_PLUGIN_Script::i();
    for (const Case& c : cases) {
        PlatformSettings::Current().SetCountry(c.answer);
        engine::LogCapture log;
        EXPECT_EQ(bridge->GDPR_Country_Check(), c.consent) << c.answer.value_or("(none)");
        EXPECT_EQ(VELK_PLUGIN_Script::Country, c.country);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("GDPR Get_Country = ") + c.country));
    }
}

TEST_F(VelkPlugin, APluginThatFailsGivesNoConsentCountry) {
    PlatformSettings::Current().SetCountry("DE");
    // DE alone would give consent, so the false below comes from the failed call.
    PlatformSettings::Current().SetAnswer(platform::NativePlugin::kService, platform::Answer::Fail);
    EXPECT_FALSE(VELK_PLUGIN_Script::i()->GDPR_Country_Check());
    EXPECT_EQ(VELK_PLUGIN_Script::i()->Get_Country(), "");
}

// Lower-casing follows ASCII rules whatever the process locale: under Turkish
// rules "I" would become a dotless i and these countries would match nothing.
TEST_F(VelkPlugin, LowerCasingIgnoresTheLocale) {
    // setlocale returns storage that a later call may overwrite, so the name is copied before the
    // locale changes.
    std::string old = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "tr_TR.UTF-8");  // where installed
    for (const char* code : {"IT", "IS", "IE", "FI", "LI", "SI", "LT", "LU", "LV"}) {
        PlatformSettings::Current().SetCountry(code);
        EXPECT_TRUE(VELK_PLUGIN_Script::i()->GDPR_Country_Check()) << code;
    }
    std::setlocale(LC_ALL, old.c_str());
    // The four signs sit just outside A-Z and a-z. A range one too wide would turn @ (0x40) into `
    // (0x60) and [ (0x5B) into { (0x7B).
    EXPECT_EQ(VELK_PLUGIN_Script::Ascii_Lower("AZaz@[`{09"), "azaz@[`{09");
}

TEST_F(VelkPlugin, CountryFromTheLocaleWhenNotScripted) {
    std::string old = std::getenv("LANG") ? std::getenv("LANG") : "";
    // LC_ALL outranks LANG, so it is removed for the test. This pointer later only tells set from
    // unset; its text is copied before unsetenv.
    const char* oldAll = std::getenv("LC_ALL");
    std::string keepAll = oldAll ? oldAll : "";
    ::unsetenv("LC_ALL");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(VELK_PLUGIN_Script::i()->Get_Country(), "fr");
    EXPECT_TRUE(VELK_PLUGIN_Script::i()->GDPR_Country_Check());
    ::setenv("LANG", "ko_KR.UTF-8", 1);
    EXPECT_FALSE(VELK_PLUGIN_Script::i()->GDPR_Country_Check());
    ::setenv("LANG", old.c_str(), 1);
    if (oldAll) ::setenv("LC_ALL", keepAll.c_str(), 1);
}

// Asked for before the hub starts, the bridge sets itself up first, once.
TEST_F(VelkPlugin, VibrationBeforeStartSetsTheBridgeUpFirst) {
    VELK_PLUGIN_Script* bridge = VELK_PLUGIN_Script::i();
    // Getting the instance does not create the plugin object; the first vibration does.
    EXPECT_EQ(bridge->VELK_JaveObject, nullptr);
    bridge->Vibration_Start(300);
    // Above the 32-bit range: cut to 32 bits, 5000000000 would arrive as 705032704.
    bridge->Vibration_Start(int64_t{5000000000});
    EXPECT_EQ(platform::StartupJournal::Entries(),
              (std::vector<std::string>{"VELK_PLUGIN_Script.Android_Init"}));
    auto records = platform::NativePlugin::Current().Records();
    // One Instantiate and two vibrator_Start: the second call found the bridge ready. The size is
    // asserted first because the lines below index into records.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["call"], "Instantiate");
    EXPECT_EQ(records[1]["call"], "vibrator_Start");
    EXPECT_EQ(platform::NativePlugin::Current().vibrations(), (std::vector<int64_t>{300, 5000000000}));
}
