/*
 * Builds the bodies the loopback server sends: PNG bytes encoded in memory and feed documents as
 * JSON text. The stb writer is compiled into this file with static linkage, so its functions
 * cannot clash with another copy in the program.
 */
#include "tests/game/promo/PromoTestSupport.h"

#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace promotest {

std::string Png(unsigned char r, unsigned char g, unsigned char b) {
    const unsigned char pixel[3] = {r, g, b};
    std::string out;
    // The encoder hands its bytes to the callback, which appends them to `out`. The last 3 is the
    // row stride: one pixel of three channels.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, 1, 1, 3, pixel, 3);
    return out;
}

std::string FeedText(const std::vector<Entry>& entries) {
    // Started as an array so that an empty feed is written as [] and not as null.
    nlohmann::json slots = nlohmann::json::array();
    for (const Entry& e : entries)
        slots.push_back({{"slotid", e.slotid}, {"adurl", e.adurl}, {"imgurl", e.imgurl}});
    return nlohmann::json{{"slots", slots}}.dump();
}

}  // namespace promotest
