#pragma once
// A timed progress bar on a loading panel: the filled image loadingBar grows from empty to full
// over loadingTime seconds of game time (it follows no real load) and Percent shows the fill as
// a whole percentage, "37%".
//
// Before the first frame the fill is 0. Every frame, while the fill is at most 1, the frame's
// game time / loadingTime is added (the image keeps the fill within 0..1, so the bar stops at
// full); then Percent = fill x 100 rounded to the nearest whole number (halves away from zero)
// followed by "%". The bar stands still while the time scale is 0.
//
// A loadingTime of 0 or less fills the bar at once (100% in the first frame, paused or not), and
// a frame of no game time adds nothing: neither ever puts a NaN into the bar or the text.
//
// Scene fields: loadingTime (s), loadingBar, Percent (both required).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LoadingScript : public engine::Behaviour {
public:
    float loadingTime = 0.0f;  ///< s of game time for the bar to fill
    engine::Ref<engine::Image> loadingBar;
    engine::Ref<engine::Text> Percent;

    /// The fill after a frame of `dt` game seconds (before the image clamps it).
    static float Advance(float fill, float loadingTime, float dt);
    /// fill x 100 rounded, halves away from zero, followed by "%".
    static std::string FormatPercent(float fill);

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<LoadingScript>& t);
};

}  // namespace game
