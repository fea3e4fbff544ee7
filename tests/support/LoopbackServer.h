#pragma once
// An HTTP server on 127.0.0.1 (a free port) inside the test process, for code that makes web
// requests. Each path answers what the test set for it (status, type, body, a delay, a redirect,
// a body cut short); every other path is 404. Every request is logged by path. Handlers run on
// the server's threads, so the answers and the log are guarded.
//
//   LoopbackServer server;
//   server.Set("/feed.json", LoopbackServer::Reply(200, "application/json", R"({"slots": []})"));
//   auto r = engine::WebRequest::Get(server.Url("/feed.json"));
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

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

    LoopbackServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    /// Paths asked so far, in order (the query dropped).
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return log_;
    }
    int CountOf(const std::string& path) const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& p : log_) n += p == path;
        return n;
    }
    void ClearLog() {
        std::lock_guard lock(mutex_);
        log_.clear();
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        Answer answer;
        bool known = false;
        {
            std::lock_guard lock(mutex_);
            log_.push_back(req.path);
            auto it = answers_.find(req.path);
            if (it != answers_.end()) {
                answer = it->second;
                known = true;
            }
        }
        if (!known) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        if (answer.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
        if (!answer.redirectTo.empty()) {
            res.set_redirect(answer.redirectTo);
            return;
        }
        res.status = answer.status;
        if (answer.claimedLength > answer.body.size()) {
            // A body cut short: the length promises more than ever comes.
            const std::string body = answer.body;
            res.set_content_provider(answer.claimedLength, answer.contentType,
                                     [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset < body.size())
                                             return sink.write(body.data() + offset, body.size() - offset);
                                         return false;
                                     });
            return;
        }
        res.set_content(answer.body, answer.contentType);
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> log_;
};

}  // namespace testsupport
