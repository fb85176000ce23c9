// Runs that must not lose the player: a backup asked for at once, a store that
// cannot be written or is locked, saves that fail, a store set aside.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefStore.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

using RunResult = test_support::CommandResult;

// A file that is missing or cannot be opened gives an empty string and no error, so a caller
// comparing contents should first make sure it did not get an empty one.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file under the folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    // Keys are paths relative to the folder, so two snapshots can be compared with ==, which
    // catches added, removed and changed files alike. A folder that does not exist gives an empty
    // map, because the walk reports through ec and does not throw.
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files[fs::relative(it->path(), dir).string()] = ReadBytes(it->path());
    return files;
}

// Gives each test a root folder holding one data folder per named install and a single cloud
// folder they share, which is how one install can restore another's backup. The game runs as a
// child process, and between runs the test opens the store itself to plant or read values.
class NothingLost : public ::testing::Test {
  protected:
    NothingLost() {
        root_ = fs::temp_directory_path() / ("grimhold-nothing-lost-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that died could carry the same name;
        // it is cleared first.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Runs as another user must reach the script and the cloud folder.
        fs::permissions(root_, fs::perms::all);
    }
    ~NothingLost() override {
        std::error_code ec;
        // A test that stops early can leave a read-only folder whose files cannot be deleted, so
        // the owner's rights are put back first. Each folder gets them before increment steps into
        // it. Errors go to ec, since an exception leaving a destructor would end the whole test
        // program.
        for (auto it = fs::recursive_directory_iterator(root_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    // prefix: put before the game on the command line (another user, say).
    RunResult Run(const std::string& data, const std::string& script, const std::string& args = "",
                  const std::string& prefix = "") {
        const fs::path file = root_ / "script.txt";
        std::ofstream(file) << script;
        fs::permissions(file, fs::perms::all);
        // prefix is joined directly to the executable's path, so it has to end with its own space.
        const std::string cmd = prefix + std::string(GRIMHOLD_EXE) + " --headless --data-dir " +
                                (root_ / data).string() + " --cloud-dir " + (root_ / "cloud").string() +
                                " --script " + file.string() + " " + args;
        return test_support::RunCommand(cmd);
    }

    // A first install, played a little (its gold is 4321), with a backup in the cloud.
    void InstallWithBackup(const std::string& data) {
        // The first run creates the store that is then edited. A failed ASSERT leaves only this
        // helper, not the test that called it.
        ASSERT_EQ(Run(data, "frames 1\n").code, 0);
        {
            // The block closes the store before the next run of the game opens the same file.
            auto store = engine::PrefStore::OpenFile(root_ / data);
            store->SetInt("User_Gold", 4321);
            ASSERT_TRUE(store->Checkpoint());
        }
        RunResult backup = Run(data, "backup\n");
        ASSERT_EQ(backup.code, 0) << backup.output;
    }

    // Works on the database directly, past PrefStore, so a test can plant things the game would
    // never write. It returns void because ASSERT needs that.
    static void Exec(const fs::path& dataDir, const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // SQLite allocates the message, so SQLite must free it; null, the case after success, is
        // accepted.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Opens the store afresh and closes it within the statement, so the answer comes from disk and
    // no handle is left to disturb the next run.
    static int StoredGold(const fs::path& dataDir) {
        return engine::PrefStore::OpenFile(dataDir)->GetInt("User_Gold");
    }

    fs::path root_;
};

}  // namespace

TEST_F(NothingLost, ABackupAskedForOnTheFirstLineUploadsTheRealPlayer) {
    ASSERT_EQ(Run("first", "frames 1\n").code, 0);
    {
        auto store = engine::PrefStore::OpenFile(root_ / "first");
        store->SetInt("User_Gold", 4321);
        store->SetString("Player_Name", "Zed");
        ASSERT_TRUE(store->Checkpoint());
    }
    // No frames before the script: the backup is the very first thing asked.
    RunResult backup = Run("first", "backup\n");
    ASSERT_EQ(backup.code, 0) << backup.output;

    // The cloud holds the player, not a record of zeros.
    std::map<std::string, std::string> cloud = Snapshot(root_ / "cloud");
    std::string data;
    // The backup is found by its ending alone; with several matches the last in path order would
    // be used.
    for (const auto& [name, bytes] : cloud)
        if (name.ends_with(".data")) data = bytes;
    ASSERT_FALSE(data.empty());
    const nlohmann::json record = nlohmann::json::parse(data);
    const std::vector<int> block = record.at("0").get<std::vector<int>>();
    ASSERT_GE(block.size(), 8u);
    // The gold is held in bytes 4 to 7, lowest first. 4321 is 225 + 16 * 256, so the block should
    // hold 225, 16, 0, 0 there. The size check above keeps these reads in range.
    EXPECT_EQ(block[4] | block[5] << 8 | block[6] << 16 | block[7] << 24, 4321) << "User_Gold of the record";

    // The second folder has never been used, so the gold and name can reach it only through the
    // cloud.
    RunResult restore = Run("second", "restore\n");
    ASSERT_EQ(restore.code, 0) << restore.output;
    EXPECT_EQ(StoredGold(root_ / "second"), 4321);
    EXPECT_EQ(engine::PrefStore::OpenFile(root_ / "second")->GetString("Player_Name"), "Zed");
}

TEST_F(NothingLost, AStoreThatCannotBeWrittenOrIsLockedStopsTheRunAndTheCloudIsLeftAlone) {
    InstallWithBackup("player");
    const fs::path data = root_ / "player";
    // Taken after the good backup and before the failing runs, so any later difference is their
    // doing.
    const std::map<std::string, std::string> cloud = Snapshot(root_ / "cloud");
    const std::string store = ReadBytes(data / "prefs.sqlite3");
    ASSERT_FALSE(store.empty());

    {
        SCOPED_TRACE("a store locked by another run");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
        // IMMEDIATE takes the write lock at once, without changing anything, and it is held while
        // the game runs. The rollback has to come before the stored gold is read back.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        RunResult locked = Run("player", "backup\n");
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_EQ(locked.code, 3) << locked.output;
        EXPECT_NE(locked.output.find("grimhold: cannot open the player's saved data"), std::string::npos)
            << locked.output;
        // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files.
        EXPECT_TRUE(Snapshot(root_ / "cloud") == cloud);
        EXPECT_EQ(StoredGold(data), 4321);
    }
    {
        // Root may write anything, so the run gives up root for the check.
        SCOPED_TRACE("a read-only data folder");
        std::string prefix;
        if (::geteuid() == 0) {
            // The skip leaves the whole test, but the locked-store part above has already been
            // checked by then.
            if (std::system("command -v setpriv >/dev/null 2>&1") != 0)
                GTEST_SKIP() << "running as root without setpriv: cannot run the game as another user";
            prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        }
        // Left in place, these side files would keep their own write rights while only the main
        // file is made read-only. Removing one that is absent is no error.
        for (const char* journal : {"prefs.sqlite3-wal", "prefs.sqlite3-shm"}) fs::remove(data / journal);
        const std::string before = ReadBytes(data / "prefs.sqlite3");
        fs::permissions(data / "prefs.sqlite3",
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // The folder must be read-only too, as SQLite creates its journal files beside the
        // database. The execute bits stay, or the files inside could not be reached at all.
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        RunResult readOnly = Run("player", "backup\n", "", prefix);
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(data / "prefs.sqlite3", fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(readOnly.code, 3) << readOnly.output;
        EXPECT_NE(readOnly.output.find("grimhold: cannot open the player's saved data"), std::string::npos)
            << readOnly.output;
        EXPECT_TRUE(ReadBytes(data / "prefs.sqlite3") == before);
        EXPECT_TRUE(Snapshot(root_ / "cloud") == cloud);
    }
}

// The trigger fires on UPDATE and not on INSERT, so the test relies on the earlier backup having
// left a date to change. It stays in the database, so the last run also starts under it and shows
// that the trigger alone is no failure.
TEST_F(NothingLost, ASaveThatFailsMakesTheRunExitWithThree) {
    InstallWithBackup("player");
    // The store refuses every change from now on, as a full disk would.
    Exec(root_ / "player",
         "CREATE TRIGGER full_disk BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // The backup itself works; keeping its date in the store does not.
    RunResult r = Run("player", "backup\n");
    EXPECT_EQ(r.code, 3) << r.output;
    EXPECT_NE(r.output.find("grimhold: the game could not save"), std::string::npos) << r.output;
    // A run with nothing to save still exits 0.
    RunResult quiet = Run("player", "frames 1\n");
    EXPECT_EQ(quiet.code, 0) << quiet.output;
}

TEST_F(NothingLost, AFileThatIsNoStoreIsSetAsideAndSaidSoAtStart) {
    fs::create_directories(root_ / "player");
    // The content must be there and wrong: SQLite takes an empty file for a new database, while
    // 4096 times 'x' lacks its header.
    std::ofstream(root_ / "player" / "prefs.sqlite3") << std::string(4096, 'x');
    RunResult r = Run("player", "frames 1\n");
    // Setting the file aside does not fail the run. The notice must appear both in the output and
    // in the log inside the data folder, and only the start of the new name is checked.
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("grimhold: the preference file"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("prefs.sqlite3.corrupt-"), std::string::npos) << r.output;
    EXPECT_NE(ReadBytes(root_ / "player" / "grimhold.log").find("prefs.sqlite3.corrupt-"), std::string::npos);
}
