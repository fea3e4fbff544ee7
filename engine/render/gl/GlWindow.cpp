/*
 * Brings up SDL, the window and the GL context in that order, and takes them down in reverse.
 * `window_` and `context_` are the only state: Open fills them, Close empties them, and the other
 * instance methods test them, directly or through GetDrawableSize, so calls on a closed window
 * give zeros, empty results or a default. Open reports failure through `error` and undoes the
 * steps already taken.
 */
#include "engine/render/gl/GlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] != '\0';
}

}  // namespace

bool GlWindow::DisplayAvailable() { return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }

bool GlWindow::Open(const WindowSettings& settings, std::string& error) {
    // A second Open starts from nothing, so the old window and its hold on the subsystems are
    // released first.
    Close();
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, settings.width), std::max(1, settings.height),
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        // Close stops the subsystems only when there is a window, so this path has to balance the
        // init itself; the later failures can leave it to Close.
        SDL_QuitSubSystem(kSubsystems);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // epoxy codes the version as major * 10 + minor and needs a current context to ask: 3.3 is 33,
    // and a driver at 21 is reported as "2.1".
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        Close();
        return false;
    }
    // Not every driver can sync (Xvfb cannot); the window then swaps as fast as it draws.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return true;
}

void GlWindow::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        // Inside the window test so that each successful init is matched by one quit. SDL counts
        // these calls, and an extra one could stop a subsystem that other code still uses.
        SDL_QuitSubSystem(kSubsystems);
    }
}

void GlWindow::GetWindowSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
}

void GlWindow::GetDrawableSize(int& width, int& height) const {
    width = height = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

float GlWindow::dpi() const {
    if (!window_) return 96.0f;
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) return ddpi;
    int w = 0, h = 0, pw = 0, ph = 0;
    GetWindowSize(w, h);
    GetDrawableSize(pw, ph);
    // For example, 1280 points drawn as 2560 pixels gives 96 * 2560 / 1280 = 192.
    return w > 0 && pw > 0 ? 96.0f * static_cast<float>(pw) / static_cast<float>(w) : 96.0f;
}

std::string GlWindow::rendererName() const {
    if (!context_) return {};
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void GlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::vector<std::uint8_t> GlWindow::ReadPixels(int& width, int& height) const {
    GetDrawableSize(width, height);
    if (width <= 0 || height <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<std::uint8_t> bottomUp(w * h * 4);
    // Selects the window's own framebuffer, since a render texture's may still be bound for
    // reading. The binding is not restored afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // No padding at row ends, so the rows fill exactly w * h * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL reads from the bottom row up; image files start at the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = w * 4;
    // With h = 4, output row 0 comes from GL row 3 and output row 3 from GL row 0.
    for (std::size_t y = 0; y < h; ++y) std::memcpy(&topDown[y * row], &bottomUp[(h - 1 - y) * row], row);
    return topDown;
}

}  // namespace engine
