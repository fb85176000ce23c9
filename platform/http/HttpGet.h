#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One plain GET: host, port, path and query pairs in order.
struct HttpGetRequest {
    std::string host;
    int port = 80;
    std::string path;
    std::vector<std::pair<std::string, std::string>> query;
};

// What the service answers: an error flag (no connection, no answer, bad
// status) and the body text.
struct HttpGetResult {
    bool error = false;
    std::string body;
};

// How the stand-in answers: a body, an error, or never.
struct HttpGetScript {
    enum class Kind { Body, Error, Never } kind = Kind::Error;
    std::string body;
};

// Stand-in for the HTTP GET client: answers through the main-thread answer
// queue at the next frame, as scripted (by default with an error: the headless
// build has no network). Every request's URL is kept, in order. Main thread only.
class HttpGet {
  public:
    static HttpGet& Current();

    void Get(const HttpGetRequest& request, std::function<void(HttpGetResult)> done);

    void SetScript(HttpGetScript script) { script_ = std::move(script); }
    const std::vector<std::string>& urls() const { return urls_; }

    // "http://host:port/path?k=v&..." with every query value percent-encoded.
    static std::string Url(const HttpGetRequest& request);
    // Percent-encoding of everything but letters, digits and "-._~".
    static std::string Encode(std::string_view text);

  private:
    HttpGetScript script_;
    std::vector<std::string> urls_;
};

}  // namespace platform
