/*
 * Keeps all preferences in values_, which answers every read, and collects unsaved differences in
 * pending_. Setters and deletes update both together; Save and Checkpoint hand pending_ to the
 * backend and empty it only on success. A batch snapshots both members at its outermost begin,
 * holds back commits until its end, and restores the snapshots if it fails or is rolled back.
 */
#include "engine/prefs/PrefStore.h"

#include <bit>

#include "engine/log/Log.h"
#include "engine/prefs/SqlitePrefBackend.h"

namespace engine {
namespace {

// Floats compare by bit pattern: rewriting 0 with -0, or a NaN, must still count
// as a change.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // The kind counts too: an int 1 replaced by a float 1.0 is a change.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

template <typename T>
const T* Find(const PrefMap& values, std::string_view key) {
    auto it = values.find(key);
    // get_if answers null for another kind, so a key holding text reads as absent to GetInt
    // although HasKey finds it.
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

// Load() goes through the member, not the moved-from parameter; this relies on backend_ being
// declared before values_.
PrefStore::PrefStore(std::shared_ptr<PrefBackend> backend)
    : backend_(std::move(backend)), values_(backend_->Load()) {}

std::unique_ptr<PrefStore> PrefStore::OpenFile(const std::filesystem::path& dataDir) {
    return std::make_unique<PrefStore>(SqlitePrefBackend::OpenInDirectory(dataDir));
}

std::unique_ptr<PrefStore> PrefStore::InMemory() {
    return std::make_unique<PrefStore>(std::make_shared<MemoryPrefBackend>());
}

void PrefStore::SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

int32_t PrefStore::GetInt(std::string_view key, int32_t absent) const {
    const int32_t* v = Find<int32_t>(values_, key);
    return v ? *v : absent;
}

float PrefStore::GetFloat(std::string_view key, float absent) const {
    const float* v = Find<float>(values_, key);
    return v ? *v : absent;
}

std::string PrefStore::GetString(std::string_view key, std::string_view absent) const {
    const std::string* v = Find<std::string>(values_, key);
    return v ? *v : std::string(absent);
}

bool PrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<PrefKind> PrefStore::Kind(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return KindOf(it->second);
}

void PrefStore::Put(std::string_view key, PrefValue value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Rewriting the value the store already holds changes nothing on disk, and
        // games do that a lot before each save.
        if (SameValue(it->second, value)) return;
        it->second = value;
    } else {
        it = values_.emplace(std::string(key), value).first;
    }
    pending_.changed.insert_or_assign(it->first, std::move(value));
    // A key deleted and then set again must leave the removed set, since changed and removed may
    // not share a key.
    if (auto r = pending_.removed.find(key); r != pending_.removed.end()) pending_.removed.erase(r);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    if (auto c = pending_.changed.find(key); c != pending_.changed.end()) pending_.changed.erase(c);
    // After a DeleteAll the backend wipes everything first, so single removals need no record.
    if (!pending_.cleared) pending_.removed.insert(it->first);
    // Erased last, because it->first is still read above.
    values_.erase(it);
}

void PrefStore::DeleteAll() {
    values_.clear();
    // Earlier changes are dropped because the wipe covers them; later writes collect beside the
    // cleared flag and are applied after it.
    pending_ = PrefChanges{};
    pending_.cleared = true;
}

bool PrefStore::Save() {
    if (batchDepth_ > 0) return true;
    return CommitPending();
}

bool PrefStore::CommitPending() {
    // With nothing pending the backend is not called at all.
    if (pending_.Empty()) return true;
    if (!backend_->Commit(pending_, values_)) {
        ++failedSaves_;
        Log::Error("Preferences not saved (" + std::to_string(pending_.Count()) +
                   " changes kept for the next save): " + backend_->LastError());
        return false;
    }
    pending_ = PrefChanges{};
    return true;
}

bool PrefStore::Checkpoint() {
    if (batchDepth_ > 0) {
        checkpointAsked_ = true;
        return true;
    }
    if (!CommitPending()) return false;
    // The save itself is done and survives a killed process; only a power cut could
    // still take it, so this is no failed save.
    if (!backend_->Checkpoint())
        Log::Warning("Preferences saved but not yet synced to disk: " + backend_->LastError());
    return true;
}

void PrefStore::BeginBatch() {
    // Only the step from depth 0 to 1 takes snapshots; an inner batch must not replace them with
    // half-finished values.
    if (batchDepth_++ > 0) return;
    batchValues_ = values_;
    batchPending_ = pending_;
    checkpointAsked_ = false;
    batchDoomed_ = false;
}

bool PrefStore::EndBatch(bool rollBack) {
    if (batchDepth_ == 0) return false;
    // An inner batch that gives up dooms the whole one: it cannot be half kept.
    batchDoomed_ = batchDoomed_ || rollBack;
    // An inner end commits nothing. It answers false once any batch inside the outermost one has
    // rolled back, even if this one did not.
    if (--batchDepth_ > 0) return !batchDoomed_;
    // A doomed batch skips the commit and is not counted as a failed save.
    const bool ok = !std::exchange(batchDoomed_, false) && CommitPending();
    if (!ok) {
        values_ = std::move(batchValues_);
        // Restoring pending_ with values_ keeps the two in step: a key set to 1 before the batch
        // and 2 inside it is again 1 and still waiting to be saved.
        pending_ = std::move(batchPending_);
    }
    batchValues_ = PrefMap{};
    batchPending_ = PrefChanges{};
    // Runs at depth 0 with nothing pending, so it goes straight to the backend's sync. Its outcome
    // does not alter the batch's answer.
    if (ok && std::exchange(checkpointAsked_, false)) Checkpoint();
    return ok;
}

}  // namespace engine
