#include "engine/prefs/SqlitePrefBackend.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateSql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)";
constexpr const char* kSelectSql = "SELECT key, kind, value FROM prefs";
// ON CONFLICT(key) only prepares when key is unique, which is what rules out a table
// that merely looks like ours.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kRemoveSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kClearSql = "DELETE FROM prefs";

std::string_view KindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::Text:
            return "text";
    }
    return "?";
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// The value of one row, or why it cannot be used.
std::optional<PrefValue> ReadValue(sqlite3_stmt* stmt, const std::string& kind, std::string& why) {
    const int type = sqlite3_column_type(stmt, 2);
    if (kind == "int") {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (type == SQLITE_INTEGER && v >= std::numeric_limits<int32_t>::min() &&
            v <= std::numeric_limits<int32_t>::max()) {
            return PrefValue(static_cast<int32_t>(v));
        }
        why = "the value is not a 32-bit integer";
    } else if (kind == "float") {
        const double v = sqlite3_column_double(stmt, 2);
        // A finite double beyond the float range has no float to become.
        if (type == SQLITE_FLOAT && !(std::isfinite(v) && std::fabs(v) > FLT_MAX)) {
            return PrefValue(static_cast<float>(v));
        }
        why = "the value is not a float";
    } else if (kind == "text") {
        if (type == SQLITE_TEXT) return PrefValue(ColumnText(stmt, 2));
        why = "the value is not text";
    } else {
        why = "unknown kind '" + kind + "'";
    }
    return std::nullopt;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// Renames the file and its -wal/-shm companions to "<file>.corrupt-<stamp>[-n]";
// answers the new name of the main file.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    const fs::path base = WithSuffix(file, std::string(".corrupt-") + stamp);
    fs::path target = base;
    // Never overwrite an earlier set-aside file from the same second.
    auto taken = [](const fs::path& p) {
        return Exists(p) || Exists(WithSuffix(p, "-wal")) || Exists(WithSuffix(p, "-shm"));
    };
    for (int n = 2; taken(target); ++n) target = WithSuffix(base, "-" + std::to_string(n));

    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = "could not rename it to " + target.string() + ": " + ec.message();
        return std::nullopt;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            // A stale journal next to a fresh file would be replayed into it, so stop here.
            error = "moved it to " + target.string() + " but could not move " + from.string() + ": " +
                    ec.message();
            return std::nullopt;
        }
    }
    return target;
}

}  // namespace

SqlitePrefBackend::SqlitePrefBackend(fs::path file) : file_(std::move(file)) {
    Open();
}

SqlitePrefBackend::~SqlitePrefBackend() {
    Close();
}

std::shared_ptr<SqlitePrefBackend> SqlitePrefBackend::OpenInDirectory(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) Log::Error("Could not create the data directory " + dataDir.string() + ": " + ec.message());

    auto backend = std::make_shared<SqlitePrefBackend>(dataDir / kFileName);
    if (backend->state_ == State::Unusable) {
        backend->Close();
        std::string why;
        if (auto aside = SetAside(backend->file_, why)) {
            const std::string notice = "the preference file " + backend->file_.string() +
                                       " could not be used (" + backend->error_ + "); it was moved to " +
                                       aside->string() + " and a new one was started";
            Log::Warning(notice);
            backend->Open();
            backend->notice_ = notice;
        } else {
            backend->error_ += "; " + why;
        }
    }
    if (backend->state_ != State::Open) {
        Log::Error("Preferences cannot be opened for reading and writing; nothing will be saved: " +
                   backend->error_);
    }
    return backend;
}

void SqlitePrefBackend::Open() {
    state_ = State::Failed;
    error_.clear();
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        SetOpenError(rc, "cannot open");
        Close();
        return;
    }
    // Another run of the game may hold the file for a moment; wait for it rather than fail.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Look before changing anything: a foreign or damaged file is set aside as it was.
    // Until it passes, closing must not checkpoint or delete a -wal it may still need.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The check is the first read of the header, so this is where a non-database shows.
    bool exists = false;
    if (!CheckIntegrity() || !CheckSchema(exists)) return Close();
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error_ = file_.string() + ": opened read-only";
        return Close();
    }
    // With WAL, NORMAL still makes each commit atomic and survives a killed process;
    // it only leaves the disk sync to the checkpoints. Both go before the table: one
    // created in the default rollback mode pays disk syncs for each step.
    if (!Exec("PRAGMA synchronous=NORMAL", "cannot set synchronous mode", false)) return Close();
    if (!SetJournalMode()) return Close();
    if (!exists && !Exec(kCreateSql, "cannot create the prefs table", false)) return Close();
    // Preparing our statements is what proves an existing prefs table usable.
    if (!Prepare(kSelectSql, select_) || !Prepare(kUpsertSql, upsert_) || !Prepare(kRemoveSql, remove_) ||
        !Prepare(kClearSql, clear_) || !Prepare("BEGIN IMMEDIATE", begin_) || !Prepare("COMMIT", commit_) ||
        !Prepare("ROLLBACK", rollback_)) {
        return Close();
    }
    // Take the write lock once now: a file we may read but not write (read-only file
    // or folder, a lock another run keeps) must show here, not as a new player
    // whose every save fails.
    if (!Exec("BEGIN IMMEDIATE; COMMIT", "cannot write", false)) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Close();
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    state_ = State::Open;
}

bool SqlitePrefBackend::CheckSchema(bool& exists) {
    // Our three columns exactly: a table with more (a NOT NULL one above all) would
    // refuse every save, and one with fewer would lose values.
    sqlite3_stmt* info = nullptr;
    if (!Prepare("SELECT name, pk FROM pragma_table_info('prefs')", info)) return false;
    std::vector<std::pair<std::string, int>> columns;
    int rc;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW)
        columns.emplace_back(ColumnText(info, 0), sqlite3_column_int(info, 1));
    if (rc != SQLITE_DONE) SetOpenError(rc, "cannot read the table layout");
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return false;
    exists = !columns.empty();
    const std::vector<std::pair<std::string, int>> ours = {{"key", 1}, {"kind", 0}, {"value", 0}};
    if (exists && columns != ours) {
        state_ = State::Unusable;
        error_ = file_.string() + ": the prefs table has other columns than key, kind, value";
        return false;
    }
    return true;
}

bool SqlitePrefBackend::SetJournalMode() {
    sqlite3_stmt* mode = nullptr;
    if (!Prepare("PRAGMA journal_mode=WAL", mode)) return false;
    const int rc = sqlite3_step(mode);
    const std::string journal = rc == SQLITE_ROW ? ColumnText(mode, 0) : std::string();
    if (rc != SQLITE_ROW) SetOpenError(rc, "cannot set the journal mode");
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW) return false;
    if (journal != "wal") {
        Log::Warning("Preference file " + file_.string() + " runs in journal mode '" + journal +
                     "' instead of WAL");
    }
    return true;
}

std::optional<std::string> SqlitePrefBackend::OpenFailure() const {
    if (state_ == State::Open) return std::nullopt;
    return error_.empty() ? file_.string() + ": cannot be opened" : error_;
}

bool SqlitePrefBackend::Checkpoint() {
    if (state_ != State::Open) return false;
    // With synchronous=NORMAL a checkpoint syncs the journal, copies it into the file
    // and syncs the file: everything committed so far is then on the disk.
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error_ = file_.string() + ": cannot checkpoint: " + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void SqlitePrefBackend::Close() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &remove_, &clear_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    if (state_ == State::Open) state_ = State::Failed;
}

void SqlitePrefBackend::SetOpenError(int rc, std::string_view what, bool schema) {
    const int primary = rc & 0xff;
    const bool unusable =
        primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || (schema && primary == SQLITE_ERROR);
    state_ = unusable ? State::Unusable : State::Failed;
    const char* detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    error_ = file_.string() + ": " + std::string(what) + ": " + detail;
}

bool SqlitePrefBackend::Exec(const char* sql, std::string_view what, bool schema) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) SetOpenError(rc, what, schema);
    return rc == SQLITE_OK;
}

bool SqlitePrefBackend::Prepare(const char* sql, sqlite3_stmt*& stmt) {
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) SetOpenError(rc, std::string("cannot prepare \"") + sql + "\"", true);
    return rc == SQLITE_OK;
}

bool SqlitePrefBackend::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    if (!Prepare("PRAGMA quick_check", check)) return false;
    const int rc = sqlite3_step(check);
    const std::string verdict = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
    if (rc != SQLITE_ROW) {
        SetOpenError(rc, "integrity check failed");
    } else if (verdict != "ok") {
        state_ = State::Unusable;
        error_ = file_.string() + ": damaged: " + verdict;
    }
    sqlite3_finalize(check);
    return rc == SQLITE_ROW && verdict == "ok";
}

PrefMap SqlitePrefBackend::Load() {
    PrefMap values;
    if (state_ != State::Open) return values;
    int rc;
    while ((rc = sqlite3_step(select_)) == SQLITE_ROW) {
        if (sqlite3_column_type(select_, 0) != SQLITE_TEXT) {
            Log::Warning("Skipped a preference row in " + file_.string() + ": its key is not text");
            continue;
        }
        std::string key = ColumnText(select_, 0);
        std::string why;
        if (auto value = ReadValue(select_, ColumnText(select_, 1), why)) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warning("Skipped preference '" + key + "' in " + file_.string() + ": " + why);
        }
    }
    if (rc != SQLITE_DONE) {
        Log::Error("Reading preferences from " + file_.string() + " stopped early: " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    return values;
}

bool SqlitePrefBackend::Step(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        error_ = file_.string() + ": " + std::string(what);
        if (!key.empty()) error_ += " '" + std::string(key) + "'";
        error_ += std::string(": ") + sqlite3_errmsg(db_);
    }
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool SqlitePrefBackend::WriteChanges(const PrefChanges& changes) {
    if (!Step(begin_, "cannot begin a transaction")) return false;
    if (changes.cleared && !Step(clear_, "cannot delete all keys")) return false;
    for (const std::string& key : changes.removed) {
        sqlite3_bind_text64(remove_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (!Step(remove_, "cannot delete", key)) return false;
    }
    for (const auto& [key, value] : changes.changed) {
        const std::string_view kind = KindName(KindOf(value));
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text64(upsert_, 2, kind.data(), kind.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 3, *f);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        if (!Step(upsert_, "cannot write", key)) return false;
    }
    return Step(commit_, "cannot commit");
}

bool SqlitePrefBackend::Commit(const PrefChanges& changes, const PrefMap&) {
    if (state_ != State::Open) return false;
    if (WriteChanges(changes)) return true;
    // All or nothing: a half-written transaction must not linger into the next one.
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
    return false;
}

}  // namespace engine
