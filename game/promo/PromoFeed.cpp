/*
 * Turns feed text into entries, and breaks the strings inside them into the values a tile needs.
 * Bad input comes back as an empty optional, 0 or false. An image address goes through
 * SplitImageAddress first; the key and version it yields are what CacheFileName takes.
 * ParseFeedDocument copies values without checking them, so slot ids and links still need their
 * own checks here. No function keeps state between calls.
 */
#include "game/promo/PromoFeed.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

std::optional<std::string> AsText(const json& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // The text is written from the parsed value, not copied from the document: 7 gives "7", but
    // 1.50 gives "1.5".
    if (it->is_number() || it->is_boolean()) return it->dump();
    return std::nullopt;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// True for empty text, so CacheFileName has to test for an empty base itself.
bool SafeNameChars(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        // Passing a negative char to isalnum is undefined, hence the cast; the 0x80 test keeps a
        // locale from admitting further letters.
        const unsigned char u = static_cast<unsigned char>(c);
        return (u < 0x80 && std::isalnum(u)) || c == '.' || c == '_' || c == '-';
    });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<std::vector<FeedEntry>> ParseFeedDocument(std::string_view text, std::string* error) {
    // The final false turns exceptions off: a syntax error yields a discarded value, which the
    // next line tests.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "the document is no JSON object";
        return std::nullopt;
    }
    std::vector<FeedEntry> entries;
    auto slots = doc.find("slots");
    if (slots == doc.end()) return entries;
    if (!slots->is_array()) {
        if (error) *error = "\"slots\" is no array";
        return std::nullopt;
    }
    entries.reserve(slots->size());
    for (const json& e : *slots) {
        FeedEntry entry;
        if (e.is_object()) {
            entry.slotid = AsText(e, "slotid");
            entry.adurl = AsText(e, "adurl");
            entry.imgurl = AsText(e, "imgurl");
        }
        // An element that is no object still adds an entry, with all three fields absent, so
        // positions match the array.
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<FeedEntry> ReverseFeed(const std::vector<FeedEntry>& entries) {
    return std::vector<FeedEntry>(entries.rbegin(), entries.rend());
}

int ParseVersion(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    std::int64_t value = 0;
    for (char c : text) {
        // A second sign ends up here too: "+-5" gives 0.
        if (c < '0' || c > '9') return 0;
        // Leading zeros are allowed; a value past 32 bits stays capped there, out of range.
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 32);
    }
    if (negative) value = -value;
    // The range is uneven: -2147483648 passes, 2147483648 gives 0. The cap of 2^32 lies outside it
    // with either sign.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<int>(value);
}

ImageAddress SplitImageAddress(std::string_view address) {
    ImageAddress out;
    const std::size_t q = address.find('?');
    if (q == std::string_view::npos) {
        out.key = std::string(address);
        return out;
    }
    out.key = std::string(address.substr(0, q));
    std::string_view rest = address.substr(q + 1);
    // Text from a second "?" on is dropped: "a.png?3?x" gives key "a.png" and version 3.
    const std::size_t q2 = rest.find('?');
    out.version = ParseVersion(q2 == std::string_view::npos ? rest : rest.substr(0, q2));
    return out;
}

// Example: "img/cat.v2.PNG" with version 3 has base "cat.v2" and extension ".PNG", giving
// "cat.v2_3.PNG". The extension keeps its case; the lowered copy serves only the comparison.
std::optional<std::string> CacheFileName(std::string_view key, int version) {
    const std::size_t slash = key.rfind('/');
    std::string_view segment = slash == std::string_view::npos ? key : key.substr(slash + 1);
    if (segment.find('\\') != std::string_view::npos) return std::nullopt;
    const std::size_t dot = segment.rfind('.');
    std::string_view base = dot == std::string_view::npos ? segment : segment.substr(0, dot);
    // Without a dot the extension is empty and fails the list of allowed ones below.
    std::string_view ext = dot == std::string_view::npos ? std::string_view{} : segment.substr(dot);
    if (base.empty() || base.front() == '.' || base.find("..") != std::string_view::npos ||
        !SafeNameChars(base) || !SafeNameChars(ext))
        return std::nullopt;
    const std::string lowerExt = Lower(ext);
    if (lowerExt != ".png" && lowerExt != ".jpg" && lowerExt != ".jpeg") return std::nullopt;
    std::string name = std::string(base) + "_" + std::to_string(version) + std::string(ext);
    if (name.size() > kMaxCacheNameLength) return std::nullopt;
    return name;
}

std::optional<SlotId> ParseMainSlotId(std::string_view slotid) {
    // size() is unsigned, so size() - 2 would wrap round on shorter text.
    if (slotid.size() < 2) return std::nullopt;
    const char digit = slotid[slotid.size() - 2];
    if (digit < '1' || digit > '9') return std::nullopt;
    // "ad3b" gives slot 3 and variant 'b'; the variant may be any character.
    return SlotId{digit - '0', slotid.back()};
}

bool IsBackSlotId(std::string_view slotid) {
    return slotid.size() >= 2 && slotid[slotid.size() - 2] >= '0' && slotid[slotid.size() - 2] <= '9';
}

std::optional<std::string> AppIdentity(std::string_view link) {
    const std::size_t eq = link.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view rest = link.substr(eq + 1);
    // With no second "=", find returns npos and substr takes the whole rest: "id=a" and "id=a=b"
    // both give "a".
    return std::string(rest.substr(0, rest.find('=')));
}

// Example: " a, ,b, " is trimmed to "a, ,b,", loses its last comma, and gives "a" and "b".
std::vector<std::string> ParseInstalledAnswer(std::string_view answer) {
    std::vector<std::string> names;
    std::string_view text = Trim(answer);
    if (!text.empty() && text.back() == ',') text.remove_suffix(1);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        std::string_view part = Trim(text.substr(0, comma));
        if (!part.empty()) names.emplace_back(part);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return names;
}

bool IsOpenableLink(std::string_view link) {
    if (link.empty() || link.size() > kMaxLinkLength) return false;
    // Read as unsigned, bytes from 0x80 up pass; as signed chars they could be negative and count
    // as control characters.
    for (unsigned char c : link)
        if (c <= 0x20 || c == 0x7f) return false;
    const std::string lower = Lower(link.substr(0, std::min<std::size_t>(link.size(), 9)));
    std::size_t prefix = 0;
    if (lower.starts_with("https://")) prefix = 8;
    else if (lower.starts_with("market://")) prefix = 9;
    return prefix != 0 && link.size() > prefix;
}

}  // namespace game
