#pragma once
// Writes a captured frame to a PNG file (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes `rgba` (width x height RGBA8 pixels, rows from the top) to `path` as an RGB PNG: the
/// window's alpha is whatever the driver left there, so it is dropped. False with `error` set
/// when the size does not match the pixels or the file cannot be written whole.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine
