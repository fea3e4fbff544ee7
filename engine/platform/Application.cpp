/*
 * Answers questions about the process from one shared state object: where files live, whether to
 * stop, how big the screen is. Both storage paths are built from the data folder at the time of
 * the call, so the folder has to be set before anything asks for them. A link passes a scheme and
 * character filter, is traced, and then goes to the installed opener or, without one, to a spawned
 * xdg-open. The sleep timeout is the exception to the shared state: it lives in a service of the
 * running world.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

// POSIX leaves this declaration to the program; handing it to the spawn call gives the child our
// environment.
extern char** environ;

namespace engine {
namespace {

struct AppState {
    std::string dataDir;  // empty: use the default
    Application::UrlOpener opener;
    bool quitRequested = false;
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    // Optional rather than a zero rectangle, because a rectangle with zero width is a valid
    // setting.
    std::optional<ScreenRect> safeArea;  // none: the whole screen
};

// Built on first use, so a call made while other files' statics are still being initialised finds
// a complete object.
AppState& State() {
    static AppState state;
    return state;
}

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Testing the first character covers the empty value as well: "/data" gives "/data/citydrive",
    // while "data" and "" fall through to HOME.
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/citydrive";  // relative values are ignored, as XDG says
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/citydrive";
    return "citydrive-data";  // no home at all (a bare service account): beside the working dir
}

bool AllowedUrl(std::string_view url) {
    static constexpr std::array<std::string_view, 4> schemes{"http", "https", "market", "itms-apps"};
    // The bytes are read as unsigned: where char is signed, UTF-8 bytes from 0x80 up would be
    // negative and fail the < 0x20 test.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    std::size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep + 3 >= url.size()) return false;
    std::string scheme(url.substr(0, sep));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view s : schemes)
        if (scheme == s) return true;
    return false;
}

void SystemOpen(const std::string& url) {
    // The URL is one argv element and starts with a known scheme, so neither a shell nor
    // xdg-open's option parser can read anything into it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY,
                                     0);  // keep our stdout clean
    char arg0[] = "xdg-open";
    // argv wants writable char pointers, so the URL is copied; the copy has to live until the
    // spawn call returns.
    std::string arg1 = url;
    char* argv[] = {arg0, arg1.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number instead of setting errno, hence the message is built
    // from rc.
    if (rc != 0) {
        Debug::LogError("Application.OpenURL: cannot start xdg-open (" +
                        std::error_code(rc, std::generic_category()).message() + ")");
        return;
    }
    // Reaped off the main thread so the caller never waits and no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // Only an interrupting signal (EINTR) repeats the wait; any other error ends it. The
        // thread holds pid by copy because it outlives this function.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// For log messages: a refused URL may carry line breaks that would forge log lines.
std::string Printable(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            // High four bits first, then the low four: a line feed, 0x0a, becomes the four
            // characters \x0a.
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// "/data//" becomes "/data", so appending "/files" gives no double slash. The root "/" stays, and
// an empty path stays empty, which dataDir() takes as "use the default".
std::string StripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

void Application::SetDataDir(const std::string& path) { State().dataDir = StripTrailingSlashes(path); }

std::string Application::dataDir() {
    const std::string& dir = State().dataDir;
    return dir.empty() ? DefaultDataDir() : dir;
}

// The path is returned even when the folder could not be created; the caller then meets the
// failure on its first file operation. A folder that already exists is no error.
std::string Application::persistentDataPath() {
    std::string path = dataDir() + "/files";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        Debug::LogError("Application.persistentDataPath: cannot create '" + path + "' (" + ec.message() +
                        ")");
    return path;
}

std::string Application::prefsPath() { return dataDir() + "/prefs.sqlite"; }

// True means the URL was handed over, not that a page opened: a failed start of xdg-open is only
// logged. A refused URL leaves no trace event.
bool Application::OpenURL(const std::string& url) {
    if (!AllowedUrl(url)) {
        Debug::LogError("Application.OpenURL: refused '" + Printable(url) +
                        "' (only http, https, market and itms-apps URLs without control characters)");
        return false;
    }
    if (Trace::Enabled()) Trace::Emit("url_opened", {{"url", url}});
    if (State().opener) State().opener(url);
    else SystemOpen(url);
    return true;
}

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

void Application::Quit() { State().quitRequested = true; }
bool Application::isQuitRequested() { return State().quitRequested; }
void Application::ResetQuit() { State().quitRequested = false; }

std::string Application::platform() {
#if defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Unknown";
#endif
}

bool Application::isMobilePlatform() { return false; }

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
float Screen::dpi() { return State().dpi; }

void Screen::SetSize(int width, int height, float dpi) {
    // Written as !(dpi > 0) so that NaN is refused too; dpi <= 0 would let it through. All three
    // values are checked before the first is stored, so an ignored call leaves the old size and
    // dpi together.
    if (width <= 0 || height <= 0 || !(dpi > 0.0f)) {
        Debug::LogWarning("Screen.SetSize: ignored " + std::to_string(width) + "x" + std::to_string(height) +
                          " at " + std::to_string(dpi) + " dpi");
        return;
    }
    State().width = width;
    State().height = height;
    State().dpi = dpi;
}

namespace {
// Kept per world rather than in AppState, so one world's request is not the process's setting.
struct ScreenRequests {
    int sleepTimeout = SleepTimeout::SystemSetting;
};
}  // namespace

int Screen::sleepTimeout() {
    const ScreenRequests* r = World::CurrentService<ScreenRequests>();
    return r ? r->sleepTimeout : SleepTimeout::SystemSetting;
}

void Screen::setSleepTimeout(int value) {
    if (ScreenRequests* r = World::CurrentService<ScreenRequests>()) r->sleepTimeout = value;
}

// With nothing set, a SetSize to 1920 x 1080 makes this {0, 0, 1920, 1080} on the next call; a
// rectangle that was set does not change with the size.
ScreenRect Screen::safeArea() {
    if (State().safeArea) return *State().safeArea;
    return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::SetSafeArea(const ScreenRect& rect) { State().safeArea = rect; }
void Screen::ResetSafeArea() { State().safeArea.reset(); }

}  // namespace engine
