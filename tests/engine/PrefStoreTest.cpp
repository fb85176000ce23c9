/*
 * Exercises the preference store from typed reads through restarts, damaged or locked files, kills
 * in mid-save, batches and disk syncs. The usual path is to write through PrefStore, save, drop
 * the store and open it again, because a fresh instance shows what really reached the backend.
 * RawDb works on the same SQLite file from a second connection, to inspect it, plant bad rows or
 * hold the write lock. FlakyBackend makes commits fail on demand, and SyncCounter sits beneath
 * SQLite to count syncs. Whatever a store depends on is declared before it and so outlives it.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "engine/log/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqlitePrefBackend.h"
#include "support/QuietLog.h"
#include "support/TempDir.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;
using engine::MemoryPrefBackend;
using engine::PrefKind;
using engine::PrefStore;
namespace fs = std::filesystem;

namespace {

// A data directory of its own for each test; the store's file inside it.
class TempDir : public test_support::TempDir {
  public:
    TempDir() : test_support::TempDir("grimhold-prefs") {}
    const fs::path& Path() const { return path(); }
    fs::path File() const { return path() / "prefs.sqlite3"; }
};

using test_support::QuietLog;

// A file that cannot be opened reads as an empty string, so comparisons against it fail on content
// and not with an exception.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream's destructor flushes and closes the file, so the bytes
// are there for the next reader once this returns.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// "prefs.sqlite3.corrupt-YYYYMMDD-HHMMSS"
bool IsSetAsideName(const std::string& name) {
    const std::string prefix = "prefs.sqlite3.corrupt-";
    // The 15 characters are 8 date digits, a dash and 6 time digits. With the 22-character prefix
    // a match is exactly 37 long, so a moved journal with "-wal" on its end (41) does not count as
    // a set-aside store.
    if (name.size() != prefix.size() + 15 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // The dash sits after the 8 date digits, at index 22 + 8 = 30; the other 14 positions must
        // hold digits.
        const bool dash = i == prefix.size() + 8;
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// A direct connection to the store file, to look at it or tamper with it as a player could.
class RawDb {
  public:
    // sqlite3_open creates the database when the file is missing, which lets tests build a store
    // file with a schema of their own before PrefStore sees it.
    explicit RawDb(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    ~RawDb() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
        // The message is null on success and must not be streamed then. It is allocated by SQLite,
        // so sqlite3_free releases it; freeing null does nothing.
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
    // Every row of a query, columns joined with '|'.
    std::vector<std::string> Rows(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c) row += "|";
                // SQLite converts numbers to text here, so results compare as strings, such as
                // "-2147483648". A null pointer stands for SQL NULL and is spelled out as "NULL".
                const auto* text = sqlite3_column_text(stmt, c);
                row += text ? reinterpret_cast<const char*>(text) : "NULL";
            }
            rows.push_back(row);
        }
        // The statement has to be finalized before the destructor runs: sqlite3_close refuses to
        // close a connection that still has one open.
        sqlite3_finalize(stmt);
        return rows;
    }

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace

// Stores one value of each kind, then asks for every key as all three kinds. A mismatch must give
// the caller's fallback and not a conversion, so the int 7 read as float gives -1.5f and not 7.0f.
TEST(PrefStore, ReadingAsAnotherKindAnswersThatKindsAbsentValue) {
    auto store = PrefStore::InMemory();
    store->SetInt("int", 7);
    store->SetFloat("float", 2.5f);
    store->SetString("text", "seven");

    struct Case {
        const char* key;
        // Empty for a key that is not there, which also gives the expected answer of HasKey.
        std::optional<PrefKind> kind;
        int32_t asInt;
        float asFloat;
        std::string asText;
    };
    // Absent values used below: -1, -1.5f, "none".
    const Case cases[] = {
        {"int", PrefKind::Int, 7, -1.5f, "none"},
        {"float", PrefKind::Float, -1, 2.5f, "none"},
        {"text", PrefKind::Text, -1, -1.5f, "seven"},
        {"missing", std::nullopt, -1, -1.5f, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->Kind(c.key), c.kind);
        EXPECT_EQ(store->HasKey(c.key), c.kind.has_value());
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(store->GetString(c.key, "none"), c.asText);
    }
    // Without a fallback argument a missing key reads as 0 or as the empty string.
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetString("missing"), "");

    // A write of another kind replaces the kind as well as the value.
    store->SetString("int", "now text");
    EXPECT_EQ(store->Kind("int"), PrefKind::Text);
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
    // Still three keys: the text took the place of the int under the same name and did not add a
    // second entry.
    EXPECT_EQ(store->Size(), 3u);
}

// The restart behaviour is the same whatever keeps the values; each test runs on both.
enum class Backing { Memory, File };

// Keeps a store together with what it is saved to, so that Restart can throw the store away and
// reopen it over the same saved state.
class PrefStoreRestart : public ::testing::TestWithParam<Backing> {
  protected:
    void SetUp() override { store_ = Open(); }

    std::unique_ptr<PrefStore> Open() {
        // The new store gets the same backend object, so saved values outlive the old store just
        // as they do in a file.
        if (GetParam() == Backing::Memory) return std::make_unique<PrefStore>(memory_);
        return PrefStore::OpenFile(dir_.Path());
    }
    // Drops the store without saving, as a quit or a crash would, and opens it again.
    void Restart() {
        // The old store must be gone before the next one opens. Assigning Open() directly would
        // build the new store while the old one still had the file open.
        store_.reset();
        store_ = Open();
    }

    TempDir dir_;
    std::shared_ptr<MemoryPrefBackend> memory_ = std::make_shared<MemoryPrefBackend>();
    // Declared last so that it is destroyed first, while the directory and the memory backend
    // under it still exist.
    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefStoreRestart, WriteIsVisibleAtOnceAndSurvivesOnlyAfterSave) {
    store_->SetInt("coins", 120);
    EXPECT_EQ(store_->GetInt("coins"), 120);
    // Nothing was saved yet, so the restart must lose the coins. This also rules out a store that
    // saves when it is destroyed.
    Restart();
    EXPECT_FALSE(store_->HasKey("coins"));

    store_->SetInt("coins", 120);
    store_->SetFloat("volume", 0.75f);
    store_->SetString("name", "Brakk");
    EXPECT_TRUE(store_->Save());
    // Makes the value in memory differ from the saved one: 120 after the restart proves that it
    // came from the backend.
    store_->SetInt("coins", 999);  // not saved
    Restart();
    EXPECT_EQ(store_->GetInt("coins"), 120);
    EXPECT_EQ(store_->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store_->GetString("name"), "Brakk");
    EXPECT_EQ(store_->Kind("volume"), PrefKind::Float);
    EXPECT_EQ(store_->Size(), 3u);

    // Kinds survive a change of kind too.
    store_->SetFloat("coins", 1.5f);
    EXPECT_TRUE(store_->Save());
    Restart();
    EXPECT_EQ(store_->Kind("coins"), PrefKind::Float);
    // The float 1.5 must not come back as an int, so the fallback -1 is expected. A backend that
    // kept the old kind beside the new value would fail here.
    EXPECT_EQ(store_->GetInt("coins", -1), -1);
}

TEST_P(PrefStoreRestart, DeletesTakeEffectAtOnceAndLastAfterSave) {
    store_->SetInt("a", 1);
    store_->SetInt("b", 2);
    store_->SetString("c", "three");
    ASSERT_TRUE(store_->Save());

    store_->DeleteKey("b");
    EXPECT_FALSE(store_->HasKey("b"));
    Restart();
    EXPECT_EQ(store_->GetInt("b"), 2) << "an unsaved delete must not reach the disk";

    // Delete, write and delete again before one save: the last operation has to win. A change list
    // that kept the write of 5 beside the delete could bring the key back.
    store_->DeleteKey("b");
    store_->SetInt("b", 5);  // written again after the delete
    store_->DeleteKey("b");
    // Deleting a key that never existed must not make the save fail.
    store_->DeleteKey("never-there");
    ASSERT_TRUE(store_->Save());
    Restart();
    EXPECT_FALSE(store_->HasKey("b"));
    EXPECT_EQ(store_->GetInt("a"), 1);
    EXPECT_EQ(store_->GetString("c"), "three");

    store_->DeleteAll();
    EXPECT_EQ(store_->Size(), 0u);
    Restart();
    // The two are "a" and "c"; "b" was deleted and saved above.
    EXPECT_EQ(store_->Size(), 2u) << "an unsaved DeleteAll must not reach the disk";

    // The clearing has to be applied before the later write. In the other order the save would
    // wipe "after" too, and the size would be 0 instead of 1.
    store_->DeleteAll();
    store_->SetInt("after", 9);
    ASSERT_TRUE(store_->Save());
    Restart();
    EXPECT_EQ(store_->Size(), 1u);
    EXPECT_EQ(store_->GetInt("after"), 9);
}

TEST_P(PrefStoreRestart, AwkwardTextRoundTripsAsKeysAndValues) {
    // Covers multi-byte text, SQL quoting, placeholder characters, the empty string, control
    // characters and a long value. The explicit length 10 keeps the embedded NUL and what follows
    // it (3 + 1 + 6 characters); built from the bare literal the string would end at "nul".
    const std::string texts[] = {
        "Grüße — 日本語 🐉",
        "it's \"quoted\" `twice`",
        "'; DROP TABLE prefs; --",
        "?1 %_* \\ $1 :name @x",
        "",
        "line\nbreak\ttab",
        std::string("nul\0inside", 10),
        std::string(10000, 'x'),
    };
    for (size_t i = 0; i < std::size(texts); ++i) {
        // Each text serves once as its own key and once as a value under a plain key, so a failure
        // tells whether keys or values are mishandled.
        store_->SetString(texts[i], texts[i]);
        store_->SetString("value " + std::to_string(i), texts[i]);
    }
    ASSERT_TRUE(store_->Save());
    Restart();
    // Eight texts under two keys each make 16 entries. Fewer would mean that two keys collapsed
    // into one, for instance by being cut off at the NUL.
    ASSERT_EQ(store_->Size(), 2 * std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        // The fallback "absent" tells a stored empty string from a key that was lost.
        EXPECT_EQ(store_->GetString(texts[i], "absent"), texts[i]);
        EXPECT_EQ(store_->GetString("value " + std::to_string(i), "absent"), texts[i]);
    }
    // The text with the quote and the DROP TABLE must also work as the key of a delete. One entry
    // goes and 15 stay, so the table and its other rows survive.
    store_->DeleteKey(texts[2]);
    ASSERT_TRUE(store_->Save());
    Restart();
    EXPECT_FALSE(store_->HasKey(texts[2]));
    EXPECT_EQ(store_->Size(), 2 * std::size(texts) - 1);
}

INSTANTIATE_TEST_SUITE_P(PrefBackings, PrefStoreRestart, ::testing::Values(Backing::Memory, Backing::File),
                         [](const auto& info) { return info.param == Backing::Memory ? "Memory" : "File"; });

TEST(PrefFile, IsOnePlainTableInWalModeInANewDirectory) {
    TempDir dir;
    // Neither "new" nor "data" exists, so opening has to create both levels.
    const fs::path dataDir = dir.Path() / "new" / "data";
    auto store = PrefStore::OpenFile(dataDir);
    // The smallest int32. It is written as a subtraction because 2147483648 does not fit an int,
    // so negating that literal would not have type int.
    store->SetInt("i", -2147483647 - 1);
    store->SetFloat("f", 0.1f);
    store->SetString("t", "x");
    ASSERT_TRUE(store->Save());

    // Reads through a second connection while the store is still open, so this sees what was
    // committed and not what the store holds in memory.
    RawDb db(dataDir / "prefs.sqlite3");
    EXPECT_EQ(db.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    EXPECT_EQ(db.Rows("SELECT key, kind, typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f|float|real", "i|int|integer", "t|text|text"}));
    EXPECT_EQ(db.Rows("SELECT value FROM prefs WHERE key = 'i'"), std::vector<std::string>{"-2147483648"});
    store.reset();
    store = PrefStore::OpenFile(dataDir);
    // Exact equality is right here: SQLite keeps a REAL as a double, and a float widened to double
    // and narrowed again gives the same float.
    EXPECT_EQ(store->GetFloat("f"), 0.1f);
    EXPECT_EQ(store->GetInt("i"), -2147483647 - 1);
}

// Bad rows must cost no more than themselves: the good ones beside them still load, and each
// skipped row is named in a warning of its own.
TEST(PrefFile, RowsOfUnknownKindOrWrongTypeAreSkippedWithAWarning) {
    QuietLog quiet;
    TempDir dir;
    {
        auto store = PrefStore::OpenFile(dir.Path());
        store->SetInt("good", 5);
        ASSERT_TRUE(store->Save());
    }
    // Each row breaks one rule: an unknown or null kind, a value whose type disagrees with its
    // kind, or a number out of range. 4294967296 is 2^32 and would become 0 if cut to 32 bits;
    // 1e300 lies far above the largest float, about 3.4e38.
    const char* badRows[] = {
        "('bool kind', 'bool', 1)",
        "('int as text', 'int', '12')",
        "('int too big', 'int', 4294967296)",
        "('int as real', 'int', 1.5)",
        "('float as text', 'float', 'x')",
        "('float too big', 'float', 1e300)",
        "('text as number', 'text', 5)",
        "('null value', 'text', NULL)",
        "('null kind', NULL, 1)",
    };
    {
        RawDb db(dir.File());
        for (const char* row : badRows) db.Exec(std::string("INSERT INTO prefs VALUES") + row);
        db.Exec("INSERT INTO prefs VALUES('hand float', 'float', 2.0), ('hand text', 'text', 'ok')");
    }
    // Capturing starts after the setup, so the warning count below covers just this open.
    LogCapture log;
    auto store = PrefStore::OpenFile(dir.Path());
    // The three are "good", "hand float" and "hand text".
    EXPECT_EQ(store->Size(), 3u);
    EXPECT_EQ(store->GetInt("good"), 5);
    EXPECT_EQ(store->GetFloat("hand float"), 2.0f);
    EXPECT_EQ(store->GetString("hand text"), "ok");
    EXPECT_EQ(log.Count(LogLevel::Warning), std::size(badRows));
    for (const char* row : badRows) {
        // A row starts with a parenthesis and a quote, so its key begins at index 2 and runs to
        // the next quote. For 'bool kind' that quote is at 11, which gives 11 - 2 = 9 characters.
        const std::string key = std::string(row).substr(2, std::string(row).find('\'', 2) - 2);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "'" + key + "'")) << key;
    }
}

// A failed save must not forget what it was about to write. Both rounds block a save, release the
// lock and save again without repeating the changes, so the second save can succeed only with
// changes the store kept.
TEST(PrefFile, FailedSaveIsLoggedAndRetriedWithEveryChange) {
    QuietLog quiet;
    TempDir dir;
    auto store = PrefStore::OpenFile(dir.Path());
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Save());

    RawDb other(dir.File());
    auto reopened = [&] {
        // Closes the old store first, so the values checked afterwards come from the file.
        store.reset();
        store = PrefStore::OpenFile(dir.Path());
    };
    // Another writer holding the file makes the save fail for real.
    other.Exec("BEGIN IMMEDIATE");
    // An update, a delete and an insert, so the retry is checked for each sort of change; "c"
    // stays untouched to show that the rest of the table survives.
    store->SetInt("a", 10);
    store->DeleteKey("b");
    store->SetString("d", "new");
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.sqlite3"));
    }
    // The failed save leaves the values in memory as the game last set them.
    EXPECT_EQ(store->GetInt("a"), 10);
    other.Exec("ROLLBACK");
    ASSERT_TRUE(store->Save());
    reopened();
    EXPECT_EQ(store->GetInt("a"), 10);
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 3);
    EXPECT_EQ(store->GetString("d"), "new");

    other.Exec("BEGIN IMMEDIATE");
    // The retry must remember the clearing as well as the new key. If it kept just the write of
    // "e", the old rows would reappear and the size would be above 1.
    store->DeleteAll();
    store->SetInt("e", 5);
    EXPECT_FALSE(store->Save());
    other.Exec("ROLLBACK");
    ASSERT_TRUE(store->Save());
    reopened();
    EXPECT_EQ(store->Size(), 1u);
    EXPECT_EQ(store->GetInt("e"), 5);
}

TEST(PrefFile, WithoutAUsableDirectoryTheStoreWorksInMemoryAndSavesFail) {
    QuietLog quiet;
    TempDir dir;
    // A plain file where a parent directory is needed makes creating the path fail whatever rights
    // the test runs with, root included.
    WriteBytes(dir.Path() / "file", "not a directory");
    LogCapture log;
    auto store = PrefStore::OpenFile(dir.Path() / "file" / "data");
    ASSERT_NE(store, nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 1u);
    store->SetInt("x", 1);
    EXPECT_EQ(store->GetInt("x"), 1);
    // The store goes on serving values from memory but must admit that nothing was kept.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(ReadBytes(dir.Path() / "file"), "not a directory");
}

// Ways a prefs.sqlite3 can be beyond use; each must be moved aside, never deleted.
struct UnusableFile {
    // Also becomes the name of the test instance, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    // Builds the unusable file in the test's directory. A plain function pointer is enough because
    // the lambdas capture nothing.
    void (*make)(const TempDir& dir);
};

class PrefFileUnusable : public ::testing::TestWithParam<UnusableFile> {};

TEST_P(PrefFileUnusable, IsSetAsideWithItsJournalAndAFreshStoreIsUsed) {
    QuietLog quiet;
    TempDir dir;
    GetParam().make(dir);
    // Taken before the store opens, since opening is what moves the file away.
    const std::string original = ReadBytes(dir.File());
    // The Garbage case plants a journal itself. It has to move along, because a stale one left
    // behind would lie beside the new database under the name SQLite looks for.
    const bool hadWal = fs::exists(dir.Path() / "prefs.sqlite3-wal");
    const std::string originalWal = hadWal ? ReadBytes(dir.Path() / "prefs.sqlite3-wal") : "";

    LogCapture log;
    auto store = PrefStore::OpenFile(dir.Path());
    EXPECT_EQ(store->Size(), 0u);

    std::vector<fs::path> aside;
    // The name contains the time of the move, which the test cannot predict, so it looks for the
    // pattern. Exactly one match also rules out a second move.
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        if (IsSetAsideName(entry.path().filename().string())) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    // Compared as booleans: a dump of two binary files helps nobody.
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file is unchanged";
    if (hadWal) {
        EXPECT_TRUE(ReadBytes(aside[0].string() + "-wal") == originalWal) << "its journal moved along";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, aside[0].string())) << "the warning names the moved file";
    // The store recovered by starting afresh, so this counts as a warning and not as an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Save());
    // Reopening proves that the replacement is a sound file of its own: it is not set aside in
    // turn, and the first file keeps its bytes.
    store.reset();
    store = PrefStore::OpenFile(dir.Path());
    EXPECT_EQ(store->GetInt("fresh"), 1);
    EXPECT_TRUE(ReadBytes(aside[0]) == original);
}

INSTANTIATE_TEST_SUITE_P(
    PrefCases, PrefFileUnusable,
    ::testing::Values(UnusableFile{"Garbage",
                                   [](const TempDir& dir) {
                                       std::string garbage;
                                       // A fixed seed gives the same 5000 bytes on each run, so a
                                       // failure can be repeated.
                                       std::mt19937 random(7);
                                       for (int i = 0; i < 5000; ++i) garbage += static_cast<char>(random());
                                       WriteBytes(dir.File(), garbage);
                                       WriteBytes(dir.Path() / "prefs.sqlite3-wal", "stale journal");
                                   }},
                      UnusableFile{"ForeignSchema",
                                   [](const TempDir& dir) {
                                       RawDb db(dir.File());
                                       // A valid database with a table of the right name but other
                                       // columns. It may belong to something else, which is why
                                       // its bytes must survive the move.
                                       db.Exec("CREATE TABLE prefs(name TEXT, score INTEGER)");
                                       db.Exec("INSERT INTO prefs VALUES('someone else''s', 3)");
                                   }},
                      UnusableFile{"KeyNotUnique",
                                   [](const TempDir& dir) {
                                       RawDb db(dir.File());
                                       // The columns match, but nothing keeps a key from occurring
                                       // twice, so one name could have two values.
                                       db.Exec("CREATE TABLE prefs(key TEXT, kind TEXT, value)");
                                   }},
                      UnusableFile{"DamagedPage",
                                   [](const TempDir& dir) {
                                       {
                                           auto store = PrefStore::OpenFile(dir.Path());
                                           // 300 values of 100 characters are at least 30000
                                           // bytes, enough to spread the table over several pages.
                                           for (int i = 0; i < 300; ++i) {
                                               store->SetString("key" + std::to_string(i),
                                                                std::string(100, 'v'));
                                           }
                                           ASSERT_TRUE(store->Save());
                                       }
                                       std::string bytes = ReadBytes(dir.File());
                                       // Asks for more than 16384 bytes in the main file. This
                                       // confirms that the rows left the journal when the store
                                       // closed and that the range overwritten below exists.
                                       ASSERT_GT(bytes.size(), 4u * 4096);
                                       // Overwrites bytes 4096 to 12287, the second and third
                                       // blocks of 4096. The first block keeps the SQLite header,
                                       // so the file still looks like a database and the damage
                                       // shows only when its content is examined.
                                       std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xA5');
                                       WriteBytes(dir.File(), bytes);
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Split by k % 3 into 100 ints, 100 floats and 100 texts, so one save touches many rows and a torn
// one would leave a visible mix.
constexpr int kCrashKeys = 300;

// Writes iteration n into every key: ints, floats and texts alike.
void WriteIteration(PrefStore& store, int32_t n) {
    for (int k = 0; k < kCrashKeys; ++k) {
        const std::string key = "k" + std::to_string(k);
        // CommonIteration picks the kind by the same k % 3, so the two switches have to change
        // together.
        switch (k % 3) {
            case 0:
                store.SetInt(key, n);
                break;
            case 1:
                // Whole numbers are exact in a float up to 2^24 = 16777216, so the cast back in
                // CommonIteration returns the same n.
                store.SetFloat(key, static_cast<float>(n));
                break;
            default:
                store.SetString(key, std::to_string(n));
                break;
        }
    }
}

// The iteration every key carries, or -1 when keys disagree or are missing.
int32_t CommonIteration(const PrefStore& store) {
    // The fallback here is -1 but -2 in the loop, so a missing key never agrees with the rest.
    // With "k0" gone, common is -1 and the first n is -2, which ends in -1.
    int32_t common = store.GetInt("k0", -1);
    for (int k = 0; k < kCrashKeys; ++k) {
        const std::string key = "k" + std::to_string(k);
        int32_t n = -2;
        switch (k % 3) {
            case 0:
                n = store.GetInt(key, -2);
                break;
            case 1:
                n = static_cast<int32_t>(store.GetFloat(key, -2.0f));
                break;
            default:
                n = std::stoi(store.GetString(key, "-2"));
                break;
        }
        if (n != common) return -1;
    }
    return common;
}

// Child: saves iteration after iteration, reporting each completed one on the pipe.
[[noreturn]] void SaveUntilKilled(const fs::path& dataDir, int reportFd) {
    auto store = PrefStore::OpenFile(dataDir);
    // Goes on from the number saved in the round before, so iterations keep rising over all rounds
    // and the parent can demand progress.
    int32_t n = store->GetInt("k0", 0);
    // Ends the child by itself after 30 seconds should the parent fail before killing it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        WriteIteration(*store, ++n);
        // Leaves with _exit, as all exits here do, so the forked copy runs none of the test
        // program's exit handlers and does not flush output buffers inherited from the parent.
        if (!store->Save()) _exit(2);
        // Reported after Save has returned, so a number on the pipe stands for a completed save.
        if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
    _exit(0);
}

}  // namespace

// Each round forks a child that saves without pause, kills it at a random moment and opens what it
// left behind. All 300 keys must carry one iteration, either the last one reported or the one
// after it.
TEST(PrefFile, KilledDuringSavesHoldsExactlyTheLastCompletedSave) {
    QuietLog quiet;
    TempDir dir;
    std::mt19937 random(12345);
    int32_t previous = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child only writes. SaveUntilKilled does not return, so the child never runs the
            // parent's half of the loop.
            close(fds[0]);
            SaveUntilKilled(dir.Path(), fds[1]);
        }
        // The parent must drop its copy of the write end. While it stayed open, the pipe would not
        // reach end of file after the child's death, and the loop below would wait for its
        // timeout.
        close(fds[1]);

        // Let a few saves complete, then kill at a random moment, most likely mid-save.
        int32_t lastReported = -1;
        int reports = 0;
        bool killed = false;
        while (true) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0) break;  // child stuck: fails below
            int32_t n;
            const ssize_t got = read(fds[0], &n, sizeof n);
            // A read of 0 bytes means that the child is dead and the pipe is empty. Reports still
            // in the pipe after the kill are read first, so lastReported ends on the final one.
            if (got != static_cast<ssize_t>(sizeof n)) break;  // child gone
            lastReported = n;
            // The kill follows the 20th report plus 0 to 2999 microseconds. Once killed is set the
            // counter is no longer touched and the loop just drains the pipe.
            if (!killed && ++reports == 20) {
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
                kill(child, SIGKILL);
                killed = true;
            }
        }
        close(fds[0]);
        // Covers a child that hung or quit early; without this a stuck one would keep waitpid
        // blocked.
        if (!killed) kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(killed) << "the child stopped reporting saves";
        // Confirms that the child died from the signal and had not already left through one of its
        // own exits.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        auto store = PrefStore::OpenFile(dir.Path());
        const int32_t found = CommonIteration(*store);
        // The child may finish one more save after its last report reached the pipe.
        EXPECT_TRUE(found == lastReported || found == lastReported + 1)
            << "found " << found << ", last reported " << lastReported;
        // Guards against a store that came back empty or older than the round before.
        // CommonIteration's -1 for mixed keys fails here as well.
        EXPECT_GT(found, previous);
        EXPECT_EQ(store->Size(), static_cast<size_t>(kCrashKeys));
        previous = found;
    }
}

// ---- Batches ---------------------------------------------------------------------------

namespace {

// Commits until told to fail, then refuses every commit (a disk that filled up).
class FlakyBackend : public engine::PrefBackend {
  public:
    // Hands out what the last successful commit stored, so a second store over the same object
    // would start from there.
    engine::PrefMap Load() override { return saved; }
    // Ignores the list of changes and keeps the full map. A refusal returns before anything is
    // touched, so saved and commits describe successful commits alone.
    bool Commit(const engine::PrefChanges&, const engine::PrefMap& all) override {
        if (failing) return false;
        saved = all;
        ++commits;
        return true;
    }
    engine::PrefMap saved;
    bool failing = false;
    int commits = 0;
};

}  // namespace

// Save and Checkpoint inside a batch answer true without reaching the backend. The commit count
// stays 0 through the inner batch and becomes 1 once the outer batch commits both keys together.
TEST(PrefStore, SavesInsideABatchJoinOneCommitAtItsOutermostEnd) {
    auto backend = std::make_shared<FlakyBackend>();
    PrefStore store(backend);
    {
        PrefStore::Batch outer(store);
        store.SetInt("a", 1);
        EXPECT_TRUE(store.Save());
        {
            PrefStore::Batch inner(store);
            store.SetInt("b", 2);
            EXPECT_TRUE(store.Save());
            EXPECT_TRUE(store.Checkpoint());
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(backend->commits, 0) << "nothing reaches the store before the outermost end";
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(backend->commits, 1);
    EXPECT_EQ(backend->saved.size(), 2u);
    EXPECT_FALSE(store.InBatch());
    EXPECT_EQ(store.FailedSaves(), 0);
}

TEST(PrefStore, ABatchThatCannotCommitLeavesEveryValueAsBefore) {
    QuietLog quiet;
    auto backend = std::make_shared<FlakyBackend>();
    PrefStore store(backend);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Save());
    // Must survive each rollback below, both as a value and as a change still waiting to be saved.
    store.SetInt("pending", 2);  // written before the batch, not yet saved

    // Three ways for a batch to come to nothing. Each flag switches on one of them, and all three
    // must leave the same state behind.
    struct Case {
        const char* what;
        bool failCommit;
        bool innerGivesUp;
        bool leaveScope;
    } cases[] = {
        {"the commit fails", true, false, false},
        {"an inner batch gives up", false, true, false},
        {"the scope is left without a commit", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend->failing = c.failCommit;
        // Remembered per case, since the save before the loop has already counted one commit.
        const int commits = backend->commits;
        bool committed = true;
        {
            PrefStore::Batch batch(store);
            store.SetInt("kept", 10);
            store.DeleteKey("pending");
            store.SetString("new", "x");
            // Inside the batch this must not write anything by itself; otherwise the rollback
            // would come too late for the backend.
            store.Save();
            // The inner batch is the whole body of the if, so it is built and destroyed within
            // this statement. Leaving without Commit also dooms the outer batch, whose own Commit
            // then has to return false.
            if (c.innerGivesUp) PrefStore::Batch inner(store);  // left at once: rolls back
            if (!c.leaveScope) committed = batch.Commit();
        }
        // When the scope is left without a commit, committed keeps its starting value true, so
        // that case is excluded here. In the other two Commit must have returned false.
        EXPECT_FALSE(committed && !c.leaveScope);
        EXPECT_EQ(backend->commits, commits);
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_EQ(store.GetInt("pending"), 2);
        EXPECT_FALSE(store.HasKey("new"));
    }
    // The other two cases never ask the backend to commit, so they add nothing to the count.
    EXPECT_EQ(store.FailedSaves(), 1) << "only the failed commit counts as a failed save";

    // What was pending before the batch is still pending, and the next save keeps it.
    backend->failing = false;
    ASSERT_TRUE(store.Save());
    // The value 2 was last set before the loop, so it reaches the backend here only if the
    // rollbacks put back the pending change along with the value.
    EXPECT_EQ(std::get<int32_t>(backend->saved.at("pending")), 2);
    EXPECT_FALSE(backend->saved.contains("new"));
}

// ---- Opening for reading and writing ---------------------------------------------------------

TEST(PrefFile, ALockHeldByAnotherRunStopsTheOpenAndLeavesTheFileAlone) {
    // A lock is a passing condition and must not be treated as damage. Setting the file aside here
    // would take a healthy save away from the run that holds it.
    QuietLog quiet;
    TempDir dir;
    {
        auto store = PrefStore::OpenFile(dir.Path());
        store->SetInt("User_Gold", 900);
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->OpenFailure());
    }
    RawDb other(dir.File());
    other.Exec("BEGIN IMMEDIATE");
    // Taken while the lock is held, to show later that the attempt to open changed nothing in the
    // main file.
    const std::string before = ReadBytes(dir.File());
    LogCapture log;
    auto store = PrefStore::OpenFile(dir.Path());
    ASSERT_TRUE(store->OpenFailure());
    // The reason given has to name the file, so that whoever reads it can tell which store is in
    // use elsewhere.
    EXPECT_NE(store->OpenFailure()->find("prefs.sqlite3"), std::string::npos) << *store->OpenFailure();
    EXPECT_EQ(store->Size(), 0u);
    EXPECT_FALSE(store->Save() && store->Size() > 0);
    other.Exec("ROLLBACK");
    EXPECT_TRUE(ReadBytes(dir.File()) == before);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_FALSE(IsSetAsideName(entry.path().filename().string()))
            << "a locked store is no damaged store";
    // Once the other run lets go, the player is there as before.
    store = PrefStore::OpenFile(dir.Path());
    EXPECT_FALSE(store->OpenFailure());
    EXPECT_EQ(store->GetInt("User_Gold"), 900);
}

TEST(PrefFile, AFileOrFolderThatCannotBeWrittenStopsTheOpen) {
    // Root ignores file modes, so the check runs in a child that gives up root first
    // (as "nobody"); without root the child simply runs as the user.
    QuietLog quiet;
    TempDir dir;
    {
        auto store = PrefStore::OpenFile(dir.Path());
        store->SetInt("User_Gold", 900);
        // A checkpoint and not a plain save, because it moves the value into the main file. The
        // journal files are removed below, and what was only in them would be lost.
        ASSERT_TRUE(store->Checkpoint());
    }
    const std::string before = ReadBytes(dir.File());
    for (const char* extra : {"-wal", "-shm"})
        fs::remove(dir.Path() / (std::string("prefs.sqlite3") + extra));
    // The file becomes read-only and the folder loses its write right too, so SQLite cannot create
    // its journal files beside it either.
    fs::permissions(dir.File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to go first: after setuid the process no longer has the right to change
        // it. Exit code 10 keeps a failure to drop root apart from a wrong result of the open.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        auto store = PrefStore::OpenFile(dir.Path());
        // 0 means that the open was refused as expected, 1 that it claimed success. The parent
        // reads this in place of an assertion, which would not carry over from the child.
        _exit(store->OpenFailure() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Write rights come back before the first assertion that can end the test, so the directory
    // can be removed on any outcome.
    fs::permissions(dir.Path(), fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(dir.File(), fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 10) << "could not give up root";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a read-only store opened as if it could be written";
    EXPECT_TRUE(ReadBytes(dir.File()) == before);
}

TEST(PrefFile, ATableWithAnExtraNotNullColumnIsSetAsideAtOpen) {
    QuietLog quiet;
    TempDir dir;
    {
        RawDb db(dir.File());
        // The expected columns and a unique key are there, but a row that gives just key, kind and
        // value would break the NOT NULL on owner. Each save would fail later, so the mismatch has
        // to be caught at open.
        db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, owner TEXT NOT NULL)");
    }
    LogCapture log;
    auto store = PrefStore::OpenFile(dir.Path());
    // Setting the old table aside counts as a successful open. What happened is told through
    // OpenNotice, and OpenFailure stays empty.
    EXPECT_FALSE(store->OpenFailure());
    ASSERT_TRUE(store->OpenNotice());
    EXPECT_NE(store->OpenNotice()->find("prefs.sqlite3.corrupt-"), std::string::npos) << *store->OpenNotice();
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Save()) << "a table of ours takes every save";
}

// ---- Disk syncs ----------------------------------------------------------------------------

namespace {

// Wraps the default file system of SQLite and counts the disk syncs it asks for.
class SyncCounter {
  public:
    SyncCounter() {
        base_ = sqlite3_vfs_find(nullptr);
        // Starting from a copy keeps the default file system's other functions; the fields set
        // below are the ones that differ.
        vfs_ = *base_;
        vfs_.zName = "grimhold-sync-counter";
        // SQLite allocates this many bytes per open file. The block has to hold the wrapper and,
        // right behind it, the real file of the default system.
        vfs_.szOsFile = static_cast<int>(sizeof(File) + base_->szOsFile);
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        // The 1 makes this the default, so a store opened afterwards goes through it without being
        // told. Connections have to be closed before the counter is destroyed, because SQLite
        // keeps pointers into it.
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncCounter() {
        sqlite3_vfs_unregister(&vfs_);
        // Makes the original file system the default again for the tests that follow.
        sqlite3_vfs_register(base_, 1);
    }
    int Syncs() const { return syncs_; }

  private:
    struct File {
        // Must stay the first member: SQLite hands back a pointer to it, and F casts that pointer
        // to the whole File.
        sqlite3_file base;
        SyncCounter* owner;
        // The real file starts directly after this struct, in the extra space that szOsFile asked
        // for.
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

    // Opens the real file behind the wrapper, then gives SQLite a method table whose entries
    // forward to it.
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out) {
        auto* self = static_cast<SyncCounter*>(vfs->pAppData);
        File* f = F(file);
        f->owner = self;
        // SQLite calls xClose only when this is set, so it stays null until the real open has
        // provided methods.
        f->base.pMethods = nullptr;
        // Called with base_ and not with the vfs passed in, because the pAppData of that one
        // points to this counter and not to the data the default system expects.
        const int rc = self->base_->xOpen(self->base_, name, f->real(), flags, out);
        if (f->real()->pMethods) {
            // Copying also takes over iVersion, which tells SQLite which of the later methods
            // exist. The table is shared by all open files; that works because each lambda finds
            // the real methods through the file it is given.
            self->methods_ = *f->real()->pMethods;
            self->methods_.xClose = [](sqlite3_file* x) {
                const int r = F(x)->real()->pMethods->xClose(F(x)->real());
                return r;
            };
            self->methods_.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
                return F(x)->real()->pMethods->xRead(F(x)->real(), b, n, o);
            };
            self->methods_.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
                return F(x)->real()->pMethods->xWrite(F(x)->real(), b, n, o);
            };
            self->methods_.xTruncate = [](sqlite3_file* x, sqlite3_int64 n) {
                return F(x)->real()->pMethods->xTruncate(F(x)->real(), n);
            };
            self->methods_.xSync = [](sqlite3_file* x, int flags) {
                // The one place where the wrapper does more than forward: the count goes up before
                // the real sync runs, whether or not that succeeds.
                ++F(x)->owner->syncs_;
                return F(x)->real()->pMethods->xSync(F(x)->real(), flags);
            };
            self->methods_.xFileSize = [](sqlite3_file* x, sqlite3_int64* n) {
                return F(x)->real()->pMethods->xFileSize(F(x)->real(), n);
            };
            self->methods_.xLock = [](sqlite3_file* x, int l) {
                return F(x)->real()->pMethods->xLock(F(x)->real(), l);
            };
            self->methods_.xUnlock = [](sqlite3_file* x, int l) {
                return F(x)->real()->pMethods->xUnlock(F(x)->real(), l);
            };
            self->methods_.xCheckReservedLock = [](sqlite3_file* x, int* r) {
                return F(x)->real()->pMethods->xCheckReservedLock(F(x)->real(), r);
            };
            self->methods_.xFileControl = [](sqlite3_file* x, int op, void* a) {
                return F(x)->real()->pMethods->xFileControl(F(x)->real(), op, a);
            };
            self->methods_.xSectorSize = [](sqlite3_file* x) {
                return F(x)->real()->pMethods->xSectorSize(F(x)->real());
            };
            self->methods_.xDeviceCharacteristics = [](sqlite3_file* x) {
                return F(x)->real()->pMethods->xDeviceCharacteristics(F(x)->real());
            };
            // The four xShm methods carry the shared memory that WAL mode uses to coordinate
            // connections, so without them the store could not run as it normally does.
            self->methods_.xShmMap = [](sqlite3_file* x, int p, int s, int e, void volatile** m) {
                return F(x)->real()->pMethods->xShmMap(F(x)->real(), p, s, e, m);
            };
            self->methods_.xShmLock = [](sqlite3_file* x, int o, int n, int fl) {
                return F(x)->real()->pMethods->xShmLock(F(x)->real(), o, n, fl);
            };
            self->methods_.xShmBarrier = [](sqlite3_file* x) {
                F(x)->real()->pMethods->xShmBarrier(F(x)->real());
            };
            self->methods_.xShmUnmap = [](sqlite3_file* x, int d) {
                return F(x)->real()->pMethods->xShmUnmap(F(x)->real(), d);
            };
            self->methods_.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
                return F(x)->real()->pMethods->xFetch(F(x)->real(), o, n, p);
            };
            self->methods_.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) {
                return F(x)->real()->pMethods->xUnfetch(F(x)->real(), o, p);
            };
            f->base.pMethods = &self->methods_;
        }
        return rc;
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    // Has to live as long as the files opened through it, since each one's pMethods points here.
    sqlite3_io_methods methods_{};
    int syncs_ = 0;
};

}  // namespace

TEST(PrefFile, SavesDoNotSyncTheDiskAndACheckpointDoes) {
    TempDir dir;
    // Must come before the store, so that the store's connection opens through the counter, and is
    // destroyed after it.
    SyncCounter counter;
    auto store = PrefStore::OpenFile(dir.Path());
    const int firstLaunch = counter.Syncs();
    for (int k = 0; k < 300; ++k) store->SetInt("key" + std::to_string(k), k);
    ASSERT_TRUE(store->Save());
    // The counter runs on from the first launch, so each phase is the difference to what was
    // counted before it. The 300 writes go into one save, which must add no sync.
    const int perSave = counter.Syncs() - firstLaunch;
    // Gives the checkpoint something new to write; with nothing pending it would cost nothing, as
    // checked further down.
    store->SetInt("key0", 1000);
    ASSERT_TRUE(store->Checkpoint());
    const int perCheckpoint = counter.Syncs() - firstLaunch - perSave;
    ::testing::Test::RecordProperty("syncs_first_launch", firstLaunch);
    ::testing::Test::RecordProperty("syncs_per_save", perSave);
    ::testing::Test::RecordProperty("syncs_per_checkpoint", perCheckpoint);
    std::printf("disk syncs: first launch %d, per save %d, per pause (checkpoint) %d\n", firstLaunch, perSave,
                perCheckpoint);
    EXPECT_LE(firstLaunch, 3) << "the table is created in WAL mode, without a sync per step";
    EXPECT_EQ(perSave, 0);
    EXPECT_GE(perCheckpoint, 1) << "a checkpoint reaches the disk";
    EXPECT_LE(perCheckpoint, 2);
    // A checkpoint with nothing new costs nothing.
    const int idle = counter.Syncs();
    ASSERT_TRUE(store->Checkpoint());
    EXPECT_EQ(counter.Syncs(), idle);
    store.reset();
    // The value 1000 was never saved on its own, so finding it shows that a checkpoint saves
    // pending changes too.
    store = PrefStore::OpenFile(dir.Path());
    EXPECT_EQ(store->GetInt("key0"), 1000);
}
