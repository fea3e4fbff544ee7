/*
 * Opens a GL window with its drawing layers and drives the game's frame loop inside it. Open() has
 * to succeed before WindowRunner::Run(), which hands the Impl to RunSession both as the FrameLoop
 * and as the holder of the options. Through that interface AddBackends() lends the Impl's input,
 * pointer, sound and renderer to the world set-up, and Impl::Run() pumps events, steps the world,
 * paints the UI and swaps. Frame counts, timings and the exit code travel back in the RunReport.
 */
#include "app/WindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/InputFeed.h"
#include "app/RunSession.h"
#include "app/WorldAssembly.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/ImGuiLayer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/render/gl/UiPointer.h"
#include "engine/ui/UIInput.h"
#include "packages/package_lister/PackageLister.h"

namespace app {

struct WindowRunner::Impl final : FrameLoop {
    using Clock = std::chrono::steady_clock;

    explicit Impl(RunOptions o) : options(std::move(o)) {}

    // Destroyed in reverse: the drawing layers and the controllers go before the window.
    RunOptions options;
    engine::GlWindow window;
    std::unique_ptr<engine::GlRenderBackend> backend;
    engine::ImGuiLayer imgui;
    engine::UiPainter painter;
    engine::SdlInput sdlInput;
    // Reads options.scriptKeys while it is constructed, so options must stay declared above it.
    InputFeed input{options.scriptKeys, &sdlInput};
    engine::UiPointer pointer;
    engine::SdlAudioDevice sound;  // a player at the screen hears the game
    bool closed = false;

    bool interactive() const override { return true; }

    void AddBackends(WorldSetup& setup) override {
        sound.Open();
        setup.input = &input;
        setup.pointer = &pointer;
        // Null until Open() has created it. The Impl keeps ownership and the world only borrows
        // the pointer.
        setup.renderBackend = backend.get();
        setup.audioDevice = &sound;
    }

