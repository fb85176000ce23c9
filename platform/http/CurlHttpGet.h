#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http/HttpGetBackend.h"

namespace platform {

// Plain-HTTP GETs through libcurl, one worker thread per request (requests are
// rare: a player's button press). Only http:// is allowed and redirects are not
// followed, so an answer can never send the request elsewhere. A status other
// than 2xx, no connection, or no complete answer within the time-out is an
// error. Destroying the backend aborts running transfers and joins their
// threads; their `done` is not called then.
class CurlHttpGet : public HttpGetBackend {
  public:
    CurlHttpGet();
    ~CurlHttpGet() override;
    CurlHttpGet(const CurlHttpGet&) = delete;
    CurlHttpGet& operator=(const CurlHttpGet&) = delete;

    void Fetch(const std::string& url, double timeoutSeconds,
               std::function<void(HttpGetResult)> done) override;

  private:
    struct Worker {
        std::thread thread;
        std::atomic<bool> finished{false};
    };
    void JoinFinished();

    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::list<std::unique_ptr<Worker>> workers_;
};

}  // namespace platform
