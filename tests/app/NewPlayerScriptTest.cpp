// A new player's first launch played through the real scenes from a script: the
// intro, the agreement, the consent, the title, the first day's attendance and
// the menu, a stage started from the menu, and the menu reopening the screen a
// mission's end path names.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InProcessGame.h"
#include "app/ContentLocation.h"
#include "app/HeadlessRunner.h"
#include "app/ScriptRunner.h"
#include "core/Game_Settings.h"
#include "core/Link_Script.h"
#include "engine/log/Log.h"
#include "engine/object/Runtime.h"
#include "engine/resource/TextAssets.h"
#include "engine/scene/SceneManager.h"
#include "platform/core/PlatformSettings.h"
#include "support/QuietLog.h"
#include "support/StaticTablesScope.h"

namespace fs = std::filesystem;

namespace {

class NewPlayerScript : public apptest::InProcessGame {
  protected:
    NewPlayerScript() {
        // A Korean-language phone in a consent country: both first-start screens show.
        rt_.device().systemLanguage = engine::SystemLanguage::Korean;
        platform::PlatformSettings::Current().SetCountry(std::string("de"));
        Boot(false);
    }
    ~NewPlayerScript() override { platform::PlatformSettings::Current().SetCountry(std::string("us")); }

    ScriptRunner::Outcome Run(const std::string& script, std::string& message) {
        return Run_Script(script, message);
    }
};

TEST_F(NewPlayerScript, FromLaunchThroughTheFirstStartScreensIntoAStageAndBack) {
    std::string message;
    const std::string script =
        "wait 2\n"
        "expect scene Intro\n"
        "press Skip\npress Skip\npress Skip\n"
        "wait 2\n"
        "expect scene 0_MainMenu\n"
        "wait until menu AGREEMENT 2\n"
        "press Check_Box_Button\n"
        "wait until menu GDPR 2\n"
        "expect pref Agreement_Check int:1\n"
        "press Agree_Button\n"
        "wait until menu TITLE 1\n"
        "expect pref GDPR_Check int:1\n"
        "wait until menu MAIN_MENU 5\n"
        "expect panel Attend_UI_Panel\n"
        "press OK_Button\n"
        "wait until menu MAIN_MENU 1\n"
        // The tutorial walks the new player through stage selection into stage 1.
        "expect panel Tutorial_UI_Panel\n"
        "press Next_Button\n"
        "wait until menu STAGE_SELECT 2\n"
        "expect panel STAGE_SELECT_UI_Panel\n"
        "press Next_Button\n"
        "wait until state GAME_PLAY 10\n"
        "expect scene 1_1\n";
    ASSERT_EQ(Run(script, message), ScriptRunner::Outcome::Passed) << message;
    EXPECT_EQ(Link_Script::i()->Select_Stage_Index, 1);

    // What the result screen's answer leaves behind: the end path, then the move home.
    Link_Script::i()->GamePlay_End_Path = GAMEPLAY_END_PATH::STAGE_SELECT_MENU;
    Link_Script::i()->Scene_Move("0_MainMenu");
    ASSERT_EQ(
        Run("wait until menu STAGE_SELECT 5\nexpect scene 0_MainMenu\nexpect panel STAGE_SELECT_UI_Panel\n",
            message),
        ScriptRunner::Outcome::Passed)
        << message;
}

TEST_F(NewPlayerScript, MenuChecksAreCheckedWhenTheScriptIsRead) {
    std::string message;
    EXPECT_EQ(Run("expect menu NOWHERE\n", message), ScriptRunner::Outcome::Malformed);
    EXPECT_EQ(Run("wait until menu MAIN_MENU soon\n", message), ScriptRunner::Outcome::Malformed);
    EXPECT_EQ(Run("expect menu MAIN_MENU\n", message), ScriptRunner::Outcome::Failed);
    EXPECT_NE(message.find("no main menu"), std::string::npos) << message;
}

}  // namespace
