#include "app/AppMain.h"

#include <cstdio>
#include <exception>
#include <string>

#include "app/CommandLine.h"
#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "engine/platform/PlayerPrefs.h"

#if CITYDRIVE_WINDOW
#include "app/WindowRunner.h"
#include "engine/render/gl/GlWindow.h"
#endif

namespace app {
namespace {

// Runs in a window when one can be opened; otherwise returns the reason and leaves it to the
// caller to go headless. Sets `exitCode` when the window run happened.
std::string TryWindow([[maybe_unused]] const RunOptions& options, [[maybe_unused]] int& exitCode, bool& ran) {
    ran = false;
#if CITYDRIVE_WINDOW
    if (!engine::GlWindow::DisplayAvailable()) return "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    WindowRunner runner(options);
    std::string error;
    if (!runner.Open(error)) return "cannot open a window: " + error;
    exitCode = runner.Run();
    ran = true;
    return {};
#else
    return "no window support in this build";
#endif
}

}  // namespace

int RunMain(int argc, char** argv) {
    RunOptions options;
    const ParseResult parsed = ParseCommandLine(argc, argv, options);
    if (!parsed.run) return parsed.exitCode;
    try {
        RegisterAllTypes();
        if (options.windowRequested) {
            int exitCode = 0;
            bool ran = false;
            const std::string reason = TryWindow(options, exitCode, ran);
            if (ran) return exitCode;
            // A screenshot of a window that is not there cannot be made: say so before any run.
            if (!options.screenshotPath.empty()) {
                std::fprintf(stderr, "citydrive: --screenshot needs a window: %s\n", reason.c_str());
                return 1;
            }
            std::fprintf(stderr, "%s; running headless\n", reason.c_str());
        }
        return HeadlessRunner(std::move(options)).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "citydrive: %s\n", e.what());
        // The store is never destroyed on its own: save what the run wrote before leaving.
        try {
            engine::PlayerPrefs::Close();
        } catch (...) {
        }
        return 1;
    }
}

}  // namespace app
