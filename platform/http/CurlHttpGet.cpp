/*
 * Runs each GET as a blocking libcurl transfer on its own thread and hands the outcome to the
 * caller's callback on that same thread. Fetch first joins threads that have ended, then starts a
 * new one; an atomic stop flag, polled by running transfers, lets the destructor end them early.
 * The mutex guards only the worker list, which the worker threads themselves never touch.
 */
#include "platform/http/CurlHttpGet.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>

#include "engine/log/Log.h"

namespace platform {
namespace {

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// A non-zero answer aborts the transfer: the backend is going away.
int CheckStop(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

HttpGetResult Perform(const std::string& url, double timeoutSeconds, const std::atomic<bool>& stopping) {
    // Starts out as an error with an empty body, so each early return below reports failure and a
    // partly received body is dropped.
    HttpGetResult result{true, {}};
    CURL* curl = curl_easy_init();
    if (!curl) return result;
    std::string body;
    // At least 1 ms, because libcurl takes 0 as no time-out at all: 2.5 s gives 2500, while 0.0004
    // s rounds to 0 and becomes 1.
    const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000.0));
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Threads: no signals for name look-up time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // libcurl calls the progress function, and so CheckStop, only with this switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        if (!stopping.load())
            engine::Log::Warning(std::string("HTTP GET failed: ") + curl_easy_strerror(code));
        return result;
    }
    // Since redirects are not followed, a 302 ends here as an error; a 204 passes and succeeds
    // with an empty body.
    if (status < 200 || status > 299) {
        engine::Log::Warning("HTTP GET answered with status " + std::to_string(status));
        return result;
    }
    result.error = false;
    result.body = std::move(body);
    return result;
}

}  // namespace

CurlHttpGet::CurlHttpGet() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlHttpGet::~CurlHttpGet() {
    // Set before joining, so that running transfers abort instead of lasting until their time-out.
    stopping_ = true;
    std::list<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard lock(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker->thread.join();
}

void CurlHttpGet::JoinFinished() {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        // The flag is the last thing a worker sets, after its callback returned, so this join
        // hardly waits.
        if ((*it)->finished.load()) {
            (*it)->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void CurlHttpGet::Fetch(const std::string& url, double timeoutSeconds,
                        std::function<void(HttpGetResult)> done) {
    JoinFinished();
    auto worker = std::make_unique<Worker>();
    Worker* raw = worker.get();
    {
        std::lock_guard lock(mutex_);
        workers_.push_back(std::move(worker));
    }
    // The thread uses this object and its Worker through plain pointers; both stay valid because a
    // Worker is destroyed only after its thread is joined.
    raw->thread = std::thread([this, raw, url, timeoutSeconds, done = std::move(done)] {
        HttpGetResult result = Perform(url, timeoutSeconds, stopping_);
        if (!stopping_.load() && done) done(std::move(result));
        raw->finished = true;
    });
}

}  // namespace platform
