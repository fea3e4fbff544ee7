/*
 * Runs each GET on its own libcurl thread and publishes the outcome through one atomic flag. Get
 * checks the address, records a start time in a process-wide set and starts Run, which gathers the
 * body through callbacks and passes its error text to Finish. The limits and the start times are
 * shared between threads, each behind its own mutex.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <iterator>
#include <mutex>
#include <set>
#include <system_error>

namespace engine {
namespace {

std::mutex& LimitsMutex() {
    static std::mutex m;
    return m;
}
WebRequest::Limits& SharedLimits() {
    static WebRequest::Limits limits;
    return limits;
}

// Start times of the transfers still running, from any thread.
using Clock = std::chrono::steady_clock;
// A multiset, because two requests can start on the same clock tick and both must count.
struct RunningSet {
    std::mutex mutex;
    std::multiset<Clock::time_point> started;
};
RunningSet& Running() {
    static RunningSet set;
    return set;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::vector<std::uint8_t>* body;
    std::size_t maxBytes;
    bool overflow = false;
    const std::atomic<bool>* abort;
};

// The cap is tested before the insert, so the body never grows past maxBytes. With the default
// 8388608 and 8388600 bytes held, a chunk of 8 fits, but one of 16 is refused whole.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->body->size() + n > t->maxBytes) {
        t->overflow = true;
        return 0;  // libcurl stops with a write error
    }
    t->body->insert(t->body->end(), data, data + n);
    return n;
}

// A nonzero return makes libcurl abort, which is how Dispose stops a running transfer. It is
// called only because Run sets CURLOPT_NOPROGRESS to 0.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abort->load() ? 1 : 0;
}

}  // namespace

std::string UrlScheme(const std::string& url) {
    const std::size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return {};
    std::string scheme = url.substr(0, sep);
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

void WebRequest::SetLimits(const Limits& limits) {
    std::lock_guard lock(LimitsMutex());
    SharedLimits() = limits;
}

WebRequest::Limits WebRequest::limits() {
    std::lock_guard lock(LimitsMutex());
    return SharedLimits();
}

int WebRequest::running() {
    std::lock_guard lock(Running().mutex);
    return static_cast<int>(Running().started.size());
}

int WebRequest::runningStartedWithin(double seconds) {
    const auto since =
        Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::lock_guard lock(Running().mutex);
    // Strictly later starts count: at time 100 with seconds = 5, starts at 94, 95 and 97 give 1.
    return static_cast<int>(std::distance(Running().started.upper_bound(since), Running().started.end()));
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    std::shared_ptr<WebRequest> r(new WebRequest(url));
    const std::string scheme = UrlScheme(url);
    bool control = false;
    // The unsigned type matters: as a signed char, a UTF-8 byte of 0x80 or above would be negative
    // and pass for a control character.
    for (unsigned char c : url) control = control || c < 0x20 || c == 0x7f;
    if (control) {
        r->Finish("address contains control characters");
    } else if (scheme != "http" && scheme != "https") {
        r->Finish("unsupported address scheme \"" + scheme + "\" (only http and https)");
    } else {
        GlobalInit();
        {
            // Recorded before the thread exists, since Run's Counted looks this entry up and
            // erases it even if the transfer ends at once.
            std::lock_guard lock(Running().mutex);
            r->startedAt_ = Clock::now();
            Running().started.insert(r->startedAt_);
        }
        try {
            r->worker_ = std::thread(&WebRequest::Run, r.get(), limits());
        } catch (const std::system_error& e) {
            {
                std::lock_guard lock(Running().mutex);
                // Run never started, so its Counted can't remove the entry. Erasing by iterator
                // takes out one entry and leaves other requests with an equal time counted.
                Running().started.erase(Running().started.find(r->startedAt_));
            }
            r->Finish(std::string("cannot start a transfer thread: ") + e.what());
        }
    }
    return r;
}

WebRequest::~WebRequest() { Dispose(); }

// The abort flag must be set before the join, or the join would wait for the transfer to end by
// itself. A request that already finished keeps its result, and a second call finds nothing to
// join.
void WebRequest::Dispose() {
    abort_.store(true);
    if (worker_.joinable()) worker_.join();
    if (!isDone()) Finish("disposed");
}

// An empty error means success and keeps the body. The release store comes last and pairs with the
// acquire in isDone(), so the fields must not be written after it.
void WebRequest::Finish(std::string error) {
    error_ = std::move(error);
    if (!error_.empty()) body_.clear();
    done_.store(true, std::memory_order_release);
}

void WebRequest::Run(Limits limits) {
    // Counted out after Finish, so a waiter that sees none running also sees the result.
    struct Counted {
        // A destructor, so the early return without a curl handle is counted out too.
        WebRequest* request;
        ~Counted() {
            std::lock_guard lock(Running().mutex);
            auto& started = Running().started;
            started.erase(started.find(request->startedAt_));
        }
    } counted{this};
    CURL* curl = curl_easy_init();
    if (!curl) {
        Finish("cannot start a transfer");
        return;
    }
    const std::string scheme = UrlScheme(url_);
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer{&body_, limits.maxBytes, false, &abort_};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects stay on the scheme the request started with.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
    curl_easy_cleanup(curl);

    std::string error;
    // Tested first because a refusal by OnBody reaches rc only as a general write error.
    // CURLE_FILESIZE_EXCEEDED covers a size libcurl itself finds too large.
    if (transfer.overflow || rc == CURLE_FILESIZE_EXCEEDED) {
        error = "body larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (rc == CURLE_HTTP_RETURNED_ERROR || (rc == CURLE_OK && status_ >= 400)) {
        error = "HTTP status " + std::to_string(status_);
    } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
        error = "disposed";
    } else if (rc != CURLE_OK) {
        error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(rc));
    }
    Finish(std::move(error));
}

}  // namespace engine
