/*
 * Commits by replacing the saved map with the full set, ignoring the change list.
 */
#include "engine/prefs/MemoryPrefBackend.h"

namespace engine {

bool MemoryPrefBackend::Commit(const PrefChanges&, const PrefMap& all) {
    saved_ = all;
    ++commits_;
    return true;
}

}  // namespace engine
