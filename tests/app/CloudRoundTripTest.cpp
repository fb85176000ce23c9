// The cloud round trip from the command line: one install backs up, a fresh
// install sharing the cloud folder restores.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "support/RunCommand.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using RunResult = test_support::CommandResult;

// Runs the real program as separate installs: each has its own data folder under root_, and all
// share one cloud folder there. Results are then read straight from the SQLite store. A new root_
// for each test keeps backups from passing between tests.
class CloudRoundTrip : public ::testing::Test {
  protected:
    RunResult Run(const std::string& data, const std::string& script, const std::string& args = "") {
        const fs::path file = root_ / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the program reads it.
        std::ofstream(file) << script;
        const std::string cmd = std::string(GRIMHOLD_EXE) + " --headless --data-dir " +
                                (root_ / data).string() + " --cloud-dir " + (root_ / "cloud").string() +
                                " --frames 2 --script " + file.string() + " " + args;
        return test_support::RunCommand(cmd);
    }

    // Every row of the store's table: key to "kind|value".
    static std::map<std::string, std::string> Store(const fs::path& dataDir) {
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        // Opening read-only makes a missing store an error instead of creating an empty one. The
        // handle is closed on failure too, since SQLite can hand one out even then.
        if (sqlite3_open_v2((dataDir / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot open the store of " << dataDir;
            sqlite3_close(db);
            return rows;
        }
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                auto text = [stmt](int column) {
                    // SQLite turns a number into text here, so an integer 4321 reads as "4321"; a
                    // NULL value gives a null pointer, kept as "".
                    const unsigned char* t = sqlite3_column_text(stmt, column);
                    return std::string(t ? reinterpret_cast<const char*>(t) : "");
                };
                rows[text(0)] = text(1) + "|" + text(2);
            }
        } else {
            ADD_FAILURE() << sqlite3_errmsg(db);
        }
        // Statements have to be finalized before the connection closes. After a failed prepare the
        // pointer is null, which finalize accepts.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }

    test_support::TempDir root_{"grimhold-roundtrip"};
};

}  // namespace

// The first run creates the store, which is then filled directly. The inner block lets go of the
// store before the backup run opens it in another process.
TEST_F(CloudRoundTrip, AFreshInstallRestoresTheFirstInstallsBlocks) {
    // A first install that has been played a little.
    ASSERT_EQ(Run("first", "frames 1\n").code, 0);
    {
        auto store = engine::PrefStore::OpenFile(root_ / "first");
        store->SetInt("User_Gold", 4321);
        store->SetInt("User_Level", 9);
        store->SetString("Player_Name", "Zed");
        store->SetInt("Lock_Check14000", 2);
        store->SetInt("Area_2", 1);
        // Stages 1 to 4 get 3 and stages 5 to 20 get -1, so the restored block has to carry both
        // kinds of value.
        for (int s = 1; s <= 20; ++s) store->SetInt("Stage_2_" + std::to_string(s), s <= 4 ? 3 : -1);
        store->SetInt("Attend_Date_Count", 5);
        store->SetInt("First_InApp_Check_Load", 100);
        store->SetInt("LevelUp_Package_1_Buy_Check", 1);
        ASSERT_TRUE(store->Save());
    }
    RunResult backup = Run("first", "backup\n");
    ASSERT_EQ(backup.code, 0) << backup.output;
    RunResult restore = Run("second", "restore\nexpect log Authenticated = \n");
    ASSERT_EQ(restore.code, 0) << restore.output;

    std::map<std::string, std::string> first = Store(root_ / "first");
    std::map<std::string, std::string> second = Store(root_ / "second");
    // These fixed values catch a loss that happened on both sides, which the comparison of the two
    // stores at the end would miss.
    EXPECT_EQ(second["User_Gold"], "int|4321");
    EXPECT_EQ(second["Player_Name"], "text|Zed");
    EXPECT_EQ(second["Area_2"], "int|1");
    EXPECT_EQ(second["Stage_2_4"], "int|3");
    EXPECT_EQ(second["First_InApp_Check_Load"], "int|100");
    // A missing key would pass this line as "", but the lookup also adds an empty row to `second`.
    // No row read from a store is empty, so the closing comparison would then fail.
    EXPECT_NE(second["Last_Backup_Date"], "text|0");
    // Today's day of the month is written by each run itself; a run on either side
    // of midnight would differ, so those keys are left out.
    for (const char* today : {"Now_Date_Day", "Mission_Daily_Date", "AD_Continue_Day"}) {
        first.erase(today);
        second.erase(today);
    }
    // The ticket timers' moments and boot readings belong to each device, not to the backup.
    for (auto* store : {&first, &second})
        std::erase_if(*store, [](const auto& entry) {
            // Matches from the start of the key, so keys that add a suffix to one of these names
            // are dropped as well.
            for (const char* timer : {"Survival_Entry_Date", "BossRaid_Entry_Date", "PVP_Entry_Date"})
                if (entry.first.rfind(timer, 0) == 0) return true;
            return false;
        });
    EXPECT_EQ(second, first);
}

// The cases share one cloud folder and run in order. The first needs it empty, and the
// corrupt-bytes case comes after the one that leaves a backup there. A failed outcome gives exit
// code 1, while a line that cannot be parsed gives 2.
TEST_F(CloudRoundTrip, FailedOutcomesFailTheScript) {
    struct Case {
        const char* what;
        const char* platform;  // platform.json of the run, if any
        const char* script;
        int code;
        const char* says;
    } cases[] = {
        {"nothing backed up", nullptr, "restore\n", 1, "1: the outcome is NO_DATA: restore"},
        {"sign-in refused", R"({"game_services": {"answer": "fail"}})", "backup\n", 1,
         "the outcome is SAVE_FAIL"},
        {"commit fails", R"({"game_services": {"commit": "fail"}})", "backup\n", 1,
         "the outcome is SAVE_FAIL"},
        {"sign-in never answers", R"({"game_services": {"answer": "never"}})", "backup\n", 1,
         "no outcome after 30 s"},
        {"backup works", nullptr, "backup\n", 0, ""},
        {"corrupt bytes", R"({"game_services": {"corrupt": true}})", "restore\n", 1,
         "the outcome is LOAD_FAIL"},
        {"slow answers", R"({"game_services": {"answer": "slow", "commit": "slow"}})", "backup\nrestore\n", 0,
         ""},
        {"a command with an argument", nullptr, "backup now\n", 2, "unexpected argument"},
    };
    for (const Case& c : cases) {
        // The position in the table names the data folder, "data-0" for the first case; `c` must
        // stay a reference for this subtraction to work. A folder of its own keeps one case's
        // platform.json from affecting the next.
        const std::string data = std::string("data-") + std::to_string(&c - cases);
        fs::create_directories(root_ / data);
        if (c.platform) std::ofstream(root_ / data / "platform.json") << c.platform;
        RunResult r = Run(data, c.script);
        EXPECT_EQ(r.code, c.code) << c.what << "\n" << r.output;
        // An empty `says` is found at position 0 of any output, so those cases check the exit code
        // alone.
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.what << "\n" << r.output;
    }
}
