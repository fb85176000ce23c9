#pragma once

#include <optional>
#include <string>

#include "engine/prefs/PrefValue.h"

namespace engine {

// What changed since the last successful save, in the order a backend applies it:
// wipe everything (if cleared), drop the removed keys, write the changed ones.
// changed and removed never share a key.
struct PrefChanges {
    bool cleared = false;
    PrefKeySet removed;
    PrefMap changed;

    bool Empty() const { return !cleared && removed.empty() && changed.empty(); }
    size_t Count() const { return (cleared ? 1 : 0) + removed.size() + changed.size(); }
};

// Where saved values live between runs. A backend must make each Commit() durable
// atomically (all or nothing), so a failed one can simply be retried later.
class PrefBackend {
  public:
    virtual ~PrefBackend() = default;
    virtual PrefMap Load() = 0;
    // all: the full set after the save; backends use whichever of the two suits them.
    virtual bool Commit(const PrefChanges& changes, const PrefMap& all) = 0;
    // Why the last Commit() failed, for the log.
    virtual std::string LastError() const { return {}; }
    // Makes every completed Commit() survive a power cut, not only a killed process.
    virtual bool Checkpoint() { return true; }
    // Why the store could not be opened for reading and writing, if it could not.
    virtual std::optional<std::string> OpenFailure() const { return std::nullopt; }
    // What the player should hear about at start (a file that was set aside), if anything.
    virtual std::optional<std::string> OpenNotice() const { return std::nullopt; }
};

}  // namespace engine