    // Drains the whole SDL queue. A close request only sets a flag, so the events queued behind it
    // are still delivered before Run() looks at it.
    void PumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
                closed = true;
            imgui.ProcessEvent(e);
            sdlInput.HandleEvent(e);
            if (e.type == SDL_TEXTINPUT) engine::UIInput::TypeText(e.text.text);
        }
    }

    // Called after the frame is drawn and before the swap, while the back buffer holds it.
    void WriteScreenshot(RunReport& report) {
        int w = 0, h = 0;
        const auto pixels = window.ReadPixels(w, h);
        std::string error;
        if (!engine::WritePng(options.screenshotPath, w, h, pixels, error)) {
            engine::Debug::LogError(error);
            report.exitCode = 1;
        }
    }

    void Run(engine::World& world, RunReport& report) override {
        WindowReport stats;
        stats.renderer = window.rendererName();
        double measuredSeconds = 0;
        Clock::time_point lastStart{};
        bool first = true;
        bool screenshotWritten = false;

        while (!StopRequested() && !engine::Application::isQuitRequested()) {
            // Tested before a frame starts: with --frames 3 the body runs at counts 0, 1 and 2 and
            // the loop ends at 3.
            if (options.frames && report.frames >= *options.frames) break;
            if (options.seconds && measuredSeconds >= *options.seconds) break;
            const Clock::time_point start = Clock::now();
            // Measured from start to start, so the previous frame's swap, and any wait in it,
            // counts towards this step.
            const double frameSeconds =
                first ? 1.0 / 60.0 : std::chrono::duration<double>(start - lastStart).count();
            lastStart = start;
            first = false;
            // Adds measured time even with options.fixedFrameDt, so --seconds does not limit game
            // time in that mode.
            measuredSeconds += frameSeconds;

            PumpEvents();
            // Leaves before any backend or ImGui frame is begun, so the closing pass is neither
            // drawn nor counted.
            if (closed) break;
            int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
            window.GetWindowSize(windowW, windowH);
            window.GetDrawableSize(pixelW, pixelH);
            if (pixelW > 0 && pixelH > 0)
                engine::Screen::SetSize(pixelW, pixelH, window.dpi());  // not while minimised
            // SDL gives mouse positions in window units while drawing is in pixels. On a high-dpi
            // display the two sizes differ, for example 1280 against 2560 wide.
            sdlInput.SetViewSize(windowW, windowH, pixelW, pixelH);

            // The render system draws during world.Step(), so the backend's frame must be open
            // before it.
            backend->BeginFrame(engine::Screen::width(), engine::Screen::height());
            imgui.BeginFrame();
            // A measured frame of 0.25 s steps the world by 0.1 s and passes the other 0.15 s to
            // AdvanceRealTime() below. With a fixed step the world gets frameDt and no remainder
            // is added.
            const double step =
                options.fixedFrameDt ? options.frameDt : std::min(frameSeconds, maxFrameSeconds);
            world.Step(static_cast<float>(step));
            if (!options.fixedFrameDt && frameSeconds > step) world.AdvanceRealTime(frameSeconds - step);
            // Painted after the step, so the widgets show this frame's state, and while the ImGui
            // frame is still open. A draw list draws in the order it is filled, so the toast ends
            // up on top.
            if (ImDrawList* list = imgui.backgroundList()) {
                painter.Paint(world, *list, &pointer, static_cast<float>(engine::Screen::height()));
                painter.PaintImmediate(*list);
                painter.PaintToast(*list, PackageLister::toastText(),
                                   static_cast<float>(engine::Screen::width()),
                                   static_cast<float>(engine::Screen::height()));
            }
            imgui.EndFrame();
            ++report.frames;

            // The count already includes this frame, so --frames 10 matches once the tenth is
            // drawn. Without a frame count it never matches.
            if (!options.screenshotPath.empty() && options.frames && report.frames == *options.frames) {
                WriteScreenshot(report);
                screenshotWritten = true;
            }
            window.Swap();
            stats.frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }

        // The flag means the write was tried, not that it worked: a failed write has already
        // logged its own error and set the exit code.
        if (!options.screenshotPath.empty() && !screenshotWritten) {
            engine::Debug::LogError("the run ended after " + std::to_string(report.frames) + " of " +
                                    std::to_string(options.frames.value_or(0)) +
                                    " frames: no screenshot written");
            report.exitCode = 1;
        }
        window.GetDrawableSize(stats.width, stats.height);
        report.window = std::move(stats);
    }
};

WindowRunner::WindowRunner(RunOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
WindowRunner::~WindowRunner() = default;

bool WindowRunner::Open(std::string& error) {
    // The session's own handlers end the run after the frame; SDL's would turn a signal into a
    // quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Impl& m = *impl_;
    if (!m.window.Open(engine::WindowSettings{}, error)) return false;
    m.backend = engine::GlRenderBackend::Create(error);
    // On failure the parts are undone in reverse, ending with the window. Shutdown() is also
    // reached when the backend could not be created and Init() never ran.
    if (!m.backend || !m.imgui.Init(m.window, error)) {
        m.imgui.Shutdown();
        m.backend.reset();
        m.window.Close();
        return false;
    }
    m.painter.LoadFonts();
    engine::GlRenderBackend* backend = m.backend.get();
    // The raw pointer stays valid for the painter's life, because painter is declared after
    // backend and so is destroyed first.
    m.painter.textureName = [backend](const std::shared_ptr<engine::Texture>& t) {
        return backend->UiTextureName(t);
    };
    int windowW = 0, windowH = 0, pixelW = 0, pixelH = 0;
    m.window.GetWindowSize(windowW, windowH);
    m.window.GetDrawableSize(pixelW, pixelH);
    // Cameras read the screen size while the start scene loads.
    if (pixelW > 0 && pixelH > 0) engine::Screen::SetSize(pixelW, pixelH, m.window.dpi());
    m.sdlInput.SetViewSize(windowW, windowH, pixelW, pixelH);
    return true;
}

int WindowRunner::Run() { return RunSession(impl_->options, *impl_); }

}  // namespace app
