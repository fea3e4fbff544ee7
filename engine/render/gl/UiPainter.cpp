/*
 * Turns shown widgets, immediate-mode GUI items and toast texts into ImGui draw-list commands.
 * Paint walks the collected elements in order, so later ones cover earlier ones, and picks the
 * triangle filler, AddImage or DrawText by the graphic's dynamic type; DrawField adds input text
 * and DrawOpenList comes last. Widget rectangles count y upwards and are flipped against
 * screenHeight as each command is emitted, while PaintImmediate and PaintToast work directly in
 * ImGui's downward y. Text takes its font from FontFor, which reads the table that LoadFonts
 * fills, and is measured and drawn with the same font and size.
 */
#include "engine/render/gl/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/UiDropdownList.h"
#include "engine/render/gl/UiFill.h"
#include "engine/render/gl/UiPointer.h"
#include "engine/render/gl/UiText.h"
#include "engine/render/gl/UiTree.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kSmallBake = 18.0f;  // px
constexpr float kLargeBake = 48.0f;  // px

// Packs to 8 bits per channel; ImGui clamps each channel to 0..1 first, so a tint product above 1
// saturates instead of wrapping.
ImU32 ToImColor(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// ImGui counts y from the top of the screen.
ImVec2 ToIm(const Vector2& p, float screenHeight) { return ImVec2(p.x, screenHeight - p.y); }

// Solid triangles without ImGui's anti-aliased fringe, which would show seams inside a fill.
void Triangles(ImDrawList& list, const std::vector<Vector2>& points, ImU32 col, float screenHeight) {
    if (points.empty()) return;
    // The draw list samples the font atlas for its vertices, so a solid colour needs the UV of a
    // white texel there.
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const int n = static_cast<int>(points.size());
    // PrimVtx writes one vertex and one index, so n of each are reserved, and exactly n calls must
    // follow. A full rectangle is 6 points, hence 6 and 6.
    list.PrimReserve(n, n);
    for (const Vector2& p : points) list.PrimVtx(ToIm(p, screenHeight), uv, col);
}

// A stretch of one run that is all spaces or all non-spaces, set on one line. It points into the
// runs passed to DrawText, so it must not outlive that call.
struct Piece {
    const TextRun* run;
    std::size_t begin, end;  // bytes of run->text
    ImFont* font;
    // Offset from the left end of its line, not a screen position; the line's own start is added
    // when drawing, once the line's final width is known.
    float x, width;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;   // up to the end of the last word (trailing spaces do not count)
    float cursor = 0;  // where the next piece goes
    float height = 0;
};

}  // namespace

void UiPainter::LoadFonts() {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // Added first, which makes it the atlas's first font and so ImGui's default, and it is at hand
    // for table slots whose file is absent.
    ImFont* builtin = atlas.AddFontDefault();
    std::error_code ec;
    for (int bold = 0; bold < 2; ++bold) {
        const char* path = bold ? kBoldFont : kRegularFont;
        // The error_code overload makes a failed lookup read as "not present" instead of throwing.
        // The check comes before the load because ImGui's loader asserts on a file it cannot open.
        const bool present = std::filesystem::is_regular_file(path, ec);
        for (int large = 0; large < 2; ++large) {
            ImFont* font =
                present ? atlas.AddFontFromFileTTF(path, large ? kLargeBake : kSmallBake) : nullptr;
            fonts_[static_cast<std::size_t>(bold)][static_cast<std::size_t>(large)] = font ? font : builtin;
        }
    }
}

ImFont* UiPainter::FontFor(float size, bool bold) const {
    // The switch to the large bake comes above 18 * 1.25 = 22.5 px: a 22 px text scales the 18 px
    // glyphs up slightly, a 24 px text scales the 48 px ones down.
    ImFont* f = fonts_[bold ? 1 : 0][size > kSmallBake * 1.25f ? 1 : 0];
    // Slots are null until LoadFonts has run; ImGui's current font stands in then.
    return f ? f : ImGui::GetFont();
}

