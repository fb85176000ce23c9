#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    // keeps the changes pending, so the next Save() retries them.
    bool Save();

    size_t Size() const { return values_.size(); }

private:
    void Put(std::string_view key, PrefValue value);

    std::shared_ptr<PrefBackend> backend_;
    PrefMap values_;
    PrefChanges pending_;
};

}  // namespace engine
