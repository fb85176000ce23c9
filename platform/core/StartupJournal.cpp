/*
 * Keeps start-up entries in a service of the current runtime, reached through static calls. Each
 * call looks up that journal and holds its mutex while touching the list; Entries returns a copy,
 * so callers can walk it unlocked.
 */
#include "platform/core/StartupJournal.h"

#include "engine/object/Runtime.h"

namespace platform {

StartupJournal& StartupJournal::Current() {
    return engine::Runtime::Current().Service<StartupJournal>();
}

void StartupJournal::Append(std::string entry) {
    StartupJournal& journal = Current();
    std::lock_guard lock(journal.mutex_);
    journal.entries_.push_back(std::move(entry));
}

std::vector<std::string> StartupJournal::Entries() {
    StartupJournal& journal = Current();
    std::lock_guard lock(journal.mutex_);
    return journal.entries_;
}

void StartupJournal::Clear() {
    StartupJournal& journal = Current();
    std::lock_guard lock(journal.mutex_);
    journal.entries_.clear();
}

}  // namespace platform
