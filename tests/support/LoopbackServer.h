#pragma once
// An HTTP server on 127.0.0.1 (a free port) inside the test process, for code that makes web
// requests. Each path answers what the test set for it (status, type, body, a delay, a redirect,
// a body cut short); every other path is 404. Every request is logged by path. Handlers run on
// the server's threads, so the answers and the log are guarded.
//
// The HTTP library stays inside LoopbackServer.cpp: its headers bring OpenSSL's global names
// (a typedef UI among them) that would clash with the engine's in every test that includes this.
//
//   LoopbackServer server;
//   server.Set("/feed.json", LoopbackServer::Reply(200, "application/json", R"({"slots": []})"));
//   auto r = engine::WebRequest::Get(server.Url("/feed.json"));
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string contentType = "text/plain";
        std::string body;
        int delayMs = 0;                ///< wait before answering
        std::string redirectTo;         ///< non-empty: a 302 to this address
        std::size_t claimedLength = 0;  ///< > body size: a Content-Length the body never reaches
    };

    static Answer Reply(int status, std::string contentType, std::string body, int delayMs = 0,
                        std::string redirectTo = {}, std::size_t claimedLength = 0) {
        Answer a;
        a.status = status;
        a.contentType = std::move(contentType);
        a.body = std::move(body);
        a.delayMs = delayMs;
        a.redirectTo = std::move(redirectTo);
        a.claimedLength = claimedLength;
        return a;
    }

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port()) + path;
    }
    int port() const;

    void Set(const std::string& path, Answer answer);
    /// Paths asked so far, in order (the query dropped).
    std::vector<std::string> requests() const;
    int CountOf(const std::string& path) const;
    void ClearLog();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// A TCP port on 127.0.0.1 that takes connections (the kernel completes them) but never answers:
/// a peer that hangs. Closed when this goes.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace testsupport
