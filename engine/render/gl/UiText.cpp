/*
 * Splits marked-up text into runs of one style in a single scan with a stack of styles.
 * ParseRichText holds the stack and the characters not yet emitted; at a '<' with a later '>' it
 * lets ApplyTag edit a copy of the stack. If the tag is accepted, the pending text is emitted
 * first and the copy then replaces the stack; otherwise the '<' stays as text.
 */
#include "engine/render/gl/UiText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

enum class Tag { Bold, Italic, Size, Color };

struct Style {
    Color color;
    float size;
    bool bold;
    bool italic;
    Tag opened;  // which tag made this style (unused for the base)
};

// Reads base 16 and divides by 255: "ff" gives 1 and "80" gives 128/255, about 0.5. The test of
// ptr refuses a partial read such as "1g".
std::optional<float> Channel(std::string_view hex) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    if (ec != std::errc() || ptr != hex.data() + hex.size()) return std::nullopt;
    return static_cast<float>(v) / 255.0f;
}

std::optional<Color> HexColor(std::string_view v) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    Color c;
    const auto r = Channel(v.substr(1, 2)), g = Channel(v.substr(3, 2)), b = Channel(v.substr(5, 2));
    if (!r || !g || !b) return std::nullopt;
    c.r = *r;
    c.g = *g;
    c.b = *b;
    c.a = 1.0f;
    if (v.size() == 9) {
        const auto a = Channel(v.substr(7, 2));
        if (!a) return std::nullopt;
        c.a = *a;
    }
    return c;
}

// Applies the tag `body` (between '<' and '>') to the style stack; false when it is no tag.
bool ApplyTag(std::string_view body, std::vector<Style>& stack) {
    if (!body.empty() && body[0] == '/') {
        const std::string_view name = body.substr(1);
        Tag t;
        if (name == "b") t = Tag::Bold;
        else if (name == "i") t = Tag::Italic;
        else if (name == "size") t = Tag::Size;
        else if (name == "color") t = Tag::Color;
        else return false;
        // The base style is never popped: it is marked Bold, so without the size test a stray </b>
        // would match it. In "<b><i></b>" the top is Italic, so the closing tag is refused.
        if (stack.size() < 2 || stack.back().opened != t) return false;
        stack.pop_back();
        return true;
    }
    // Starting from a copy of the top lets a nested tag change one property and inherit the rest.
    Style s = stack.back();
    if (body == "b") {
        s.bold = true;
        s.opened = Tag::Bold;
    } else if (body == "i") {
        s.italic = true;
        s.opened = Tag::Italic;
    } else if (body.starts_with("size=")) {
        const std::string_view v = body.substr(5);
        int px = 0;
        auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), px);
        if (ec != std::errc() || ptr != v.data() + v.size() || px < 1 || px > 500) return false;
        s.size = static_cast<float>(px);
        s.opened = Tag::Size;
    } else if (body.starts_with("color=")) {
        const auto c = HexColor(body.substr(6));
        if (!c) return false;
        s.color = *c;
        s.opened = Tag::Color;
    } else {
        return false;
    }
    stack.push_back(s);
    return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const Color& color, float size, bool rich) {
    std::vector<TextRun> runs;
    std::vector<Style> stack{Style{color, size, false, false, Tag::Bold}};
    std::string pending;
    // Emits under the current top style, so it has to run before the stack is replaced.
    auto flush = [&] {
        if (pending.empty()) return;
        const Style& s = stack.back();
        runs.push_back(TextRun{std::move(pending), s.color, s.size, s.bold, s.italic});
        pending.clear();
    };
    if (!rich) {
        pending = std::string(text);
        flush();
        return runs;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::vector<Style> trial = stack;
                if (ApplyTag(text.substr(i + 1, close - i - 1), trial)) {
                    flush();
                    stack = std::move(trial);
                    i = close + 1;
                    continue;
                }
            }
        }
        // One character is consumed, so a tag inside a refused span is still found: in "<x<b>" the
        // first try sees "x<b", the second "b".
        pending += text[i++];
    }
    flush();
    return runs;
}

}  // namespace engine
