/*
 * Fans each log line out to stderr, an optional file and every live LogCapture, using one
 * process-wide LogState guarded by its mutex. Captures join the list in their constructor and
 * leave it in their destructor, so Write reaches them through plain pointers. Each capture guards
 * its own lines with a second mutex. Write takes the state mutex first and the capture mutex
 * inside Add, so code holding a capture's mutex must not log or the order inverts.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool toStderr = true;
    // Not owned: an entry is valid from LogCapture's constructor until its destructor removes it.
    std::vector<LogCapture*> captures;
};

// A function-local static is built on first use, once even with several threads, so logging during
// static initialisation works.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Held across all outputs: lines from different threads don't interleave, and a capture can't
    // finish its destructor while Add is running on it.
    std::lock_guard lock(s.mutex);
    LogLine line{level, std::string(text)};
    if (s.toStderr) std::cerr << "[" << LevelName(level) << "] " << line.text << "\n";
    // std::endl flushes each line, so it has left the stream's buffer if the process dies soon
    // after.
    if (s.file.is_open()) s.file << "[" << LevelName(level) << "] " << line.text << std::endl;
    for (LogCapture* c : s.captures) c->Add(line);
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An ofstream that is already open refuses a second open, so the old file has to be closed
    // first.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void Log::SetStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

bool Log::StderrEnabled() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.toStderr;
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Add(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

// Returns a copy taken under the lock, so the caller can iterate while other threads keep logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Case-sensitive substring search. An empty fragment matches as soon as one line has been
// recorded.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
