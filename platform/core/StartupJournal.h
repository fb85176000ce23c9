#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The start operations of the service wrappers in the order they ran, one entry
// "Class.Operation" each, so the hub's start-up order can be checked. Kept per
// runtime: a new runtime starts with an empty journal.
class StartupJournal {
  public:
    static void Append(std::string entry);
    static std::vector<std::string> Entries();
    static void Clear();

  private:
    static StartupJournal& Current();
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

}  // namespace platform
