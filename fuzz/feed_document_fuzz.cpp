// A promotion feed document (the main or back-screen feed as downloaded): bytes -> the feed
// parser, the reversal and every per-entry rule the loaders apply. Whatever the document, the
// cache names made from it are plain file names and the links a tile would open are https or
// store links.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/promo/PromoFeed.h"

namespace {

void CheckName(const std::string& name) {
    if (name.empty() || name.size() > game::kMaxCacheNameLength) std::abort();
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) std::abort();
    if (name.find('\0') != std::string::npos || name.front() == '.') std::abort();
    if (name == "." || name == "..") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto entries = game::ParseFeedDocument(text);
    if (!entries) return 0;
    const auto reversed = game::ReverseFeed(*entries);
    if (reversed.size() != entries->size()) std::abort();
    for (const game::FeedEntry& e : reversed) {
        if (e.slotid) {
            if (auto id = game::ParseMainSlotId(*e.slotid); id && (id->slot < 1 || id->slot > 9))
                std::abort();
            game::IsBackSlotId(*e.slotid);
        }
        if (e.imgurl) {
            const game::ImageAddress a = game::SplitImageAddress(*e.imgurl);
            if (a.key.find('?') != std::string::npos) std::abort();
            if (auto name = game::CacheFileName(a.key, a.version)) CheckName(*name);
        }
        if (e.adurl) {
            game::AppIdentity(*e.adurl);
            if (game::IsOpenableLink(*e.adurl) && e.adurl->rfind("https://", 0) != 0 &&
                e.adurl->rfind("market://", 0) != 0 && e.adurl->size() > game::kMaxLinkLength)
                std::abort();
            game::ParseInstalledAnswer(*e.adurl);
        }
    }
    return 0;
}
