/*
 * Tests the native plugin, which supplies a country code and vibration. The country is taken from
 * the locale variables unless PlatformSettings scripts one, and a scripted service answer can
 * withhold both features. Calls take effect and are recorded immediately, so no test here steps a
 * frame. The plugin and the settings are reached through Current(), which is why tests that use
 * them create a Runtime first.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/object/Runtime.h"
#include "platform/core/PlatformSettings.h"
#include "platform/plugin/NativePlugin.h"

using platform::NativePlugin;
using platform::PlatformSettings;
using platform_test::ScopedEnv;
using platform_test::TempDataDir;

// The territory is what stands between the underscore and the first "." or "@", so
// "tr_TR.ISO-8859-9@x" gives "TR". Without an underscore, or with nothing after it as in "en_",
// there is no territory.
TEST(NativePlugin, TerritoryOfALocaleName) {
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {"ko_KR.UTF-8", "KR"},        {"de_DE@euro", "DE"}, {"en_GB", "GB"},
        {"tr_TR.ISO-8859-9@x", "TR"}, {"C", std::nullopt},  {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},      {"", std::nullopt},   {"en_", std::nullopt},
        {"en", std::nullopt},
    };
    for (const auto& [locale, territory] : cases)
        EXPECT_EQ(NativePlugin::TerritoryOfLocale(locale), territory) << locale;
}

// LC_ALL wins over LANG, as in the C library; an empty variable counts as unset.
TEST(NativePlugin, CountryComesFromTheLocaleUnlessScripted) {
    struct Case {
        // An empty optional means the variable is unset and "" means it is set but empty; the
        // third case needs that difference.
        std::optional<std::string> lcAll, lang;
        std::optional<std::string> country;
    };
    // In the fourth case LC_ALL is "C": it wins although it names no territory, so the result is
    // no country and LANG's "KR" is not used.
    const std::vector<Case> cases = {
        {std::nullopt, "ko_KR.UTF-8", "KR"}, {"de_DE.UTF-8", "ko_KR.UTF-8", "DE"},       {"", "fr_FR", "FR"},
        {"C", "ko_KR.UTF-8", std::nullopt},  {std::nullopt, std::nullopt, std::nullopt},
    };
    engine::Runtime rt;
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(NativePlugin::Current().GetCountry(), c.country)
            << c.lcAll.value_or("-") << " " << c.lang.value_or("-");
    }
    // A locale that would give "KR" stays in place, so the results below can come only from the
    // script.
    ScopedEnv lang("LANG", "ko_KR.UTF-8");
    ScopedEnv all("LC_ALL", std::nullopt);
    PlatformSettings::Current().SetCountry("De");
    // The scripted text is returned as written, with no change of case.
    EXPECT_EQ(NativePlugin::Current().GetCountry(), "De");
    // Scripting an empty value means the plugin has no answer, which differs from having no
    // script: the locale is not consulted.
    PlatformSettings::Current().SetCountry(std::nullopt);
    EXPECT_EQ(NativePlugin::Current().GetCountry(), std::nullopt);
}

TEST(NativePlugin, ScriptedFailureOrSilenceGivesNoCountryAndNoVibration) {
    engine::Runtime rt;
    // With a country scripted, its absence below can be due only to the service answer.
    PlatformSettings::Current().SetCountry("kr");
    struct Case {
        platform::Answer answer;
        bool answers;
    };
    for (Case c : {Case{platform::Answer::Succeed, true}, Case{platform::Answer::Slow, true},
                   Case{platform::Answer::Fail, false}, Case{platform::Answer::Never, false}}) {
        PlatformSettings::Current().SetAnswer(NativePlugin::kService, c.answer);
        // Vibrations add up over the loop, so each case compares against the count before its own
        // call.
        size_t before = NativePlugin::Current().vibrations().size();
        NativePlugin::Current().VibratorStart(250);
        EXPECT_EQ(NativePlugin::Current().GetCountry().has_value(), c.answers);
        EXPECT_EQ(NativePlugin::Current().vibrations().size(), before + (c.answers ? 1 : 0));
    }
}

TEST(NativePlugin, EveryCallIsRecordedInTheDataDirectory) {
    TempDataDir dir;
    dir.Write("platform.json", R"({"country": "KR"})");
    engine::Runtime::Options options;
    options.dataDir = dir.path();
    engine::Runtime rt(options);
    NativePlugin& plugin = NativePlugin::Current();
    plugin.Instantiate();
    plugin.GetCountry();
    // 2^40 is 1099511627776, far beyond 32 bits, so any narrowing on the way would show in the
    // record.
    plugin.VibratorStart(int64_t{1} << 40);  // 64-bit durations pass whole

    std::vector<nlohmann::json> lines =
        platform_test::ReadJsonLines(dir.path() / "platform" / "plugin.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // Comparing parsed objects ignores key order but fails on an extra or missing field.
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"call": "Instantiate"})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"call": "Get_Country", "answer": "KR"})"));
    EXPECT_EQ(lines[2],
              nlohmann::json::parse(
                  R"({"call": "vibrator_Start", "milliseconds": 1099511627776, "vibrated": true})"));
    EXPECT_EQ(plugin.Records().size(), 3u);
    EXPECT_EQ(plugin.vibrations(), (std::vector<int64_t>{int64_t{1} << 40}));
}
