#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using RunResult = test_support::CommandResult;

class HeadlessRun : public ::testing::Test {
  protected:
    RunResult Run(const std::string& args, const std::string& script = "") {
        std::string cmd = std::string(GRIMHOLD_EXE) + " --headless --data-dir " + (dir_ / "data").string() + " " + args;
        if (!script.empty()) {
            fs::path file = dir_ / "script.txt";
            std::ofstream(file) << script;
            cmd += " --script " + file.string();
        }
        return test_support::RunCommand(cmd);
    }

    test_support::TempDir dir_{"grimhold-app"};
};

}  // namespace

TEST_F(HeadlessRun, ScriptOutcomesGiveExitCodes) {
    struct Case {
        const char* script;
        int code;
        const char* says;
    } cases[] = {
        {"# boot only\nexpect scene Boot\nexpect object Canvas\nexpect object EventSystem\n", 0, ""},
        {"wait 0.5\nframes 3\nkey back\nexpect log scene loaded: Boot\n", 0, ""},
        {"expect scene 0_MainMenu\n", 1, "2: the scene is Boot"},
        {"expect object Nobody\n", 1, "no active object"},
        {"expect scene Boot\nteleport home\n", 2, "3: unknown command"},
        {"wait soon\n", 2, "bad number of seconds"},
        {"key menu\n", 2, "unknown key"},
        {"frames\n", 2, "missing argument"},
    };
    for (const Case& c : cases) {
        // Lines that precede a bad one must not run: it fails before anything starts.
        RunResult r = Run("--frames 10", std::string("# header\n") + c.script);
        EXPECT_EQ(r.code, c.code) << c.script << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST_F(HeadlessRun, ScriptActsOnInterfaceControls) {
    const std::string scene = std::string("--frames 2 --scene-dir ") + GRIMHOLD_TEST_FIXTURES + "/Scenes --boot-scene Controls";
    struct Case {
        const char* script;
        int code;
        const char* says;
    } cases[] = {
        {"press Play_Button\ndown Play_Button\nup Play_Button\ndrag Play_Button 40 -10\n", 0, ""},
        {"expect panel Play_Button\nexpect text Title_Text GRIMHOLD\n", 0, ""},
        {"type Nickname_Field Zed\nexpect text Nickname_Text Zed\n", 0, ""},
        {"type Nickname_Field LongerThanEight\nexpect text Nickname_Text LongerTh\n", 0, ""},
        {"press Hidden_Button\n", 1, "no visible control"},
        {"press Covered_Button\n", 1, "no visible control"},
        {"press Nobody\n", 1, "no visible control"},
        {"expect panel Hidden_Button\n", 1, "under \"Canvas\""},
        {"expect text Title_Text Other\n", 1, "the label reads \"GRIMHOLD\""},
        {"drag Play_Button left 3\n", 2, "bad drag distance"},
    };
    for (const Case& c : cases) {
        RunResult r = Run(scene, c.script);
        EXPECT_EQ(r.code, c.code) << c.script << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST_F(HeadlessRun, PlainRunLogsTheBootSceneAndKeepsItsData) {
    RunResult r = Run("--frames 10");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("scene loaded: Boot"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "grimhold.log"));
}

TEST_F(HeadlessRun, BadOptionsAreRefused) {
    for (const char* args : {"--frames ten", "--frames 3 --seconds 2", "--bogus", "--script"}) {
        RunResult r = Run(args);
        EXPECT_EQ(r.code, 2) << args << r.output;
    }
    EXPECT_EQ(Run("--help").code, 0);
}
