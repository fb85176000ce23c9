/*
 * Checks how Game_Settings reads the service settings: the shipped file must hold each value in
 * its expected shape, and a malformed or missing value must read as empty with an error that names
 * the setting but not its value. Tests load a file first and then read by name; the loaded
 * settings are shared by the whole process, so the fixture loads the default file again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Game_Settings.h"
#include "engine/log/Log.h"

namespace {

class ServiceSettings : public ::testing::Test {
  protected:
    ServiceSettings() : stderr_(engine::Log::StderrEnabled()) { engine::Log::SetStderr(false); }
    ~ServiceSettings() override {
        Game_Settings::Load(Game_Settings::DefaultPath());
        engine::Log::SetStderr(stderr_);
    }
    // The same file is overwritten on each call. The unnamed stream closes at the end of its
    // statement, so the text is on disk before the path is returned.
    std::filesystem::path Write(const std::string& text) {
        std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "service_settings.json";
        std::ofstream(file) << text;
        return file;
    }

  private:
    bool stderr_;
};

TEST_F(ServiceSettings, TheBuildCarriesEveryServiceSettingInItsShape) {
    ASSERT_TRUE(Game_Settings::Load(Game_Settings::DefaultPath()));
    // Starts after Load, so the error count covers only the reads.
    engine::LogCapture log;
    EXPECT_EQ(Game_Settings::Text("max_sdk_key").size(), 86u);
    EXPECT_EQ(Game_Settings::Text("max_interstitial_unit_id").size(), 16u);
    EXPECT_EQ(Game_Settings::Text("max_rewarded_unit_id").size(), 16u);
    EXPECT_EQ(Game_Settings::Text("adjust_app_token").size(), 12u);
    EXPECT_EQ(Game_Settings::Text("adjust_iap_revenue_token").size(), 6u);
    EXPECT_EQ(Game_Settings::Text("adjust_iap_success_token").size(), 6u);
    EXPECT_FALSE(Game_Settings::Text("max_mediation_platform").empty());
    EXPECT_FALSE(Game_Settings::Text("adjust_ad_revenue_source").empty());
    // Read only so that an error would be counted below.
    Game_Settings::Text("adjust_environment");  // empty: the build decides
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ServiceSettings, AValueOfTheWrongShapeReadsEmptyAndIsNeverLogged) {
    struct Case {
        const char* name;
        const char* value;
    };
    // Two values have the right length but a wrong character: "0123456789abcdeZ" has 16 and "has
    // space 12" has 12. "abc1234" has 7 characters where 6 are expected.
    const Case cases[] = {
        {"max_sdk_key", "short-key"},         {"max_interstitial_unit_id", "0123456789abcdeZ"},
        {"adjust_app_token", "has space 12"}, {"adjust_iap_success_token", "abc1234"},
        {"max_mediation_platform", ""},
    };
    for (const Case& c : cases) {
        Game_Settings::Load(Write(std::string("{\"") + c.name + "\": \"" + c.value + "\"}"));
        engine::LogCapture log;
        EXPECT_EQ(Game_Settings::Text(c.name), "") << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.name)) << c.name;
        // An empty value is skipped because every text contains the empty string.
        if (*c.value) {
            EXPECT_FALSE(log.Contains(c.value)) << c.name;
        }
    }
    Game_Settings::Load(Write("{}"));
    engine::LogCapture log;
    EXPECT_EQ(Game_Settings::Text("adjust_app_token"), "");
    EXPECT_TRUE(log.Contains("\"adjust_app_token\""));
    EXPECT_TRUE(log.Contains("is missing"));
}

}  // namespace
