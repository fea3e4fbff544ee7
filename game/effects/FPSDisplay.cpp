/*
 * Measures the frame rate and draws it in a small window. Update adds one rate per frame to an
 * accumulator, the routine begun in Start turns the sum into text and colour at intervals, and
 * OnGUI draws the last result. The accumulator and frame count are the link between the first two
 * and start again from zero with each sample.
 */
#include "game/effects/FPSDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"

namespace game {

std::string FPSDisplay::FormatRate(float rate, int decimals) {
    char buffer[64];
    // Ten decimals at most keep even the largest finite float, 39 digits before the point, within
    // the 64 bytes.
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 10), static_cast<double>(rate));
    return buffer;
}

engine::Color FPSDisplay::ColourFor(float rate) {
    if (rate >= 30.0f) return engine::Color::green();
    if (rate > 10.0f) return engine::Color::red();
    return engine::Color::yellow();
}

void FPSDisplay::Start() { StartRoutine(FpsSampler()); }

void FPSDisplay::Update() {
    ++frameCount_;
    const float dt = engine::Time::deltaTime();
    // Dividing the time scale by the scaled frame time gives the unscaled rate: at half speed and
    // 60 frames a second, 0.5 / 0.00833 is 60.
    if (dt > 0.0f) frameAccumulator_ += engine::Time::timeScale() / dt;
}

void FPSDisplay::Sample() {
    // Paused frames add nothing to the accumulator, so an all-paused sample is 0 / n; with no
    // frames at all it would be 0 / 0. Neither is a rate: keep what is shown.
    if (frameCount_ > 0 && frameAccumulator_ > 0.0f) {
        // This is the mean of the per-frame rates, not frames over elapsed time: frames of 0.01 s
        // and 0.03 s give (100 + 33.3) / 2 = 66.7, not 50.
        const float rate = frameAccumulator_ / static_cast<float>(frameCount_);
        if (std::isfinite(rate)) {
            rateText_ = FormatRate(rate, nbDecimal);
            rateColour_ = ColourFor(rate);
        }
    }
    // Cleared even when no rate was taken, so that a sample covers only the frames since the one
    // before.
    frameAccumulator_ = 0.0f;
    frameCount_ = 0;
}

engine::Routine FPSDisplay::FpsSampler() {
    for (;;) {
        Sample();
        // The frequency is read again on each turn, so a changed value counts from the next wait.
        co_await engine::WaitForSeconds{frequency};
    }
}

void FPSDisplay::OnGUI() {
    if (!styled_) {
        labelStyle_.textColor = engine::Color::white();
        labelStyle_.alignment = engine::TextAnchor::MiddleCenter;
        styled_ = true;
    }
    // The tint is the pass's state: put it back so the overlays drawn after this one keep theirs.
    const engine::Color before = engine::GUI::color();
    engine::GUI::setColor(updateColor ? rateColour_ : engine::Color::white());
    const engine::Rect at = engine::GUI::Window(
        0, engine::Rect(startRect.x, startRect.y, startRect.z, startRect.w),
        [this](int id) { DrawFpsWindow(id); }, "");
    // Keeps the rectangle the window call returns, so a dragged window stays where it was put on
    // the next pass.
    startRect = engine::Vector4(at.x, at.y, at.width, at.height);
    engine::GUI::setColor(before);
}

void FPSDisplay::DrawFpsWindow(int) {
    engine::GUI::Label(engine::Rect(0, 0, startRect.z, startRect.w), rateText_ + " FPS", labelStyle_);
    // A handle as large as the screen covers the whole window, so it can be dragged from any
    // point.
    if (allowDrag)
        engine::GUI::DragWindow(engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                                             static_cast<float>(engine::Screen::height())));
}

void FPSDisplay::Reflect(engine::TypeBuilder<FPSDisplay>& t) {
    t.Field("startRect", &FPSDisplay::startRect)
        .Field("updateColor", &FPSDisplay::updateColor)
        .Field("allowDrag", &FPSDisplay::allowDrag)
        .Field("frequency", &FPSDisplay::frequency)
        .Field("nbDecimal", &FPSDisplay::nbDecimal);
}

}  // namespace game
