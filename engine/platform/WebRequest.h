#pragma once
// Web requests: a GET runs on a worker thread through libcurl from the moment it is made, and
// the game thread polls it (a routine waits with WaitUntil{[r] { return r->isDone(); }}).
//
// Rules every request follows, before and during the transfer:
// - Only http:// and https:// addresses (scheme case-insensitive). Any other scheme, file://
//   included, or an address with control characters, finishes at once with an error and no I/O.
// - Redirects are followed up to Limits::maxRedirects times and only to the scheme the request
//   started with; a redirect to another scheme is an error.
// - Connect and total timeouts and a body size cap (Limits); hitting one is an error.
// - An HTTP status of 400 or more is an error (the body is dropped).
// Errors are reported as error() text, never as an empty success. The result fields are written
// by the worker before isDone() turns true and are read only after it, so no lock is needed by
// the caller. Dispose() (or dropping the last reference) aborts a running transfer and joins it.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class WebRequest {
public:
    struct Limits {
        double connectTimeoutSeconds = 5.0;  ///< s
        double totalTimeoutSeconds = 20.0;   ///< s, the whole transfer
        std::size_t maxBytes = 8u << 20;     ///< bytes of body
        int maxRedirects = 3;
    };
    /// Process-wide; read when a request starts (tests shorten the timeouts).
    static void SetLimits(const Limits& limits);
    static Limits limits();

    /// Requests whose transfer is still running, process-wide.
    static int running();
    /// Of those, the ones started less than `seconds` of real time ago (a headless loop waits
    /// for these, and so never longer than `seconds` for a peer that does not answer).
    static int runningStartedWithin(double seconds);

    /// Starts a GET of `url` at once. Never null.
    static std::shared_ptr<WebRequest> Get(const std::string& url);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    /// Empty when the request succeeded; meaningful once done.
    const std::string& error() const { return error_; }
    /// The final HTTP status (0 when none was received); once done.
    long responseCode() const { return status_; }
    /// The body as received; empty after an error; once done.
    const std::vector<std::uint8_t>& bytes() const { return body_; }
    /// The body as text (bytes kept as they came, no decoding).
    std::string text() const { return std::string(body_.begin(), body_.end()); }

    /// Aborts a running transfer and waits for its thread; harmless twice. A disposed request
    /// that had not finished reads as done with the error "disposed".
    void Dispose();

private:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void Run(Limits limits);
    void Finish(std::string error);

    std::string url_;
    std::thread worker_;
    std::chrono::steady_clock::time_point startedAt_;  // set before the worker starts
    std::atomic<bool> abort_{false};
    std::atomic<bool> done_{false};
    std::string error_;
    long status_ = 0;
    std::vector<std::uint8_t> body_;
};

/// The scheme of `url` in lower case ("" when it has no "scheme://"); shared with callers that
/// must apply the same rules before handing a link on.
std::string UrlScheme(const std::string& url);

}  // namespace engine
