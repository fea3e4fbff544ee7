/*
 * Runs a real HTTP server on a background thread and, beside it, a socket that listens but never
 * replies. The test thread fills `answers` through Set, the handlers read it and append to `log`,
 * and one mutex guards both. The constructor returns once the server is running, and the
 * destructor stops it and joins its thread before the shared state is freed.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <httplib.h>

namespace testsupport {

struct LoopbackServer::Impl {
    void Handle(const httplib::Request& req, httplib::Response& res) {
        // The answer is copied out under the lock, so a delayed reply sleeps without blocking Set,
        // the log readers or other requests.
        Answer answer;
        bool known = false;
        {
            std::lock_guard lock(mutex);
            // Logging comes before the lookup and the delay, so unknown paths and requests still
            // waiting for their reply are counted too.
            log.push_back(req.path);
            auto it = answers.find(req.path);
            if (it != answers.end()) {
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
        // A redirect wins over status, body and claimedLength; the delay has already been served.
        if (!answer.redirectTo.empty()) {
            res.set_redirect(answer.redirectTo);
            return;
        }
        res.status = answer.status;
        if (answer.claimedLength > answer.body.size()) {
            // A body cut short: the length promises more than ever comes.
            const std::string body = answer.body;
            // With a 5-byte body and a claimed length of 100, the first call writes 5 bytes at
            // offset 0 and the next, at offset 5, returns false, which breaks off the transfer.
            // The lambda owns a copy of the body because it runs after Handle has returned.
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

    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, Answer> answers;
    std::vector<std::string> log;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    Impl* impl = impl_.get();
    impl->server.Get(".*",
                     [impl](const httplib::Request& req, httplib::Response& res) { impl->Handle(req, res); });
    // Binding happens before the thread starts, so the port is known by the time the constructor
    // ends.
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    impl_->server.stop();
    // A std::thread destroyed while joinable ends the process, and the thread uses Impl until
    // listen_after_bind returns.
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LoopbackServer::port() const { return impl_->port; }

void LoopbackServer::Set(const std::string& path, Answer answer) {
    std::lock_guard lock(impl_->mutex);
    impl_->answers[path] = std::move(answer);
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

int LoopbackServer::CountOf(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    int n = 0;
    for (const auto& p : impl_->log) n += p == path;
    return n;
}

void LoopbackServer::ClearLog() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

SilentPort::SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) throw std::runtime_error("SilentPort: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free one; getsockname then reads the choice back into
    // `addr`.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd_);
        throw std::runtime_error("SilentPort: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
}

SilentPort::~SilentPort() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace testsupport
