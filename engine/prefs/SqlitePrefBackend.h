#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Keeps preferences in an SQLite file with one table
//   prefs(key TEXT PRIMARY KEY, kind TEXT, value)
// where kind is 'int', 'float' or 'text', so a save can be inspected with the
// sqlite3 tool. WAL journal: each Commit() is one transaction that writes only the
// changed and removed keys, and a killed process leaves exactly the last one.
// Commits do not sync the disk (cheap enough for several a second); Checkpoint()
// does, so a power cut loses at most what was saved since the last checkpoint.
class SqlitePrefBackend : public PrefBackend {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite3";
    // How long an open or a save waits for another connection's lock.
    static constexpr int kBusyTimeoutMs = 2000;

    enum class State {
        Open,
        Unusable,  // the file is not a store we can use: not a database, corrupt, foreign schema
        Failed,    // the file could not be opened or written (permissions, disk, lock)
    };

    // Opens the store file, creating it if missing, and proves it can be written. Check
    // GetState() before relying on it: a backend that did not open answers an empty
    // Load() and fails every Commit().
    explicit SqlitePrefBackend(std::filesystem::path file);
    ~SqlitePrefBackend() override;
    SqlitePrefBackend(const SqlitePrefBackend&) = delete;
    SqlitePrefBackend& operator=(const SqlitePrefBackend&) = delete;

    // The store of a data directory, created with the directory if missing. An unusable
    // file is renamed aside to "prefs.sqlite3.corrupt-<YYYYMMDD-HHMMSS>" (with its -wal
    // and -shm files) and a fresh one is started; problems are logged. Never null.
    static std::shared_ptr<SqlitePrefBackend> OpenInDirectory(const std::filesystem::path& dataDir);

    State GetState() const { return state_; }
    const std::filesystem::path& File() const { return file_; }

    PrefMap Load() override;
    bool Commit(const PrefChanges& changes, const PrefMap& all) override;
    bool Checkpoint() override;
    std::string LastError() const override { return error_; }
    std::optional<std::string> OpenFailure() const override;
    std::optional<std::string> OpenNotice() const override { return notice_; }

  private:
    void Open();
    void Close();
    bool Exec(const char* sql, std::string_view what, bool schema);
    bool Prepare(const char* sql, sqlite3_stmt*& stmt);
    bool CheckIntegrity();
    // Whether the prefs table exists; when it does, whether its columns are ours.
    bool CheckSchema(bool& exists);
    bool SetJournalMode();
    bool Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key = {});
    bool WriteChanges(const PrefChanges& changes);
    // schema: an SQL error here means the file holds a table we cannot use.
    void SetOpenError(int rc, std::string_view what, bool schema = false);

    std::filesystem::path file_;
    State state_ = State::Failed;
    std::string error_;
    std::optional<std::string> notice_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace engine
