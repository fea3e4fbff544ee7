// The promotion image cache's file name, made from a remote image address: bytes -> the address
// split into key and version, and the cache name. A name, when one is made, is a plain file name
// directly in the cache folder: allowed characters only, a picture extension, no path
// separator, no "..", within the length cap.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/promo/PromoFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);
    const game::ImageAddress a = game::SplitImageAddress(address);
    const auto name = game::CacheFileName(a.key, a.version);
    if (!name) return 0;
    if (name->empty() || name->size() > game::kMaxCacheNameLength || name->front() == '.') std::abort();
    for (char c : *name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!(u < 0x80 && std::isalnum(u)) && c != '.' && c != '_' && c != '-') std::abort();
    }
    if (name->find("..") != std::string::npos) std::abort();
    const std::string lower = [&] {
        std::string s = *name;
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }();
    if (!lower.ends_with(".png") && !lower.ends_with(".jpg") && !lower.ends_with(".jpeg")) std::abort();
    if (name->find("_" + std::to_string(a.version)) == std::string::npos) std::abort();
    return 0;
}