void UiPainter::Paint(const World& world, ImDrawList& list, const UiPointer* pointer,
                      float screenHeight) const {
    const std::vector<UiElement> shown = CollectUi(world);
    for (const UiElement& e : shown) {
        Color tint = Color::white();
        if (auto* button = dynamic_cast<Button*>(e.selectable)) {
            // The order sets the priority: a button that is not interactable shows disabledTint
            // even while held, and a held one shows pressedTint even if the pointer has moved off
            // it.
            if (!button->interactable) tint = disabledTint;
            else if (pointer && pointer->IsPressed(button)) tint = pressedTint;
            else if (pointer && pointer->hovered() == button) tint = highlightedTint;
        }
        const ScreenRect& r = e.rect;
        if (auto* image = dynamic_cast<const Image*>(e.graphic)) {
            Triangles(list, FillTriangles(r, image->fillMethod, image->fillAmount()),
                      ToImColor(image->color * tint), screenHeight);
        } else if (auto* raw = dynamic_cast<const RawImage*>(e.graphic)) {
            // textureName is an optional callback, so it is tested before the call. Name 0 means
            // "no texture" in GL and leads to the plain rectangle below.
            const unsigned name = raw->textureObject && raw->textureObject->width() > 0 && textureName
                                      ? textureName(raw->textureObject)
                                      : 0;
            if (name != 0) {
                // Texture rows run from the bottom; ImGui's y from the top.
                list.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(name)),
                              ImVec2(r.x, screenHeight - (r.y + r.height)),
                              ImVec2(r.x + r.width, screenHeight - r.y), ImVec2(0, 1), ImVec2(1, 0),
                              ToImColor(raw->color * tint));
            } else {
                // With an amount of 1 the filler returns the whole rectangle whatever the method,
                // so Horizontal has no effect here.
                Triangles(list, FillTriangles(r, FillMethod::Horizontal, 1.0f), ToImColor(raw->color * tint),
                          screenHeight);
            }
        } else if (auto* text = dynamic_cast<const Text*>(e.graphic)) {
            const auto runs = ParseRichText(text->text, text->color * tint,
                                            static_cast<float>(text->fontSize), text->richText);
            DrawText(list, runs, r, text->alignment, screenHeight);
        }
        // Tested apart from the graphic chain, not as another branch of it: a field's own graphic
        // is drawn first and its text then lands on top.
        if (auto* field = dynamic_cast<const InputField*>(e.selectable))
            DrawField(list, *field, r, screenHeight);
    }
    // Must stay after the loop, or widgets later in the order would cover the open list.
    DrawOpenList(shown, list, screenHeight);
}

void UiPainter::PaintToast(ImDrawList& list, const std::string& text, float screenWidth,
                           float screenHeight) const {
    if (text.empty()) return;
    const float size = 22.0f;
    ImFont* font = FontFor(size, false);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    // The box is the text plus 16 px left and right and 10 px above and below. On an 800 x 600
    // screen a 100 x 22 text gives a box from (334, 488) to (466, 530), with the text starting at
    // (350, 498).
    const ImVec2 min((screenWidth - extent.x) / 2 - 16, screenHeight - 90 - extent.y);
    const ImVec2 max((screenWidth + extent.x) / 2 + 16, screenHeight - 70);
    list.AddRectFilled(min, max, ToImColor(Color(0.1f, 0.1f, 0.1f, 0.85f)), 12.0f);
    list.AddText(font, size, ImVec2(min.x + 16, min.y + 10), ToImColor(Color(1, 1, 1, 1)), text.data(),
                 text.data() + text.size());
}

void UiPainter::DrawOpenList(const std::vector<UiElement>& shown, ImDrawList& draw,
                             float screenHeight) const {
    Dropdown* dropdown = nullptr;
    ScreenRect anchor;
    DropdownListLayout layout;
    // UiPointer finds the list with the same function but passes Screen::height(). screenHeight
    // has to equal it here, or the rows drawn would not be the rows hit.
    if (!FindOpenList(shown, screenHeight, dropdown, anchor, layout)) return;
    auto filled = [&](const ScreenRect& r, const Color& c) {
        draw.AddRectFilled(ImVec2(r.x, screenHeight - (r.y + r.height)),
                           ImVec2(r.x + r.width, screenHeight - r.y), ToImColor(c));
    };
    // The box goes first, row fills and texts over it, and the outline at the very end so that no
    // row fill covers it.
    filled(layout.box, listColor);
    const Vector3 mouse = Input::mousePosition();
    // Holds an option index, or kListUp or kListDown over an arrow row, so the one value serves
    // both the rows and the arrows below.
    const int hovered = HitDropdownList(layout, mouse.x, mouse.y);
    // The list follows the caption's font size; a drop-down without a caption text uses the input
    // field's size.
    const float size = dropdown->captionText.get() ? static_cast<float>(dropdown->captionText.get()->fontSize)
                                                   : static_cast<float>(inputFieldFontSize);
    ImFont* font = FontFor(size, false);
    for (const auto& row : layout.rows) {
        // Hover wins over the chosen colour when both fall on the same row.
        if (row.option == hovered) filled(row.rect, hoveredRowColor);
        else if (row.option == dropdown->value()) filled(row.rect, chosenRowColor);
        const std::string& text = dropdown->options[static_cast<std::size_t>(row.option)];
        // Top edge of the text, in upward y, that centres it in the row: for y = 100, height 24
        // and size 14 it is 119, leaving 5 px above and below.
        const float top = row.rect.y + (row.rect.height + size) / 2;
        draw.AddText(font, size, ImVec2(row.rect.x + 6.0f, screenHeight - top), ToImColor(textColor),
                     text.data(), text.data() + text.size());
    }
    if (layout.scrolls) {
        // A triangle pointing up or down in the middle of each arrow row.
        for (const bool up : {true, false}) {
            const ScreenRect& r = up ? layout.up : layout.down;
            if ((up ? kListUp : kListDown) == hovered) filled(r, hoveredRowColor);
            const float cx = r.x + r.width / 2, cy = screenHeight - (r.y + r.height / 2);
            // Serves as both half the arrow's width and its full height: a 20 px row gives 5, and
            // rows taller than 32 px stay at 8.
            const float h = std::min(r.height * 0.25f, 8.0f);
            // ImGui's y grows downwards, so -1 puts the tip above the centre and the base below
            // it.
            const float dir = up ? -1.0f : 1.0f;
            draw.AddTriangleFilled(ImVec2(cx - h, cy - dir * h / 2), ImVec2(cx + h, cy - dir * h / 2),
                                   ImVec2(cx, cy + dir * h / 2), ToImColor(listBorderColor));
        }
    }
    draw.AddRect(ImVec2(layout.box.x, screenHeight - (layout.box.y + layout.box.height)),
                 ImVec2(layout.box.x + layout.box.width, screenHeight - layout.box.y),
                 ToImColor(listBorderColor));
}

