#pragma once
// The promotion feeds' data rules, apart from the manager that uses them (Ads.h): reading a feed
// document, the parts of an image address, cache file names, slot ids, app identities, the
// installed-apps answer and which links may be opened. Plain functions on text; no I/O.
//
// A feed document is a JSON object whose "slots" array holds entry objects with "slotid", "adurl"
// and "imgurl". Values are read as text: a JSON string as it is, a number as its JSON text, true
// and false as those words; null, arrays, objects and absent keys are absent.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct FeedEntry {
    std::optional<std::string> slotid;
    std::optional<std::string> adurl;
    std::optional<std::string> imgurl;
};

/// The entries of "slots" in document order. A document without "slots" has none. None (with
/// `error` set) when the text is no JSON object or "slots" is no array.
std::optional<std::vector<FeedEntry>> ParseFeedDocument(std::string_view text, std::string* error = nullptr);
/// The main document as the main loader keeps it: the same entries from the last to the first.
std::vector<FeedEntry> ReverseFeed(const std::vector<FeedEntry>& entries);

/// Image address = key, then optionally "?" and a version.
struct ImageAddress {
    std::string key;  ///< up to the first "?"
    int version = 0;
};
ImageAddress SplitImageAddress(std::string_view address);
/// A signed 32-bit decimal with blanks around it allowed ("? 7 " gives 7); 0 for anything else
/// (empty, letters, out of range).
int ParseVersion(std::string_view text);

/// Longest cache file name made (bytes).
inline constexpr std::size_t kMaxCacheNameLength = 128;
/// base + "_" + version + extension, from the last "/"-segment of `key` (extension: from its last
/// "." on). None when the name would not be a safe plain file name: base and extension may hold
/// only A-Z a-z 0-9 . _ -, the extension must be .png, .jpg or .jpeg (any case), the base must
/// not be empty, hold ".." or start with ".", and the whole name at most kMaxCacheNameLength bytes.
/// Such an image is still shown, only not cached.
std::optional<std::string> CacheFileName(std::string_view key, int version);

/// The slot number (the digit at length-2) and variant letter (at length-1) of a slot id, for
/// the main feed (digit 1..9); none when shorter than 2 characters or no such digit.
struct SlotId {
    int slot = 0;
    char variant = 0;
};
std::optional<SlotId> ParseMainSlotId(std::string_view slotid);
/// The back-screen feed's check: a decimal digit 0..9 at length-2.
bool IsBackSlotId(std::string_view slotid);

/// Identity of a store link: the text between its first "=" and the next "=" (or the end); none
/// when the link has no "=".
std::optional<std::string> AppIdentity(std::string_view link);

/// The installed-apps bridge's answer as names: the whole trimmed, its last character (the
/// closing ",") dropped only when it is a ",", split at ",", each part trimmed, empty parts
/// dropped. A blank answer gives none.
std::vector<std::string> ParseInstalledAnswer(std::string_view answer);

/// Longest link a tile opens (bytes).
inline constexpr std::size_t kMaxLinkLength = 2048;
/// May a tile hand `link` to the system's URL handler? Only https:// and market:// links with
/// something after the scheme, no control characters or blanks, at most kMaxLinkLength bytes.
bool IsOpenableLink(std::string_view link);

}  // namespace game
