/*
 * Builds the URL of a GET, notes it in a list, and gets the answer from the installed backend or,
 * without one, from a script. Either way the answer goes through the answer queue, so the caller's
 * callback never runs inside Get or on a backend's thread.
 */
#include "platform/http/HttpGet.h"

#include <cstdio>

#include "engine/object/Runtime.h"
#include "platform/core/AnswerQueue.h"

namespace platform {

HttpGet::HttpGet() {
    // The queue the backend's answers go to must outlive this client (services
    // go in reverse order of creation).
    AnswerQueue::Current();
}

// The backend waits for its running requests here, while the queue still exists.
HttpGet::~HttpGet() = default;

// Replacing a backend destroys the previous one, which for CurlHttpGet blocks until its threads
// have ended; null brings back the scripted answers.
void HttpGet::SetBackend(std::unique_ptr<HttpGetBackend> backend) {
    backend_ = std::move(backend);
}

HttpGet& HttpGet::Current() {
    return engine::Runtime::Current().Service<HttpGet>();
}

std::string HttpGet::Encode(std::string_view text) {
    std::string out;
    // Works byte by byte, unsigned so that bytes above 127 give two hex digits: "a b&" becomes
    // "a%20b%26".
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string HttpGet::Url(const HttpGetRequest& request) {
    // Only the query is encoded; the path goes in as given. Path "/x" with a=1 and b=2 ends in
    // "/x?a=1&b=2".
    std::string url = "http://" + request.host + ":" + std::to_string(request.port) + request.path;
    char separator = '?';
    for (const auto& [key, value] : request.query) {
        url += separator + Encode(key) + "=" + Encode(value);
        separator = '&';
    }
    return url;
}

void HttpGet::Get(const HttpGetRequest& request, std::function<void(HttpGetResult)> done) {
    const std::string url = Url(request);
    urls_.push_back(url);
    if (backend_) {
        // Looked up on the calling thread, since the lambda below may run on a backend's thread.
        AnswerQueue* queue = &AnswerQueue::Current();
        backend_->Fetch(url, timeoutSeconds_, [queue, done = std::move(done)](HttpGetResult result) {
            if (!done) return;
            queue->Post([done, result = std::move(result)] { done(result); });
        });
        return;
    }
    if (script_.kind == HttpGetScript::Kind::Never || !done) return;
    HttpGetResult result{script_.kind == HttpGetScript::Kind::Error,
                         script_.kind == HttpGetScript::Kind::Body ? script_.body : std::string()};
    AnswerQueue::Current().Post([done = std::move(done), result] { done(result); });
}

}  // namespace platform
