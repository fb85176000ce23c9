/*
 * Runs the built game as a separate headless process, once for each scripted flow, and judges it
 * by its exit code. A flow is a text of commands that presses buttons, sends the back key and
 * waits for mission states. It is written to a file in a temporary directory and passed on the
 * command line together with a data directory that is emptied between flows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Whole missions played from a script through the head-up display and the
// mission screens, as a player would: each script ends on the way out.
struct Flow {
    // Printed with the game's output when the flow fails, so it should tell the flows apart.
    const char* what;
    // One command to a line, each ended by a newline; the adjacent literals in the table join into
    // a single script.
    const char* script;
};

// The first flow ends back in GAME_PLAY; the others end by waiting for MAINMENU_MOVE. Where a
// panel is expected after a press or key, the script first steps frames or waits for a state.
const Flow kFlows[] = {
    {"pause and resume by the controls and by the back key",
     "start STAGE 1\nwait until state GAME_PLAY 10\n"
     "press Exit_Button\nframes 2\nexpect state GAME_PAUSE\nexpect panel GameOption_Panel\n"
     "press btn_return\nframes 2\nexpect state GAME_PLAY\n"
     "key back\nframes 2\nexpect state GAME_PAUSE\n"
     "key back\nframes 2\nexpect state GAME_PLAY\n"},
    {"a story death leaves from the game-over panel without a result",
     "start STAGE 1\nwait until state GAME_OVER 200\nexpect panel GameOver_Panel\n"
     "press Exit_Button\nwait until state MAINMENU_MOVE 10\n"},
    {"a bonus run ends on its timer and leaves from the result screen",
     "start BONUS\nwait until state GAME_RESULT 120\nexpect panel Result_Panel\n"
     "press TouchToExit_Button\nwait until state MAINMENU_MOVE 10\n"},
    {"survival defence leaves its game-over panel by itself for the result",
     "start NEW_SURVIVAL\nwait until state GAME_OVER 400\nexpect panel GameOver_Panel\n"
     "wait until state GAME_RESULT 10\nexpect panel Result_Panel\n"
     "press NewSurvival_MainMenu_Button\nwait until state MAINMENU_MOVE 10\n"},
    {"the surrender dialog: the back key resumes, surrender loses the match",
     "start PVP\nwait until state GAME_PLAY 10\n"
     "press PVP_Exit_Button\nframes 2\nexpect panel PVP_Surrender_Panel\n"
     "key back\nexpect state GAME_PLAY\n"
     "press PVP_Exit_Button\nframes 2\npress btn_exit\n"
     "wait until state GAME_RESULT 20\nexpect panel Result_Panel\n"
     "press Mainmenu\nwait until state MAINMENU_MOVE 10\n"},
    {"an older-survival death leaves through the result, the back key touches to exit",
     "start SURVIVAL\nwait until state GAME_OVER 300\nexpect panel GameOver_Panel\n"
     "press Exit_Button\nwait until state GAME_RESULT 20\nexpect panel Result_Panel\n"
     "key back\nwait until state MAINMENU_MOVE 10\n"},
    {"a weapon trial's death leaves by the back key on the game-over panel",
     "start TRIAL 13000\nwait until state GAME_OVER 300\nexpect panel GameOver_Panel\n"
     "key back\nwait until state MAINMENU_MOVE 10\n"},
    {"leaving a boss raid from the options",
     "start BOSS_RAID 1\nwait until state GAME_PLAY 10\npress Exit_Button\nframes 2\n"
     "press btn_exit\nwait until state MAINMENU_MOVE 10\n"},
};

class MissionScreensScript : public ::testing::Test {
  protected:
    // Writes the script over the previous one and returns the exit code and output of the run.
    test_support::CommandResult Run(const std::string& script) {
        const fs::path file = dir_ / "script.txt";
        // The unnamed stream closes at the end of this statement, so the script is fully on disk
        // before the game starts and reads it.
        std::ofstream(file) << script;
        return test_support::RunCommand(std::string(GRIMHOLD_EXE) + " --headless --data-dir " +
                                        (dir_ / "data").string() + " --script " + file.string());
    }
    test_support::TempDir dir_{"grimhold-screens"};
};

}  // namespace

TEST_F(MissionScreensScript, EveryFlowPlaysThroughToItsWayOut) {
    for (const Flow& flow : kFlows) {
        // Each flow starts without the data an earlier one saved, so their order does not matter.
        // On the first round there may be nothing to remove, which is not an error.
        fs::remove_all(dir_.path() / "data");
        const test_support::CommandResult r = Run(flow.script);
        // A failed flow is reported and the remaining ones still run.
        EXPECT_EQ(r.code, 0) << flow.what << "\n" << r.output;
    }
}
