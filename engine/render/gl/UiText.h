#pragma once
// The markup of rich Text, split into runs of one style. No GL here.
//
// Tags: <b>...</b>, <i>...</i>, <size=N>...</size> (N px, a whole number 1..500) and
// <color=#RRGGBB>...</color> or <color=#RRGGBBAA>...</color> (the colour replaces the text's own,
// alpha included when given). Tags nest. A tag that is malformed, unknown, or closes what is not
// open is text like any other and is shown as typed; tags left open run to the end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct TextRun {
    std::string text;  ///< UTF-8, tags removed
    Color color;
    float size = 14;  ///< px
    bool bold = false;
    bool italic = false;
};

/// Runs of `text` in order, empty runs left out. Without `rich` the whole text is one run in the
/// base style.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& color, float size, bool rich);

}  // namespace engine
