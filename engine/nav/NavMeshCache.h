#pragma once

#include <memory>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"

namespace engine {

// The last few navigation meshes built in this process, by everything they
// were built from. Loading a scene again (a retried mission, the next match in
// the same arena) feeds Recast the same input and would get the same data
// back, and that build is the slowest step of the load; the cache hands the
// earlier data over instead. Shared by every runtime; safe across threads.
class NavMeshCache {
  public:
    // The data built from exactly this input and these settings, or nullptr.
    static std::shared_ptr<const NavMeshData> Find(const NavBuildInput& input, const NavBuildSettings& settings);
    // Keeps data as built from input and settings, dropping the oldest entry when full.
    static void Store(const NavBuildInput& input, const NavBuildSettings& settings,
                      std::shared_ptr<const NavMeshData> data);
    static void Clear();

    static constexpr int kEntries = 4;
};

}  // namespace engine
