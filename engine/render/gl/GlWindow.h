#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (functions through
// libepoxy), resizable, high-dpi aware, vsync when the driver allows it. One per process; main
// thread only. Opening starts SDL's video and game-controller subsystems and closing stops them
// again (other subsystems, such as audio, are left as they are).
//
//   GlWindow window;
//   if (!GlWindow::DisplayAvailable() || !window.Open({}, error)) ... run headless ...
//   each frame: pump SDL events, draw, window.Swap();
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "City Drive";
    int width = 1280;   ///< window size in screen points at opening
    int height = 720;   ///< window size in screen points at opening
    bool vsync = true;  ///< swap with the display's refresh (ignored where the driver cannot)
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow() { Close(); }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Is there a display to open a window on (DISPLAY or WAYLAND_DISPLAY set and not empty)?
    static bool DisplayAvailable();

    /// Opens the window and makes its context current. False with `error` set (SDL's or the
    /// driver's message) when it cannot; nothing stays open then.
    bool Open(const WindowSettings& settings, std::string& error);
    /// Closes the window and its context; nothing when not open.
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

    /// Size of the window in screen points (what mouse events are given in).
    void GetWindowSize(int& width, int& height) const;
    /// Size of what is drawn, in pixels (larger than the point size on high-dpi screens).
    void GetDrawableSize(int& width, int& height) const;
    /// Dots per inch of the window's display; 96 times the pixel-per-point ratio when the
    /// display does not say.
    float dpi() const;
    /// GL_RENDERER of the context ("llvmpipe (LLVM 15.0.6, 256 bits)" under Mesa's software GL).
    std::string rendererName() const;

    /// Shows what was drawn.
    void Swap();
    /// The drawn back buffer as RGBA8, rows from the top, at the drawable size (written to
    /// `width` and `height`). Call after drawing and before Swap.
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
