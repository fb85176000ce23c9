#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The three native kinds of the preference store. The kind is kept per key:
// reading a key as another kind answers that kind's absent value.
enum class PrefKind { Int, Float, Text };

using PrefValue = std::variant<int32_t, float, std::string>;

PrefKind KindOf(const PrefValue& value);

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// Where saved values live between runs. Save() hands over the complete set of
// values; a backend must make that set durable atomically (all or nothing).
class PrefBackend {
public:
    virtual ~PrefBackend() = default;
    virtual PrefMap Load() = 0;
    // changed: keys written since the last save; removed: keys deleted since then;
    // all: the full set after the save. Backends may use whichever suits them.
    virtual bool Commit(const PrefMap& changed, const std::map<std::string, bool, std::less<>>& removed,
                        const PrefMap& all) = 0;
};

// Keeps values in memory only; Load() answers what the last Commit() kept, so a
// test can "restart" by making a new PrefStore over the same backend.
class MemoryPrefBackend : public PrefBackend {
public:
    PrefMap Load() override { return saved_; }
    bool Commit(const PrefMap&, const std::map<std::string, bool, std::less<>>&,
                const PrefMap& all) override {
        saved_ = all;
        ++commits_;
        return true;
    }
    int Commits() const { return commits_; }

private:
    PrefMap saved_;
    int commits_ = 0;
};

// The preference store: integer, float and text values by key. A write is visible
// at once; it survives a restart only after Save().
class PrefStore {
public:
    explicit PrefStore(std::shared_ptr<PrefBackend> backend);

    // A store in the file "prefs.sqlite3" of the data directory. A file that is not
    // a readable store is renamed aside with a time stamp and a new one is started.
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

    // Makes every value written so far durable. Returns false (and logs) on failure.
    bool Save();

    size_t Size() const { return values_.size(); }

private:
    void Put(std::string_view key, PrefValue value);

    std::shared_ptr<PrefBackend> backend_;
    PrefMap values_;
    PrefMap changed_;
    std::map<std::string, bool, std::less<>> removed_;
};

}  // namespace engine