void UiPainter::PaintImmediate(ImDrawList& list) const {
    const float size = static_cast<float>(guiFontSize);
    ImFont* font = FontFor(size, false);
    for (const GuiItem& item : GUI::drawn()) {
        // These rectangles already count y from the top, so nothing is flipped and no screen
        // height is needed.
        const Rect& r = item.rect;
        const ImVec2 a(r.x, r.y), b(r.xMax(), r.yMax());
        const std::string& text = item.text;
        const ImU32 textCol = ToImColor(guiTextColor * item.color);
        auto caption = [&](bool centred) {
            if (text.empty()) return;
            const ImVec2 extent =
                font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
            const ImVec2 at = centred
                                  ? ImVec2(r.x + (r.width - extent.x) / 2, r.y + (r.height - extent.y) / 2)
                                  : ImVec2(r.x, r.y);
            // The clip is intersected with the current one, so a long caption is cut at its item's
            // edge. The early return for empty text lies before the push, which keeps push and pop
            // paired.
            list.PushClipRect(a, b, true);
            list.AddText(font, size, at, textCol, text.data(), text.data() + text.size());
            list.PopClipRect();
        };
        if (item.style) {  // a styled box or label: its background, then its text as the style sets it
            const GUIStyle& st = *item.style;
            // An empty background means text only. Otherwise the item's colour alone fills the
            // rectangle.
            if (!st.background.empty()) list.AddRectFilled(a, b, ToImColor(item.color));
            if (text.empty()) continue;
            // A style size of 0 or less means "not set" and takes guiFontSize.
            const float px = st.fontSize > 0 ? static_cast<float>(st.fontSize) : size;
            const bool bold = st.fontStyle == FontStyle::Bold || st.fontStyle == FontStyle::BoldAndItalic;
            ImFont* styled = FontFor(px, bold);
            const ImVec2 extent =
                styled->CalcTextSizeA(px, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
            const int anchor = static_cast<int>(st.alignment);
            // The anchor counts row by row, three to a row: 5 gives column 2, row 1, so right and
            // middle. Half the free space times the column gives the offset: 200 px wide with 80
            // px of text yields 0, 60 or 120.
            const int column = anchor % 3, row = anchor / 3;  // 0 left/upper .. 2 right/lower
            const ImVec2 at(r.x + (r.width - extent.x) * 0.5f * static_cast<float>(column),
                            r.y + (r.height - extent.y) * 0.5f * static_cast<float>(row));
            list.PushClipRect(a, b, true);
            list.AddText(styled, px, at, ToImColor(st.textColor * item.color), text.data(),
                         text.data() + text.size());
            list.PopClipRect();
            continue;
        }
        switch (item.kind) {
            case GuiItem::Kind::Texture: list.AddRectFilled(a, b, ToImColor(item.color)); break;
            case GuiItem::Kind::Label: caption(false); break;
            case GuiItem::Kind::Box:
            case GuiItem::Kind::Toggle:
            case GuiItem::Kind::Button: {
                // Box is tested first, so held changes the fill of toggles and buttons but not of
                // boxes.
                const Color fill = item.kind == GuiItem::Kind::Box ? guiBoxColor
                                   : item.held                     ? guiHeldColor
                                                                   : guiButtonColor;
                list.AddRectFilled(a, b, ToImColor(fill * item.color), 3.0f);
                list.AddRect(a, b, ToImColor(guiFrameColor * item.color), 3.0f);
                caption(true);
                break;
            }
        }
    }
}

void UiPainter::DrawText(ImDrawList& list, const std::vector<TextRun>& runs, const ScreenRect& r,
                         TextAnchor anchor, float screenHeight) const {
    // Greedy word wrap over the runs: a word that does not fit on a line that already holds one
    // starts the next line; a line feed always does.
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        ImFont* font = FontFor(run.size, run.bold);
        const std::string& s = run.text;
        std::size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            const bool space = s[i] == ' ';
            std::size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
            const float w = font->CalcTextSizeA(run.size, FLT_MAX, 0.0f, s.data() + i, s.data() + j).x;
            // Taken afresh for each piece, because adding a line can move the vector's storage.
            Line* line = &lines.back();
            // In a 100 px rectangle, a 60 px word and a 5 px space put the cursor at 65; a 50 px
            // word would end at 115, so it wraps. Requiring width > 0 lets an overlong word stay
            // on an empty line instead of leaving a blank one above it.
            if (!space && line->width > 0 && line->cursor + w > r.width) line = &lines.emplace_back();
            // Spaces that open the first line are kept as an indent; on later lines they are
            // dropped.
            if (!(space && line->pieces.empty() && lines.size() > 1)) {  // wrapped lines start at a word
                line->pieces.push_back(Piece{&run, i, j, font, line->cursor, w});
                line->cursor += w;
                // Spaces move the cursor but not the width, so centred and right-aligned lines are
                // placed by their visible words.
                if (!space) line->width = line->cursor;
            }
            line->height = std::max(line->height, run.size);
            i = j;
        }
    }
    float total = 0;
    for (Line& l : lines) {
        // A line made by a line feed with nothing on it still needs a height, or blank lines would
        // collapse; it borrows the last run's size.
        if (l.height == 0) l.height = runs.empty() ? 0 : runs.back().size;
        total += l.height;
    }
    const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
    const float top = r.y + r.height;
    // With r.y = 100, height 60 and 40 px of lines, the first line's top is at 160, 150 or 140.
    // When the lines are taller than the rectangle, middle overflows at both ends and lower past
    // the top.
    float y = row == 0   ? top
              : row == 1 ? top - (r.height - total) / 2
                         : r.y + total;  // top of the first line
    for (const Line& l : lines) {
        const float x0 = column == 0   ? r.x
                         : column == 1 ? r.x + (r.width - l.width) / 2
                                       : r.x + r.width - l.width;
        for (const Piece& p : l.pieces) {
            // Pieces of one line share a baseline: smaller text sits at the bottom of the line.
            const float pieceTop = y - (l.height - p.run->size);
            list.AddText(p.font, p.run->size, ImVec2(x0 + p.x, screenHeight - pieceTop),
                         ToImColor(p.run->color), p.run->text.data() + p.begin, p.run->text.data() + p.end);
        }
        y -= l.height;
    }
}

