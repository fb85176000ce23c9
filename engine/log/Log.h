#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// Process-wide log: stderr, an optional log file, and any live captures.
// Safe to call from any thread.
class Log {
  public:
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Appends every line to this file from now on (empty path: no file).
    static void SetFile(const std::filesystem::path& path);
    // Tests turn stderr off so captured noise stays out of the report.
    static void SetStderr(bool on);
    static bool StderrEnabled();

    static const char* LevelName(LogLevel level);
};

// Records every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear();

  private:
    friend class Log;
    void Add(const LogLine& line);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
