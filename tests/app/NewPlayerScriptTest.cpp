// A new player's first launch played through the real scenes from a script: the
// intro, the agreement, the consent, the title, the first day's attendance and
// the menu, a stage started from the menu and cleared, and the way home through
// the result screen to the screen its answer names.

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
        "expect scene 1_1\n"
        // Autoplay clears the stage; the result screen's "Stageselect" names the way home.
        "autoplay on\n"
        "wait until state GAME_RESULT 300\n"
        "autoplay off\n"
        "expect panel Result_Panel\n"
        // The day's missions completed so far are paid on a pop-up in front of the result.
        "expect panel R01_Dalily_mission_01\n"
        "press OkBtn\n"
        "frames 2\n"
        "press Stageselect\n"
        "wait until menu STAGE_SELECT 30\n"
        "expect scene 0_MainMenu\n"
        "expect panel STAGE_SELECT_UI_Panel\n";
    ASSERT_EQ(Run(script, message), ScriptRunner::Outcome::Passed) << message;
    EXPECT_EQ(Link_Script::i()->GamePlay_End_Path, GAMEPLAY_END_PATH::STAGE_SELECT_MENU);
    // The first clear of stage 1 was booked before the move home.
    EXPECT_EQ(Link_Script::i()->Last_Open_Stage, 2);
}

TEST_F(NewPlayerScript, MenuChecksAreCheckedWhenTheScriptIsRead) {
    std::string message;
    EXPECT_EQ(Run("expect menu NOWHERE\n", message), ScriptRunner::Outcome::Malformed);
    EXPECT_EQ(Run("wait until menu MAIN_MENU soon\n", message), ScriptRunner::Outcome::Malformed);
    EXPECT_EQ(Run("expect menu MAIN_MENU\n", message), ScriptRunner::Outcome::Failed);
    EXPECT_NE(message.find("no main menu"), std::string::npos) << message;
}

}  // namespace
