#pragma once
// A small draggable window with the frame rate, tinted by its value: green at 30 and above, red
// between 10 and 30, yellow at 10 and below. Every frame adds time scale / frame time to an
// accumulator; a routine takes accumulator / frames every `frequency` seconds of game time (the
// first sample at once), so a pause holds the last text.
//
// Mended: a sample with no frames counted, or one made only of paused frames (frame time 0),
// has no rate to show: the window keeps its last text and colour (empty at first) instead of
// showing NaN or infinity.
//
// Scene fields: startRect (x, y, width, height), updateColor, allowDrag, frequency, nbDecimal.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/GUI.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class FPSDisplay : public engine::Behaviour {
public:
    engine::Vector4 startRect = engine::Vector4(10, 10, 75, 50);
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f;
    int nbDecimal = 1;

    const std::string& rateText() const { return rateText_; }
    const engine::Color& rateColour() const { return rateColour_; }

    /// `rate` as fixed-point text with `decimals` clamped to 0..10.
    static std::string FormatRate(float rate, int decimals);
    /// Green at 30 and above, red above 10 and below 30, yellow at 10 and below.
    static engine::Color ColourFor(float rate);

    void Start() override;
    void Update() override;
    void OnGUI() override;
    engine::Routine FpsSampler();

    static void Reflect(engine::TypeBuilder<FPSDisplay>& t);

private:
    void DrawFpsWindow(int id);
    /// One sample: steps 1 to 4.
    void Sample();

    float frameAccumulator_ = 0.0f;
    int frameCount_ = 0;
    engine::Color rateColour_ = engine::Color::white();
    std::string rateText_;
    bool styled_ = false;
    engine::GUIStyle labelStyle_;
};

}  // namespace game
