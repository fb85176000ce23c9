/*
 * Adds each entry to a JSON Lines file and to memory under one lock, so both keep the same order.
 * The file is opened, flushed and closed for each entry, so earlier lines are already handed to
 * the system if the run ends abruptly.
 */
#include "platform/core/Recorder.h"

#include <fstream>

#include "engine/log/Log.h"
#include "engine/object/Runtime.h"

namespace platform {

Recorder::Recorder(std::string name) {
    const std::filesystem::path& dir = engine::Runtime::Current().dataDir();
    if (!dir.empty()) file_ = dir / "platform" / (name + ".jsonl");
}

void Recorder::Record(nlohmann::ordered_json entry) {
    std::lock_guard lock(mutex_);
    if (!file_.empty()) {
        std::error_code ec;
        // The error is left alone: if the folder is missing, the open below fails and gives the
        // warning.
        std::filesystem::create_directories(file_.parent_path(), ec);
        std::ofstream out(file_, std::ios::binary | std::ios::app);
        out << entry.dump() << '\n';
        out.flush();
        // The record is a test aid: a write failure warns once and the run goes on.
        if (!out && !warned_) {
            warned_ = true;
            engine::Log::Warning("platform: cannot write " + file_.string());
        }
    }
    entries_.push_back(std::move(entry));
}

std::vector<nlohmann::ordered_json> Recorder::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

}  // namespace platform
