#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// What a stand-in throws where the real SDK would throw: a refused call or a
// back end out of reach. Wrappers that must keep SDK failures from their callers
// catch it (and anything else).
class PlatformError : public std::runtime_error {
  public:
    explicit PlatformError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace platform
