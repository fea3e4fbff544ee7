/*
 * Turns a float into text, naming the non-finite values itself and leaving the rest to
 * std::to_chars.
 */
#include "game/common/FloatText.h"

#include <charconv>
#include <cmath>

namespace game {

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    // to_chars writes no terminating zero, so result.ptr marks the end.
    return std::string(buffer, result.ptr);
}

}  // namespace game
