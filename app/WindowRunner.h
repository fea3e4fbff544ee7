#pragma once
// One run of the game in a window (see RunSession.h for start-up and shut-down). Per frame:
// SDL events to the input, to ImGui and (typed text) to the UI text feed; Screen size and dpi
// from the window; the world steps by the measured length of the previous frame, capped at
// maxFrameSeconds (the real-time clock still gets the whole of it; the first frame counts as
// 1/60 s), with pointer clicks reaching the UI widgets at its start (UiPointer) and the render
// system drawing through the GL backend; the widgets are drawn over the view (UiPainter); the
// window swaps. The input is the window's own merged with --script-keys (InputFeed.h).
//
// The run ends when the window is closed, on Application::Quit(), on SIGINT/SIGTERM, or after
// --frames N frames / --seconds S of measured frame time when given (without either it runs
// until closed). Escape is the game's key: it does not close the window.
// --screenshot FILE writes the window's image after frame N; a run that ends before it, or a file
// that cannot be written, ends with exit code 1.
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace app {

class WindowRunner {
public:
    static constexpr double maxFrameSeconds = 0.1;  ///< s of game time one frame may advance at most

    explicit WindowRunner(RunOptions options);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    /// Opens the window, its GL context and the drawing layers. False with `error` set when any
    /// cannot be made (nothing stays open then; the caller may run headless instead).
    bool Open(std::string& error);
    /// Runs the whole game in the open window; returns the process exit code. Main thread only.
    int Run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
