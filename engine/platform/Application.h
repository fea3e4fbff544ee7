#pragma once
// Process-level services: where the game keeps its files, opening web/store links, quitting,
// and what the screen is. All static; main thread only. The data folder, the URL opener, the
// quit flag and the screen's size are process-wide (the window sets the size before any world
// runs); the sleep timeout the game asks for belongs to the running world.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    Application() = delete;

    /// Root of everything the game stores. The app and test fixtures set it; an empty path
    /// goes back to the default: $XDG_DATA_HOME/citydrive when XDG_DATA_HOME is an absolute
    /// path, else $HOME/.local/share/citydrive. Not created by this call.
    static void SetDataDir(const std::string& path);
    static std::string dataDir();
    /// dataDir + "/files", created (with its parents) on every call if missing. Caches sweep
    /// this folder, so nothing that must survive a sweep lives here.
    static std::string persistentDataPath();
    /// dataDir + "/prefs.sqlite": the preference file sits beside, not inside, the persistent
    /// data folder, so a cache sweep cannot take the player's progress with it.
    static std::string prefsPath();

    /// Hands `url` to the opener and returns at once (true). Only absolute http, https, market
    /// and itms-apps URLs ("scheme://" and more, scheme case-insensitive) without control
    /// characters are passed on; anything else logs an error and returns false. The default
    /// opener starts `xdg-open URL` (argv, no shell, not waited for); emits Trace "url_opened".
    static bool OpenURL(const std::string& url);
    using UrlOpener = std::function<void(const std::string& url)>;
    /// Replaces the opener (tests and headless runs record instead); empty restores xdg-open.
    static void SetUrlOpener(UrlOpener opener);

    /// Asks the frame loop to stop after the current frame; it does not return early.
    static void Quit();
    static bool isQuitRequested();
    static void ResetQuit();  ///< For tests and restarts.

    /// "Linux", "Windows", "macOS" or "Unknown".
    static std::string platform();
    static bool isMobilePlatform();  ///< False on every desktop build.
};

namespace SleepTimeout {
inline constexpr int NeverSleep = -1;     ///< keep the display on
inline constexpr int SystemSetting = -2;  ///< follow the OS setting
}  // namespace SleepTimeout

/// Full-screen rectangle in pixels, origin bottom-left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class Screen {
public:
    Screen() = delete;

    /// Pixels; headless default 1280 x 720.
    static int width();
    static int height();
    /// Dots per inch; headless default 96.
    static float dpi();
    /// For the window layer. Non-positive sizes or dpi (a minimised window) are ignored with a
    /// warning so that UI code never divides by zero.
    static void SetSize(int width, int height, float dpi);
    /// The area not covered by notches or rounded corners: the whole screen on desktop, unless
    /// SetSafeArea gave another (a device profile, tests). Read on every call, so it follows the
    /// screen's size while none is set.
    static ScreenRect safeArea();
    /// Makes safeArea() report `rect` as given (an empty width included) until ResetSafeArea.
    /// Process-wide like the size.
    static void SetSafeArea(const ScreenRect& rect);
    static void ResetSafeArea();

    /// Seconds of inactivity before the display dims, or a SleepTimeout constant (default
    /// SleepTimeout::SystemSetting). Stored for the window layer; the desktop build does not act
    /// on it. The running world's setting: with no world it reads the default and a set does
    /// nothing.
    static int sleepTimeout();
    static void setSleepTimeout(int value);
};

}  // namespace engine
