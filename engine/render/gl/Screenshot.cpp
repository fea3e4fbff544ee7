/*
 * Checks the pixel count, drops alpha, then lets stb encode the PNG into a file stream. Failure at
 * any stage comes back as false with a message.
 */
#include "engine/render/gl/Screenshot.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <fstream>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // Widened before multiplying so that large sizes do not overflow int. The match also keeps the
    // loop below within both buffers.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "screenshot: " + std::to_string(rgba.size()) + " bytes do not make a " +
                std::to_string(width) + " x " + std::to_string(height) + " RGBA image";
        return false;
    }
    // Four bytes in, three out: 2 pixels shrink from 8 bytes to 6.
    std::vector<std::uint8_t> rgb(rgba.size() / 4 * 3);
    for (std::size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    // Through a stream rather than stb's own fopen, which does not check its writes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    auto write = [](void* context, void* data, int size) {
        static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
    };
    const bool encoded =
        out && stbi_write_png_to_func(write, &out, width, height, 3, rgb.data(), width * 3) != 0;
    // Closing flushes what is still buffered, so a full disk may show only here; the stream is
    // therefore tested again afterwards.
    if (out) out.close();
    if (!encoded || !out) {
        error = "cannot write the screenshot to '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine
