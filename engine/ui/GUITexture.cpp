/*
 * Sets the tint only around its own draw; a NaN size is skipped like zero.
 */
#include "engine/ui/GUITexture.h"

namespace engine {

void GUITexture::OnGUI() {
    if (!(pixelInset.width > 0.0f) || !(pixelInset.height > 0.0f)) return;
    const Color before = GUI::color();
    GUI::setColor(color);
    GUI::DrawTexture(pixelInset, texture);
    GUI::setColor(before);
}

}  // namespace engine
