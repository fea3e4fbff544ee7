/*
 * Compiles a private copy of stb_image, limited to PNG and JPEG from memory, and uses it to turn
 * encoded bytes into a texture. LoadImage reads the picture's size first, decodes only if that is
 * acceptable, then flips the rows into the texture's order.
 */
#include "engine/render/ImageConversion.h"

#include <climits>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb's own limit, equal to kMaxSide; raising only one of the two leaves the other refusing larger
// pictures.
#define STBI_MAX_DIMENSIONS 4096
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#elif defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#elif defined(__clang__)
#pragma clang diagnostic pop
#endif

namespace engine {

std::shared_ptr<Texture2D> ImageConversion::LoadImage(const std::vector<std::uint8_t>& bytes,
                                                      std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<Texture2D> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (bytes.empty()) return fail("no bytes");
    // stb takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("too many bytes");
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        return fail(std::string("not a PNG or JPEG picture: ") + stbi_failure_reason());
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide)
        return fail("picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is too large");
    // The final 4 asks for RGBA whatever the file holds, which the copy loop's stride relies on;
    // `channels` still reports the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) return fail(std::string("cannot decode the picture: ") + stbi_failure_reason());
    auto texture = std::make_shared<Texture2D>(w, h);
    std::vector<Color32> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // stb gives the top row first; textures keep the bottom row first.
    for (int y = 0; y < h; ++y) {
        // With h = 3, texture row 0 reads source row 2.
        const stbi_uc* src = pixels + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            Color32& c =
                rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            c.r = src[x * 4 + 0];
            c.g = src[x * 4 + 1];
            c.b = src[x * 4 + 2];
            c.a = src[x * 4 + 3];
        }
    }
    // stb allocated this buffer, so stb's function frees it, once the last pixel has been copied.
    stbi_image_free(pixels);
    texture->SetPixels32(rows);
    texture->Apply();
    return texture;
}

}  // namespace engine
