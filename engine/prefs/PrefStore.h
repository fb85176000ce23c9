#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/prefs/MemoryPrefBackend.h"
#include "engine/prefs/PrefBackend.h"
#include "engine/prefs/PrefValue.h"

namespace engine {

// The preference store: integer, float and text values by key. A write is visible
// at once; it survives a restart only after Save().
class PrefStore {
  public:
    explicit PrefStore(std::shared_ptr<PrefBackend> backend);

    // A store in the file "prefs.sqlite3" of the data directory (created if missing).
    // A file that is not a readable store is renamed aside with a time stamp and a
    // new one is started. If no file can be used at all, the store still works in
    // memory and every Save() fails with an error in the log.
    static std::unique_ptr<PrefStore> OpenFile(const std::filesystem::path& dataDir);
    static std::unique_ptr<PrefStore> InMemory();

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    int32_t GetInt(std::string_view key, int32_t absent = 0) const;
    float GetFloat(std::string_view key, float absent = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view absent = "") const;

    bool HasKey(std::string_view key) const;
    std::optional<PrefKind> Kind(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Makes every change so far durable. On failure returns false, logs an error and
    // keeps the changes pending, so the next Save() retries them. Inside a batch it
    // only joins the batch's one commit and answers true.
    bool Save();
    // Save(), then a full sync of the file: what is saved then survives a power cut.
    // Costs a few disk syncs, so it is kept for the moments the game may be stopped
    // (background, scene move, exit); inside a batch it waits for the batch. Answers
    // as Save() does; a sync that cannot finish (another reader) is only logged.
    bool Checkpoint();

    // A batch gathers every write and Save() until its end into one commit: either
    // all of it reaches the store or none of it. Batches nest; only the outermost
    // one commits. Use the Batch guard below rather than these two.
    void BeginBatch();
    // Ends a batch; the outermost one commits and answers whether that worked. When
    // it did not, or any batch in it ended with rollBack, every value goes back to
    // how it was when the outermost batch began (changes pending from before it stay
    // pending).
    bool EndBatch(bool rollBack = false);
    bool InBatch() const { return batchDepth_ > 0; }

    // Saves that failed in this run (a batch's end counts as one save).
    int FailedSaves() const { return failedSaves_; }
    std::optional<std::string> OpenFailure() const { return backend_->OpenFailure(); }
    std::optional<std::string> OpenNotice() const { return backend_->OpenNotice(); }

    size_t Size() const { return values_.size(); }

    // Scoped batch: Commit() ends it with one commit; leaving the scope without
    // Commit() (an early return, an exception) rolls everything back.
    class Batch {
      public:
        explicit Batch(PrefStore& store) : store_(&store) { store_->BeginBatch(); }
        ~Batch() {
            if (store_) store_->EndBatch(true);
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool Commit() {
            PrefStore* store = std::exchange(store_, nullptr);
            return store && store->EndBatch(false);
        }
        // Ends the batch and puts every value back; answers false (nothing committed).
        bool RollBack() {
            if (PrefStore* store = std::exchange(store_, nullptr)) store->EndBatch(true);
            return false;
        }

      private:
        PrefStore* store_;
    };

  private:
    void Put(std::string_view key, PrefValue value);
    bool CommitPending();

    std::shared_ptr<PrefBackend> backend_;
    PrefMap values_;
    PrefChanges pending_;
    int batchDepth_ = 0;
    bool checkpointAsked_ = false;
    bool batchDoomed_ = false;
    int failedSaves_ = 0;
    // How the values stood when the outermost batch began.
    PrefMap batchValues_;
    PrefChanges batchPending_;
};

}  // namespace engine
