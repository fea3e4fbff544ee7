/*
 * Each press paints the Image from the flag as it stood before the press and flips the flag
 * afterwards, so between presses the flag tells which colour comes next.
 */
#include "game/level/SwapImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace game {

void SwapImage::Start() { toggled = false; }

void SwapImage::ShiftClicked() {
    if (engine::Image* image = GetComponent<engine::Image>()) {
        image->color = toggled ? onImage : offImage;
    } else if (!warnedNoImage_) {
        engine::Debug::LogError("SwapImage on '" + gameObject()->path() + "': no Image on the object");
        warnedNoImage_ = true;
    }
    // Flips outside the Image test, so the sequence of colours depends only on the number of
    // presses.
    toggled = !toggled;
}

void SwapImage::Reflect(engine::TypeBuilder<SwapImage>& t) {
    t.Field("onImage", &SwapImage::onImage)
        .Field("offImage", &SwapImage::offImage)
        .Field("toggled", &SwapImage::toggled)
        .Op("ShiftClicked", &SwapImage::ShiftClicked);
}

}  // namespace game
