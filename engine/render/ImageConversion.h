#pragma once
// Pictures from encoded bytes (PNG or JPEG, through stb_image): the texture of a downloaded or
// cached image. Bytes that do not decode are an answer (none plus the reason), never a crash.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class ImageConversion {
public:
    ImageConversion() = delete;

    /// Largest side accepted, in pixels; bigger pictures are refused before their pixels are
    /// decoded.
    static constexpr int kMaxSide = 4096;

    /// A new RGBA texture of the picture in `bytes` (row 0 at the bottom, as Texture2D keeps
    /// them), already Apply()'d; null with `error` set when the bytes are no PNG or JPEG picture
    /// or it is larger than kMaxSide.
    static std::shared_ptr<Texture2D> LoadImage(const std::vector<std::uint8_t>& bytes,
                                                std::string* error = nullptr);
};

}  // namespace engine
