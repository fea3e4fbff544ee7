/*
 * Counts UTF-16 units in one forward scan: the lead byte picks a sequence length, continuation
 * bytes are checked and folded into a code point, and malformed input costs one unit per byte
 * stepped over.
 */
#include "engine/ui/Graphic.h"

namespace engine {

int Utf16Length(std::string_view text) {
    int units = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++units;
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            // C0 and C1 are left to the last branch: they could only start overlong forms, so
            // two-byte results need no range check below.
            extra = 1;
            cp = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07u;
        } else {
            ++units;  // stray continuation byte or a lead byte that never starts a valid sequence
            ++i;
            continue;
        }
        bool ok = i + static_cast<std::size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0u) != 0x80u) ok = false;
            else cp = (cp << 6) | (c & 0x3Fu);
        }
        // Overlong forms and surrogates are malformed too.
        if (ok && ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
                   (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))))
            ok = false;
        if (!ok) {
            // Only the lead byte is skipped and the rest is scanned afresh: a cut-off E2 82 at the
            // end counts 2.
            ++units;
            ++i;
            continue;
        }
        // F0 9F 98 80 gives 0x1F600: 2 units, 4 bytes.
        units += cp >= 0x10000 ? 2 : 1;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return units;
}

}  // namespace engine