void UiPainter::DrawField(ImDrawList& list, const InputField& field, const ScreenRect& r,
                          float screenHeight) const {
    const float size = static_cast<float>(inputFieldFontSize);
    ImFont* font = FontFor(size, false);
    const float pad = 4.0f;
    // Centres one line of text vertically: y = 50, height 30 and size 14 give 72, which is 8 px
    // below the rectangle's top edge.
    const float top = r.y + (r.height + size) / 2;
    const ImVec2 at(r.x + pad, screenHeight - top);
    const ImU32 col = ToImColor(textColor);
    list.AddText(font, size, at, col, field.text.data(), field.text.data() + field.text.size());
    // The caret blinks twice a second of real time.
    if (field.isFocused() && std::fmod(Time::realtimeSinceStartup(), 1.0) < 0.5) {
        // A byte offset into the text. The caret's x is the measured width of the bytes before it,
        // so offset 0 puts it at the text's left edge.
        const auto caret = static_cast<std::size_t>(field.caretPosition());
        const float x =
            at.x + font->CalcTextSizeA(size, FLT_MAX, 0.0f, field.text.data(), field.text.data() + caret).x;
        list.AddLine(ImVec2(x, at.y), ImVec2(x, at.y + size), col, 1.0f);
    }
}

}  // namespace engine
