/*
 * Builds textures with sizes forced into range and gives bounds-checked access to Texture2D
 * pixels, stored row by row in one flat vector. That vector holds width * height entries, which
 * the index arithmetic in GetPixel and SetPixel relies on.
 */
#include "engine/render/Texture.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
int CheckedSize(int value, const char* kind, const char* axis) {
    if (value >= 1 && value <= Texture::kMaxSize) return value;
    Debug::LogError(std::string(kind) + " " + axis + " " + std::to_string(value) + " is outside 1.." +
                    std::to_string(Texture::kMaxSize) + "; clamped");
    return std::clamp(value, 1, Texture::kMaxSize);
}
}  // namespace

Texture::Texture(int width, int height, const char* kind)
    : width_(CheckedSize(width, kind, "width")), height_(CheckedSize(height, kind, "height")) {}

// The buffer is sized through this->width() and this->height() because the parameters are still
// unclamped: a request for 0 x 4 becomes 1 x 4 and gets 4 pixels.
Texture2D::Texture2D(int width, int height)
    : Texture(width, height, "Texture2D"),
      pixels_(static_cast<std::size_t>(this->width()) * static_cast<std::size_t>(this->height())) {}

std::shared_ptr<Texture2D> Texture2D::CreateEmpty() {
    return std::shared_ptr<Texture2D>(new Texture2D(EmptyTag{}));
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // This must come before the clamps, whose upper bound would be -1 for a 0 x 0 texture.
    if (pixels_.empty()) return Color32{0, 0, 0, 0};
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    // In a texture 4 wide, pixel (1, 2) is at index 2 * 4 + 1 = 9.
    return pixels_[static_cast<std::size_t>(y) * width() + x];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    pixels_[static_cast<std::size_t>(y) * width() + x] = color;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Debug::LogError("Texture2D '" + name + "': SetPixels32 with " + std::to_string(pixels.size()) +
                        " pixels for a " + std::to_string(width()) + "x" + std::to_string(height()) +
                        " texture");
        return;
    }
    // The image version stays as it is; Apply() is what marks the new pixels for upload.
    pixels_ = pixels;
}

RenderTexture::RenderTexture(int width, int height, int depth) : Texture(width, height, "RenderTexture") {
    if (depth == 0 || depth == 16 || depth == 24 || depth == 32) {
        depth_ = depth;
    } else {
        Debug::LogError("RenderTexture depth " + std::to_string(depth) +
                        " bits is not 0, 16, 24 or 32; using 24");
        depth_ = 24;
    }
}

}  // namespace engine
