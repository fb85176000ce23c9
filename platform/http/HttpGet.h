#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http/HttpGetBackend.h"
#include "platform/http/HttpGetResult.h"

namespace platform {

// One plain GET: host, port, path and query pairs in order.
struct HttpGetRequest {
    std::string host;
    int port = 80;
    std::string path;
    std::vector<std::pair<std::string, std::string>> query;
};

// How the stand-in answers: a body, an error, or never.
struct HttpGetScript {
    enum class Kind { Body, Error, Never } kind = Kind::Error;
    std::string body;
};

// The HTTP GET client. Answers always arrive through the main-thread answer
// queue. With a backend installed (the game installs the libcurl one) requests
// go out for real and give up after the time-out; without one it is the
// stand-in for tests and answers at the next frame as scripted (by default
// with an error). Every request's URL is kept, in order. Main thread only.
class HttpGet {
  public:
    static constexpr double kDefaultTimeoutSeconds = 10.0;

    HttpGet();
    ~HttpGet();
    static HttpGet& Current();

    void Get(const HttpGetRequest& request, std::function<void(HttpGetResult)> done);

    void SetScript(HttpGetScript script) { script_ = std::move(script); }
    // Null puts the scripted stand-in back.
    void SetBackend(std::unique_ptr<HttpGetBackend> backend);
    bool HasBackend() const { return backend_ != nullptr; }
    void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
    double timeout() const { return timeoutSeconds_; }
    const std::vector<std::string>& urls() const { return urls_; }

    // "http://host:port/path?k=v&..." with every query value percent-encoded.
    static std::string Url(const HttpGetRequest& request);
    // Percent-encoding of everything but letters, digits and "-._~".
    static std::string Encode(std::string_view text);

  private:
    HttpGetScript script_;
    std::unique_ptr<HttpGetBackend> backend_;
    double timeoutSeconds_ = kDefaultTimeoutSeconds;
    std::vector<std::string> urls_;
};

}  // namespace platform
