#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// What a stand-in service was asked, one JSON object per request: kept in memory
// and, when the runtime has a data directory, appended as a line to
// <dataDir>/platform/<name>.jsonl, so a headless run leaves an inspectable trail.
class Recorder {
  public:
    // The file goes under the current runtime's data directory (none: memory only).
    explicit Recorder(std::string name);

    void Record(nlohmann::ordered_json entry);
    std::vector<nlohmann::ordered_json> Entries() const;
    // Empty without a data directory.
    const std::filesystem::path& file() const { return file_; }

  private:
    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::vector<nlohmann::ordered_json> entries_;
    bool warned_ = false;
};

}  // namespace platform
