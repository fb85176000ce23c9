/*
 * Starts the built program as a child process and judges it from outside: by its exit code, its
 * printed output and the files it leaves in its data folder. The fixture composes the command line
 * and writes the script file, and many tests feed it a table of inputs. Exit code 0 means success,
 * 1 a failed expectation and 2 refused input. The last tests run the program from another folder,
 * to show that it uses the tables and settings moved along with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using RunResult = test_support::CommandResult;

// Every run within one test uses the same data folder, so a later run finds what an earlier one
// stored. The fixture does not create that folder itself, which lets tests take its absence as
// proof that nothing was written.
class HeadlessRun : public ::testing::Test {
  protected:
    RunResult Run(const std::string& args, const std::string& script = "") {
        return RunProgram(GRIMHOLD_EXE, args, script);
    }

    // Takes the program's path so that a moved copy can be run in the same way. An empty script
    // means no --script option at all, and each new script overwrites the last, so runs must
    // follow one another.
    RunResult RunProgram(const fs::path& exe, const std::string& args, const std::string& script = "") {
        std::string cmd = exe.string() + " --headless --data-dir " + (dir_ / "data").string() + " " + args;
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
        {"frames 0\nwait 0\nwait 0.25\nwait 1e-1\n", 0, ""},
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

// A number is the whole word and within its range; anything else stops the
// script before it starts.
TEST_F(HeadlessRun, BadNumbersInAScriptAreBadLines) {
    // The lines cover signs, fractions, exponents, hexadecimal, trailing letters and values out of
    // range. 18446744073709551616 is 2^64, one more than an unsigned 64-bit number can hold; 1e400
    // is too large for a double; 86400.5 seconds is just over a day.
    const char* lines[] = {
        "frames -1",
        "frames 1.5",
        "frames 1e3",
        "frames 0x10",
        "frames 10000001",
        "frames +5",
        "frames 99999999999999999999",
        "frames 5frames",
        "wait -1",
        "wait -0.5",
        "wait nan",
        "wait inf",
        "wait 86400.5",
        "wait 1e400",
        "wait 2s",
        "wait 0x1p3",
        "wait ,5",
        "seed -1",
        "seed 1.5",
        "seed 0x10",
        "seed 18446744073709551616",
        "seed 7x",
    };
    for (const char* line : lines) {
        // The first line names a scene that is not there and would end the run with code 1 if it
        // were carried out. Getting 2 shows that the whole script is checked before any of it
        // runs.
        RunResult r = Run("--frames 1", std::string("expect scene Nowhere\n") + line + "\n");
        EXPECT_EQ(r.code, 2) << line << "\n" << r.output;
        EXPECT_NE(r.output.find("grimhold: "), std::string::npos) << line << "\n" << r.output;
        // The seed has its own message, while frames and wait share the beginning "bad number of".
        // The 2 in both is the bad line's place in the script.
        const bool seed = std::string(line).rfind("seed", 0) == 0;
        EXPECT_NE(r.output.find(seed ? "2: bad seed" : "2: bad number of"), std::string::npos) << line << "\n"
                                                                                               << r.output;
    }
}

// Uses a fixture scene with known controls. A control that is hidden, covered or absent is a
// failed expectation, code 1, while a malformed drag is bad input, code 2. The nickname field
// keeps 8 characters, so "LongerThanEight" becomes "LongerTh". A drag of 1e9 is a well-formed
// number and is refused all the same.
TEST_F(HeadlessRun, ScriptActsOnInterfaceControls) {
    const std::string scene =
        std::string("--frames 2 --scene-dir ") + GRIMHOLD_TEST_FIXTURES + "/Scenes --boot-scene Controls";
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
        {"drag Play_Button 1e9 3\n", 2, "bad drag distance"},
        {"drag Play_Button 4 nan\n", 2, "bad drag distance"},
        {"drag Play_Button 4\n", 2, "drag needs NAME DX DY"},
        {"drag Play_Button Other 4 5\n", 2, "drag needs NAME DX DY"},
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
    // The data folder did not exist before this run, so finding both files shows that the run
    // itself created them.
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "grimhold.log"));
}

TEST_F(HeadlessRun, BadOptionsAreRefused) {
    const char* bad[] = {
        "--frames ten",
        "--frames 3 --seconds 2",
        "--bogus",
        "--script",
        "--frames -1",
        "--frames 2.5",
        "--frames 10000001",
        "--frames 1e2",
        "--seconds inf",
        "--seconds nan",
        "--seconds -1",
        "--seconds 86401",
        "--seconds 3s",
        "--config",
        "--seed",
        "--seed -4",
        "--seed 2.5",
        "--seed 18446744073709551616",
    };
    // Each option is tried against a data folder that must still be absent, so a single run that
    // wrote something would also make the ones after it fail.
    for (const char* args : bad) {
        RunResult r = Run(args);
        EXPECT_EQ(r.code, 2) << args << r.output;
        EXPECT_NE(r.output.find("grimhold: "), std::string::npos) << args << r.output;
        EXPECT_FALSE(fs::exists(dir_ / "data")) << args << ": nothing is written for bad input";
    }
    // The accepted values come last because a successful run creates the data folder.
    // 18446744073709551615 is 2^64 - 1, the largest unsigned 64-bit seed.
    EXPECT_EQ(Run("--frames 0").code, 0);
    EXPECT_EQ(Run("--seconds 0.5").code, 0);
    EXPECT_EQ(Run("--frames 1 --seed 18446744073709551615").code, 0);
}

TEST_F(HeadlessRun, MissingBootSceneIsBadInput) {
    const std::string fixtures = std::string(" --scene-dir ") + GRIMHOLD_TEST_FIXTURES + "/Scenes";
    // In the second case the path does lead to an existing scene, so it is refused for being a
    // path and not for being absent. The last case names a scene folder that was never created.
    const std::string cases[] = {
        "--boot-scene Nowhere",
        "--boot-scene ../Scenes/Controls" + fixtures,
        "--boot-scene Nowhere" + fixtures,
        "--scene-dir " + (dir_ / "no-scenes").string(),
    };
    for (const std::string& args : cases) {
        RunResult r = Run("--frames 1 " + args);
        EXPECT_EQ(r.code, 2) << args << r.output;
        EXPECT_NE(r.output.find("grimhold: no boot scene"), std::string::npos) << args << r.output;
        EXPECT_FALSE(fs::exists(dir_ / "data")) << args;
    }
}

TEST_F(HeadlessRun, HelpListsEveryScriptCommandAndExitCode) {
    RunResult r = Run("--help");
    EXPECT_EQ(r.code, 0);
    // Each entry is searched for on its own, so the help text may change its order and layout but
    // not the wording of these pieces.
    for (const char* word : {"wait SECONDS",
                             "frames N",
                             "key back",
                             "press NAME",
                             "down NAME",
                             "up NAME",
                             "release NAME",
                             "drag NAME DX DY",
                             "look DX DY",
                             "touch down|move|up ID X Y",
                             "type NAME TEXT",
                             "backup",
                             "restore",
                             "expect scene NAME",
                             "expect object NAME",
                             "expect panel NAME",
                             "expect text NAME TEXT",
                             "expect log TEXT",
                             "expect pref KEY VALUE",
                             "start STAGE N",
                             "start SURVIVAL",
                             "BONUS",
                             "start TRIAL WEAPON_INDEX",
                             "start NEW_SURVIVAL",
                             "start BOSS_RAID R",
                             "start PVP",
                             "seed N",
                             "--seed N",
                             "--config FILE"})
        EXPECT_NE(r.output.find(word), std::string::npos) << word;
    for (const char* code : {"0  done", "1  an expectation", "2  bad input", "3  the game could not save"})
        EXPECT_NE(r.output.find(code), std::string::npos) << code;
}

namespace {

// The program and its content folder, moved somewhere the build never wrote.
struct MovedBuild {
    // Rebuilds the layout of app and share side by side under `where`, clearing first whatever an
    // interrupted run may have left. The content is copied in full, so tests can delete or move
    // files in it without touching the build.
    explicit MovedBuild(const fs::path& where)
        : root(where), exe(root / "app" / "grimhold"), content(root / "share" / "grimhold") {
        const fs::path built(GRIMHOLD_EXE);
        fs::remove_all(root);
        fs::create_directories(exe.parent_path());
        std::error_code ec;
        fs::create_hard_link(built, exe, ec);  // the program is large; a link runs the same
        // A hard link cannot be made across file systems, for example; the error code keeps that
        // from throwing, and a plain copy takes over.
        if (ec) fs::copy_file(built, exe);
        fs::create_directories(content);
        fs::copy(fs::path(GRIMHOLD_GENERATED_DIR), content, fs::copy_options::recursive);
    }
    ~MovedBuild() { fs::remove_all(root); }
    // Members are initialized in the order they are declared, and the other two paths are built
    // from this one, so it has to stay first.
    fs::path root;
    fs::path exe;
    fs::path content;
};

// Reads raw bytes, so that two stores can be compared exactly. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(HeadlessRun, MovedBuildRunsWithEveryTable) {
    // The temporary folder's name is reused as part of the path, which keeps the moved copies of
    // different tests apart.
    MovedBuild moved(fs::path(GRIMHOLD_BINARY_DIR) / "test-tmp" / dir_.path().filename() / "moved");
    RunResult r = RunProgram(moved.exe, "--frames 5");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("hub: PVP_AI_Nickname_Data_Init"), std::string::npos) << r.output;
    // The log has to be free of errors at this point, so that an error found after the next run
    // can only come from the removed table.
    EXPECT_EQ(ReadAll(dir_ / "data" / "grimhold.log").find("[error]"), std::string::npos) << r.output;

    // It reads the moved tables, not the build's.
    fs::remove(moved.content / "Resources" / "110_DataFile" / "encry_Weapon");
    r = RunProgram(moved.exe, "--frames 1");
    // A missing table is logged as an error but does not stop the game, so the exit code stays 0
    // and the log has to show the difference.
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("Weapon"), std::string::npos);
    EXPECT_NE(ReadAll(dir_ / "data" / "grimhold.log").find("[error]"), std::string::npos) << r.output;
}

TEST_F(HeadlessRun, WithoutSettingsTheGameStopsAndTheStoreIsUntouched) {
    MovedBuild moved(fs::path(GRIMHOLD_BINARY_DIR) / "test-tmp" / dir_.path().filename() / "moved");
    const fs::path settings = dir_ / "settings.json";
    // Moved out instead of deleted, because the run with --config needs the file.
    fs::rename(moved.content / "settings.json", settings);

    // A first launch writes nothing at all.
    RunResult r = RunProgram(moved.exe, "--frames 5");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("grimhold: cannot use the settings file"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir_ / "data"));

    // --config names the file instead.
    r = RunProgram(moved.exe, "--frames 5 --config " + settings.string());
    ASSERT_EQ(r.code, 0) << r.output;
    // Keeps the store's bytes as the reference for the refused launches below. The check for
    // emptiness matters because an unreadable file would also give "", and comparing two empty
    // strings would prove nothing.
    const std::string store = ReadAll(dir_ / "data" / "prefs.sqlite3");
    ASSERT_FALSE(store.empty());

    // A later launch without them, or with a bad file, leaves the player's store as it was.
    const fs::path broken = dir_ / "broken.json";
    // This file is cut off before its closing brace and cannot be parsed, while the next one is
    // valid JSON without a table_key. With the launch that names no file and the one that names an
    // absent file, that makes four ways to have no usable settings.
    std::ofstream(broken) << "{\"table_key\": \"00\"";
    const fs::path keyless = dir_ / "keyless.json";
    std::ofstream(keyless) << "{\"google_review_url\": \"market://x\"}";
    for (const std::string& args :
         {std::string(), " --config " + broken.string(), " --config " + keyless.string(),
          " --config " + (dir_ / "absent.json").string()}) {
        r = RunProgram(moved.exe, "--frames 5" + args);
        EXPECT_EQ(r.code, 2) << args << r.output;
        EXPECT_NE(r.output.find("grimhold: cannot use the settings file"), std::string::npos) << r.output;
        // Compares the file byte for byte, so a refused launch must not even rewrite the store
        // with the same values in another layout.
        EXPECT_EQ(ReadAll(dir_ / "data" / "prefs.sqlite3"), store) << args;
    }
}
