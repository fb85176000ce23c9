/*
 * Tests how platform.json turns into per-service scripts and a scripted country. Each test writes
 * the file before it creates a Runtime over that directory, since the settings are read for that
 * run, and then queries PlatformSettings::Current(). Missing or bad entries fall back to an
 * immediate success, and setters change the loaded values afterwards.
 */
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "platform/core/PlatformSettings.h"

using platform::Answer;
using platform::PlatformSettings;
using platform_test::QuietLog;
using platform_test::TempDataDir;

namespace {
engine::Runtime::Options In(const TempDataDir& dir) {
    engine::Runtime::Options options;
    options.dataDir = dir.path();
    return options;
}
}  // namespace

TEST(PlatformSettings, MissingFileOrNoDataDirectoryMeansSucceedAtOnce) {
    TempDataDir dir;
    engine::Runtime onDisk(In(dir));
    // The last name belongs to no known service: a script can be asked for under any name and
    // holds the defaults.
    for (const char* service : {"analytics", "plugin", "social", "install_attribution", "anything"}) {
        platform::ServiceScript s = PlatformSettings::Current().Script(service);
        EXPECT_EQ(s.answer, Answer::Succeed) << service;
        EXPECT_EQ(s.AnswerDelay(), 0.0) << service;
        EXPECT_FALSE(s.offline) << service;
    }
    EXPECT_FALSE(PlatformSettings::Current().countryScripted());
    // No data directory is given here, so there is no file to look for and the defaults must still
    // hold.
    engine::Runtime inMemory;
    EXPECT_EQ(PlatformSettings::Current().Script("analytics").answer, Answer::Succeed);
}

TEST(PlatformSettings, ReadsServicesAndCountryFromTheDataDirectory) {
    TempDataDir dir;
    dir.Write("platform.json", R"({"country": "kr",
        "analytics": {"answer": "slow"},
        "social": {"answer": "fail", "delay": 0.5, "offline": true},
        "install_attribution": {"answer": "never"},
        "plugin": {"answer": "succeed", "delay": 2, "extra": 7}})");
    engine::Runtime rt(In(dir));
    PlatformSettings& s = PlatformSettings::Current();
    EXPECT_EQ(s.Script("analytics").answer, Answer::Slow);
    // "slow" without a "delay" gets kSlowDelay; an explicit delay also applies to other answers,
    // as the 0.5 on a failing "social" shows.
    EXPECT_EQ(s.Script("analytics").AnswerDelay(), PlatformSettings::kSlowDelay);
    EXPECT_EQ(s.Script("social").answer, Answer::Fail);
    EXPECT_EQ(s.Script("social").AnswerDelay(), 0.5);
    EXPECT_TRUE(s.Script("social").offline);
    EXPECT_EQ(s.Script("install_attribution").answer, Answer::Never);
    EXPECT_EQ(s.Script("plugin").AnswerDelay(), 2.0);
    // Section returns the raw JSON, so a service can read keys of its own that the common script
    // does not cover.
    EXPECT_EQ(s.Section("plugin")["extra"], 7);
    ASSERT_TRUE(s.countryScripted());
    EXPECT_EQ(s.scriptedCountry(), "kr");
}

// A null country differs from a missing key: it counts as scripted, with no country as its value,
// so both queries are needed to tell the cases apart.
TEST(PlatformSettings, NullCountryScriptsAPluginWithoutAnAnswer) {
    TempDataDir dir;
    dir.Write("platform.json", R"({"country": null})");
    engine::Runtime rt(In(dir));
    EXPECT_TRUE(PlatformSettings::Current().countryScripted());
    EXPECT_EQ(PlatformSettings::Current().scriptedCountry(), std::nullopt);
}

// A bad file or value never stops the run: it is named in the log and its
// default holds.
TEST(PlatformSettings, BadFilesAndValuesAreLoggedAndKeepDefaults) {
    struct Case {
        const char* text;
        const char* logged;
        Answer analytics;
        double delay;
    };
    // A bad value costs just itself. With "fail" and a delay of -1 the answer stays Fail and only
    // the delay returns to 0, and a bad country leaves the analytics script untouched.
    const std::vector<Case> cases = {
        {"not json", "is not a JSON object", Answer::Succeed, 0.0},
        {"[1, 2]", "is not a JSON object", Answer::Succeed, 0.0},
        {R"({"analytics": {"answer": "later"}})", "\"analytics.answer\" must be one of", Answer::Succeed,
         0.0},
        {R"({"analytics": {"answer": "fail", "delay": -1}})", "\"analytics.delay\" must be a number",
         Answer::Fail, 0.0},
        {R"({"analytics": {"delay": "soon"}})", "\"analytics.delay\" must be a number", Answer::Succeed, 0.0},
        {R"({"analytics": {"offline": 1}})", "\"analytics.offline\" must be true or false", Answer::Succeed,
         0.0},
        {R"({"analytics": "fail"})", "\"analytics\" must be an object", Answer::Succeed, 0.0},
        {R"({"country": 82})", "\"country\" must be a text or null", Answer::Succeed, 0.0},
    };
    QuietLog quiet;
    for (const Case& c : cases) {
        TempDataDir dir;
        dir.Write("platform.json", c.text);
        // The capture comes before the Runtime because the complaints are logged while the file is
        // being read.
        engine::LogCapture log;
        engine::Runtime rt(In(dir));
        platform::ServiceScript s = PlatformSettings::Current().Script("analytics");
        EXPECT_TRUE(log.Contains(c.logged)) << c.text;
        // The full path has to appear too, so that a reader of the log knows which file to
        // correct.
        EXPECT_TRUE(log.Contains((dir.path() / "platform.json").string())) << c.text;
        EXPECT_EQ(s.answer, c.analytics) << c.text;
        EXPECT_EQ(s.AnswerDelay(), c.delay) << c.text;
    }
}

TEST(PlatformSettings, SettersOverrideTheFile) {
    TempDataDir dir;
    dir.Write("platform.json", R"({"country": "de", "analytics": {"answer": "fail", "offline": true}})");
    engine::Runtime rt(In(dir));
    PlatformSettings& s = PlatformSettings::Current();
    // The explicit 1.5 takes the place of the delay that Slow would otherwise bring. The offline
    // flag has a setter of its own, so this call leaves the file's value alone.
    s.SetAnswer("analytics", Answer::Slow, 1.5);
    EXPECT_EQ(s.Script("analytics").answer, Answer::Slow);
    EXPECT_EQ(s.Script("analytics").AnswerDelay(), 1.5);
    EXPECT_TRUE(s.Script("analytics").offline);  // kept
    s.SetOffline("analytics", false);
    EXPECT_FALSE(s.Script("analytics").offline);
    // Clearing drops even the "de" from the file, leaving the country unscripted; setting it to
    // nullopt would instead script a missing country.
    s.ClearCountry();
    EXPECT_FALSE(s.countryScripted());
}
