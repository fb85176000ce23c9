#pragma once

#include "engine/prefs/PrefBackend.h"

namespace engine {

// Keeps values in memory only; Load() answers what the last Commit() kept, so a
// test can "restart" by making a new PrefStore over the same backend.
class MemoryPrefBackend : public PrefBackend {
  public:
    PrefMap Load() override { return saved_; }
    bool Commit(const PrefChanges& changes, const PrefMap& all) override;
    int Commits() const { return commits_; }

  private:
    PrefMap saved_;
    int commits_ = 0;
};

}  // namespace engine
