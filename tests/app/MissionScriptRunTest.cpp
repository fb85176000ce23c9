/*
 * Launches the built game as a separate headless process on a small script and judges it by its
 * exit code and printed text. The fixture's helper writes the script to disk, runs the executable
 * and returns both. Across the cases, 0 goes with a script whose checks held, 1 with a check or
 * wait that failed while running, and 2 with a line refused as bad input. Runs inside one test
 * share a data folder, so what one run stores is there for the next unless the test deletes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using RunResult = test_support::CommandResult;

class MissionScriptRun : public ::testing::Test {
  protected:
    // Each call overwrites the same script.txt. The unnamed stream closes at the end of its
    // statement, so the text is on disk before the game opens it. args is appended as it stands,
    // so one string can hold an option and its value.
    RunResult Run(const std::string& script, const std::string& args = "") {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        return test_support::RunCommand(std::string(GRIMHOLD_EXE) + " --headless --data-dir " +
                                        (dir_ / "data").string() + " --script " + file.string() + " " + args);
    }

    // The test framework builds a new fixture for each test, so no data carries over between
    // tests. Nothing here creates the data folder inside it, which lets a test read its absence as
    // proof that the game wrote nothing there.
    test_support::TempDir dir_{"grimhold-mission"};
};

}  // namespace

// The mode and its number are checked when the script is read: nothing runs,
// nothing is written.
TEST_F(MissionScriptRun, BadStartLinesStopTheScriptBeforeItRuns) {
    // The stage rows hold forms that a lenient number parser would take: a sign, a fraction, an
    // exponent, a hex prefix. 2147483648 is one past the largest 32-bit int, so it must be refused
    // and not wrap to a negative stage. For PVP, 0 and 4 sit just outside the scenes 1 to 3.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"start", "missing argument"},
        {"start CAMPAIGN", "unknown mode"},
        {"start stage 1", "unknown mode"},
        {"start STAGE", "STAGE needs a stage"},
        {"start STAGE 0", "bad stage"},
        {"start STAGE -1", "bad stage"},
        {"start STAGE +1", "bad stage"},
        {"start STAGE 1.5", "bad stage"},
        {"start STAGE 1e2", "bad stage"},
        {"start STAGE 0x10", "bad stage"},
        {"start STAGE 2147483648", "bad stage"},
        {"start STAGE 1 2", "STAGE needs a stage"},
        {"start TRIAL", "TRIAL needs a weapon index"},
        {"start TRIAL rifle", "bad weapon index"},
        {"start BOSS_RAID 0", "bad raid stage"},
        {"start SURVIVAL 3", "unexpected argument"},
        {"start PVP now", "bad match scene"},
        {"start PVP 0", "bad match scene"},
        {"start PVP 4", "bad match scene"},
        {"start PVP 1 2", "unexpected argument"},
    };
    for (const Case& c : cases) {
        // The first line would fail with code 1 if it ever ran, as no such scene is loaded.
        // Getting 2 and a message that opens with "2: ", the number of the bad line, shows that
        // the whole script was read before its first line was carried out.
        RunResult r = Run(std::string("expect scene Nowhere\n") + c.line + "\n");
        EXPECT_EQ(r.code, 2) << c.line << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("2: ") + c.says), std::string::npos) << c.line << "\n"
                                                                                 << r.output;
        EXPECT_FALSE(fs::exists(dir_ / "data")) << c.line;
    }
}

// Table rows are known once the game has read its tables, so these lines fail
// when they run, still as bad input.
TEST_F(MissionScriptRun, AWeaponOrRaidStageWithoutATableRowIsBadInput) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"start TRIAL 4242", "no weapon 4242"},
        {"start BOSS_RAID 13", "no boss-raid stage 13"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(std::string(c.line) + "\nexpect scene Boot\n");
        EXPECT_EQ(r.code, 2) << c.line << "\n" << r.output;
        EXPECT_NE(r.output.find(std::string("1: ") + c.says), std::string::npos) << r.output;
    }
}

TEST_F(MissionScriptRun, StartStageOneEndsInItsScene) {
    // No wait stands between a start and its checks, so start must have the scene loaded before
    // the next line runs. The second start is given from inside the running stage, which covers
    // leaving one mission for another.
    RunResult r =
        Run("start STAGE 1\nexpect scene 1_1\nexpect object GamePlay_Script_OJ\n"
            "start BONUS\nexpect scene BONUS\n");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("scene loaded: 1_1"), std::string::npos) << r.output;
}

// A scene the content lacks is logged; the script goes on and fails at its next check.
TEST_F(MissionScriptRun, AMissingSceneFailsAtTheNextCheck) {
    const std::string fixtures = std::string("--scene-dir ") + GRIMHOLD_TEST_FIXTURES + "/Scenes";
    RunResult r = Run("start SURVIVAL\nframes 2\nexpect scene Survival\n", fixtures);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("no scene \"Survival\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("3: the scene is Boot"), std::string::npos) << r.output;
}

TEST_F(MissionScriptRun, ExpectPrefComparesTheStoredValueAndItsKind) {
    // A first launch stores these once the player is loaded.
    const std::string ready = "wait 1\n";
    // Kind and value must both match: int:1000 is stored, so float:1000 fails although the numbers
    // are equal. Code 1 means a well-formed line whose check failed, 2 a line that could not be
    // read. 1e39 is beyond the largest float, about 3.4e38, so it is refused and not stored as
    // infinity.
    struct Case {
        const char* line;
        int code;
        const char* says;
    } cases[] = {
        {"expect pref User_Coin int:1000", 0, ""},
        {"expect pref User_EXP float:0", 0, ""},
        {"expect pref BossRaid_Clear_State_0 text:1", 0, ""},
        {"expect pref User_Coin int:999", 1, "the stored value is int:1000"},
        {"expect pref User_Coin float:1000", 1, "the stored value is int:1000"},
        {"expect pref BossRaid_Clear_State_0 int:1", 1, "the stored value is text:1"},
        {"expect pref No_Such_Key int:0", 1, "no stored value"},
        {"expect pref User_Coin 1000", 2, "needs KEY int:N"},
        {"expect pref User_Coin", 2, "needs KEY int:N"},
        {"expect pref User_Coin long:5", 2, "needs KEY int:N"},
        {"expect pref User_Coin int:1e3", 2, "bad int value"},
        {"expect pref User_Coin int:10 00", 2, "bad int value"},
        {"expect pref User_EXP float:nan", 2, "bad float value"},
        {"expect pref User_EXP float:1e39", 2, "bad float value"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(ready + c.line + "\n");
        EXPECT_EQ(r.code, c.code) << c.line << "\n" << r.output;
        // Rows that should pass have an empty text, which find locates at position 0, so for them
        // only the exit code decides.
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.line << "\n" << r.output;
    }
}

// Every mode started from a script reaches play in its own scene with its driver.
TEST_F(MissionScriptRun, EveryModeReachesPlay) {
    // The modes that need a number carry it in the string, since each entry is pasted whole after
    // "start ".
    for (const char* start :
         {"STAGE 1", "SURVIVAL", "BONUS", "TRIAL 10000", "NEW_SURVIVAL", "BOSS_RAID 1", "PVP"}) {
        RunResult r = Run(std::string("start ") + start +
                          "\nexpect state GAME_PLAY\nwait until state GAME_PLAY 5\nexpect state GAME_PLAY\n");
        // The first check runs at once, before the driver's third frame.
        EXPECT_EQ(r.code, 1) << start << "\n" << r.output;
        EXPECT_NE(r.output.find("the state is "), std::string::npos) << start << "\n" << r.output;
        // Without the early check the same mode must get to play within 5 seconds. Together the
        // two runs show that the state changes after the start and is not simply reported as play
        // from the beginning.
        r = Run(std::string("start ") + start + "\nwait until state GAME_PLAY 5\nexpect state GAME_PLAY\n");
        EXPECT_EQ(r.code, 0) << start << "\n" << r.output;
    }
}

// Look drags and exact finger sequences run in a mission; their lines are
// checked before anything runs.
TEST_F(MissionScriptRun, LookAndTouchLines) {
    struct Case {
        const char* script;
        int code;
        const char* says;
    } cases[] = {
        {"look 10\n", 2, "look needs DX DY"},
        {"look 10 up\n", 2, "bad look distance"},
        {"touch sideways 0 1 1\n", 2, "touch needs down, move or up"},
        {"touch down 0 1\n", 2, "touch needs down|move|up ID X Y"},
        {"touch down 10 1 1\n", 2, "bad finger id"},
        {"touch down -1 1 1\n", 2, "bad finger id"},
        {"touch up 0 1 nan\n", 2, "bad touch position"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(std::string("expect scene Nowhere\n") + c.script);
        EXPECT_EQ(r.code, c.code) << c.script << r.output;
        EXPECT_NE(r.output.find(std::string("2: ") + c.says), std::string::npos) << c.script << r.output;
    }
    // One finger, id 3, goes through down, move and up, so the sequence leaves no finger held. The
    // last check shows that the mission is still in play after the input.
    RunResult r =
        Run("start STAGE 1\nwait until state GAME_PLAY 10\nlook 200 -100\n"
            "touch down 3 100 100\ntouch move 3 150 120\ntouch up 3 150 120\nexpect state GAME_PLAY\n");
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(MissionScriptRun, StateChecksAndWaits) {
    // The first row is well formed but has no mission to ask, so it fails while running with 1. In
    // the last row the wait gives up after 2 seconds and reports the state it found.
    struct Case {
        const char* script;
        int code;
        const char* says;
    } cases[] = {
        {"expect state GAME_PLAY\n", 1, "no mission driver"},
        {"expect state PLAYING\n", 2, "unknown state PLAYING"},
        {"expect state\n", 2, "missing argument"},
        {"wait until state\n", 2, "needs state NAME [SECONDS]"},
        {"wait until GAME_PLAY\n", 2, "needs state NAME [SECONDS]"},
        {"wait until state GAME_PLAY -1\n", 2, "bad number of seconds"},
        {"wait until state GAME_PLAY 1 2\n", 2, "needs state NAME [SECONDS]"},
        {"start STAGE 1\nwait until state GAME_RESULT 2\n", 1, "the state is GAME_PLAY"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(c.script);
        EXPECT_EQ(r.code, c.code) << c.script << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.script << r.output;
    }
}

// A first story mission: the tutorial's pages, then the first zombies come out
// (each is named by its running id).
TEST_F(MissionScriptRun, TheFirstStoryStageSpawnsZombies) {
    // This run proves that no object named 0 exists when play begins. Without it, the passing
    // check after 12 more seconds could not show that the zombie came out during play.
    RunResult r = Run("start STAGE 1\nwait until state GAME_PLAY 5\nexpect object 0\n");
    EXPECT_EQ(r.code, 1) << r.output;
    r = Run(
        "start STAGE 1\nwait until state GAME_PLAY 5\nwait 12\nexpect object 0\nexpect state GAME_PLAY\n");
    EXPECT_EQ(r.code, 0) << r.output;
}

// Autoplay is switched by its line, and plays a mission to its result: the
// rewards of that result are stored.
TEST_F(MissionScriptRun, AutoplayLines) {
    for (const char* bad : {"autoplay\n", "autoplay maybe\n", "autoplay on now\n"}) {
        RunResult r = Run(std::string("expect scene Nowhere\n") + bad);
        EXPECT_EQ(r.code, 2) << bad << r.output;
        EXPECT_NE(r.output.find("2: "), std::string::npos) << bad << r.output;
    }
    // Switching autoplay off must leave the mission running: 5 seconds later it is still in play.
    RunResult r =
        Run("autoplay on\nstart STAGE 1\nwait until state GAME_PLAY 5\nautoplay off\nwait 5\n"
            "expect state GAME_PLAY\n");
    EXPECT_EQ(r.code, 0) << r.output;

    // A first clear of stage 1 opens stage 2 and gives rank S experience (300); the trial pays 10 coins a
    // kill (20 zombies).
    struct Case {
        const char* start;
        const char* prefs;
    };
    // The trial's 1200 coins are the 1000 of a first launch plus 20 kills at 10 each. Its
    // Last_Open_Stage of 1 shows that a trial opens no story stage.
    for (const Case& c :
         {Case{"start STAGE 1", "expect pref Last_Open_Stage int:2\nexpect pref User_EXP float:300\n"},
          Case{"start TRIAL 10000", "expect pref User_Coin int:1200\nexpect pref Last_Open_Stage int:1\n"}}) {
        // Gives each case a first launch of its own. Kept data would add up: a stage already
        // opened by the first case would break the trial's check for 1.
        fs::remove_all(dir_ / "data");
        RunResult played =
            Run(std::string("autoplay on\n") + c.start + "\nwait until state GAME_RESULT 300\n" + c.prefs);
        EXPECT_EQ(played.code, 0) << c.start << played.output;
    }
}
