#pragma once

#include <string>

namespace platform {

// What the service answers: an error flag (no connection, no answer, bad
// status) and the body text.
struct HttpGetResult {
    bool error = false;
    std::string body;
};

}  // namespace platform
