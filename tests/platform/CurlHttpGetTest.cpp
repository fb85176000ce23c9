#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/object/Runtime.h"
#include "platform/http/CurlHttpGet.h"
#include "platform/http/HttpGet.h"
#include "support/FrameStepper.h"
#include "support/QuietLog.h"

namespace {

using platform::CurlHttpGet;
using platform::HttpGetResult;

// A one-thread HTTP listener on 127.0.0.1 (port chosen by the system). Each
// connection's request head is kept; the reply is sent as given, or, when it
// is empty, the connection is held open without an answer until the listener
// goes away.
class LoopbackHttpServer {
  public:
    explicit LoopbackHttpServer(std::string reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0)
            ADD_FAILURE() << "the loopback listener could not start";
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    std::vector<std::string> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

  private:
    void Serve() {
        while (!Stopped()) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            std::string head;
            char buffer[1024];
            while (head.find("\r\n\r\n") == std::string::npos && head.size() < 64 * 1024) {
                const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                head.append(buffer, static_cast<size_t>(got));
            }
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(head);
            }
            if (reply_.empty()) {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_; });
            } else {
                ::send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            }
            ::close(connection);
        }
    }
    bool Stopped() {
        std::lock_guard lock(mutex_);
        return stop_;
    }

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<std::string> requests_;
};

// A loopback port nothing listens on: bound, then let go.
int RefusingPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

std::string Reply(const std::string& status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// Guards the tests against a hang only; no test depends on how fast an answer comes.
constexpr auto kHangGuard = std::chrono::seconds(30);

std::optional<HttpGetResult> FetchOnce(CurlHttpGet& backend, const std::string& url, double timeout) {
    auto answer = std::make_shared<std::promise<HttpGetResult>>();
    std::future<HttpGetResult> future = answer->get_future();
    backend.Fetch(url, timeout, [answer](HttpGetResult result) { answer->set_value(std::move(result)); });
    if (future.wait_for(kHangGuard) != std::future_status::ready) return std::nullopt;
    return future.get();
}

}  // namespace

// Only a complete 2xx answer is a body; a bad status, an answer that does not
// come within the time-out and a refused connection are errors.
TEST(CurlHttpGet, AnswersAndFailures) {
    test_support::QuietLog quiet;
    struct Case {
        const char* name;
        std::string reply;  // empty: the connection is held without an answer
        bool refuse;
        bool error;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"good", Reply("200 OK", " 250\n"), false, false, " 250\n"},
        {"empty body", Reply("200 OK", ""), false, false, ""},
        {"server error", Reply("500 Internal Server Error", "250"), false, true, ""},
        {"not found", Reply("404 Not Found", "0"), false, true, ""},
        {"slow", "", false, true, ""},
        {"refused", "", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<LoopbackHttpServer> server;
        int port = 0;
        if (c.refuse) {
            port = RefusingPort();
        } else {
            server.emplace(c.reply);
            port = server->port();
        }
        CurlHttpGet backend;
        const std::optional<HttpGetResult> result =
            FetchOnce(backend, "http://127.0.0.1:" + std::to_string(port) + "/r?x=1", 0.25);
        ASSERT_TRUE(result.has_value()) << "no answer at all";
        EXPECT_EQ(result->error, c.error);
        EXPECT_EQ(result->body, c.body);
        if (server) {
            EXPECT_EQ(server->requests().size(), 1u);
        }
    }
}

// A redirect is an error and is not followed: the answer cannot send the
// request on to another place.
TEST(CurlHttpGet, RedirectsAreNotFollowed) {
    test_support::QuietLog quiet;
    LoopbackHttpServer elsewhere(Reply("200 OK", "99999"));
    LoopbackHttpServer server(
        Reply("302 Found", "", "Location: http://127.0.0.1:" + std::to_string(elsewhere.port()) + "/r\r\n"));
    CurlHttpGet backend;
    const std::optional<HttpGetResult> result =
        FetchOnce(backend, "http://127.0.0.1:" + std::to_string(server.port()) + "/r", 1.0);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->error);
    EXPECT_EQ(result->body, "");
    EXPECT_TRUE(elsewhere.requests().empty());
}

// Only plain HTTP goes out: another scheme is refused without a connection.
TEST(CurlHttpGet, RefusesOtherSchemes) {
    test_support::QuietLog quiet;
    LoopbackHttpServer server(Reply("200 OK", "1"));
    CurlHttpGet backend;
    for (const std::string scheme : {"https", "ftp", "file"}) {
        SCOPED_TRACE(scheme);
        const std::optional<HttpGetResult> result =
            FetchOnce(backend, scheme + "://127.0.0.1:" + std::to_string(server.port()) + "/r", 1.0);
        ASSERT_TRUE(result.has_value());
        EXPECT_TRUE(result->error);
    }
    EXPECT_TRUE(server.requests().empty());
}

// Going away with a request still waiting gives it up at once instead of
// sitting out its time-out, and calls nobody back afterwards.
TEST(CurlHttpGet, DestroyingAbortsRunningRequests) {
    test_support::QuietLog quiet;
    LoopbackHttpServer server("");
    auto called = std::make_shared<std::atomic<bool>>(false);
    auto backend = std::make_unique<CurlHttpGet>();
    backend->Fetch("http://127.0.0.1:" + std::to_string(server.port()) + "/r", 600.0,
                   [called](HttpGetResult) { *called = true; });
    while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto destroyed = std::async(std::launch::async, [&backend] { backend.reset(); });
    ASSERT_EQ(destroyed.wait_for(kHangGuard), std::future_status::ready)
        << "the destructor waited out the request";
    EXPECT_FALSE(*called);
}

// Through the game's client: the URL carries the encoded query, and the answer
// is handed over on the main thread by the answer queue, not on the worker.
TEST(CurlHttpGet, GameClientAnswersOnTheMainThread) {
    test_support::QuietLog quiet;
    engine::Runtime rt;
    LoopbackHttpServer server(Reply("200 OK", "77"));
    platform::HttpGet& client = platform::HttpGet::Current();
    client.SetBackend(std::make_unique<CurlHttpGet>());
    client.SetTimeout(5.0);
    platform::HttpGetRequest request;
    request.host = "127.0.0.1";
    request.port = server.port();
    request.path = "/TarveloGameData/GameReward.aspx";
    request.query = {{"idx", "a b&c=d"}, {"gameid", "1047"}};
    std::optional<HttpGetResult> answer;
    std::thread::id answeredOn;
    client.Get(request, [&](HttpGetResult result) {
        answer = std::move(result);
        answeredOn = std::this_thread::get_id();
    });
    const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
    while (!answer && std::chrono::steady_clock::now() < giveUp) {
        rt.Step(test_support::kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->error);
    EXPECT_EQ(answer->body, "77");
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind(
                  "GET /TarveloGameData/GameReward.aspx?idx=a%20b%26c%3Dd&gameid=1047 HTTP/1.1\r\n", 0),
              0u)
        << requests[0];
    EXPECT_NE(requests[0].find("Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"),
              std::string::npos);
}
