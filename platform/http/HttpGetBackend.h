#pragma once

#include <functional>
#include <string>

#include "platform/http/HttpGetResult.h"

namespace platform {

// What actually sends a GET. `done` is called exactly once, from any thread
// (the caller moves the answer to the main thread); a backend that goes away
// first gives up what is still running and waits for it, calling no `done`
// late.
class HttpGetBackend {
  public:
    virtual ~HttpGetBackend() = default;
    virtual void Fetch(const std::string& url, double timeoutSeconds,
                       std::function<void(HttpGetResult)> done) = 0;
};

}  // namespace platform
