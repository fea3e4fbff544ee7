/*
 * Turns a drop-down's rectangle and option count into row rectangles, and maps a point back to a
 * row. FindOpenList picks the expanded drop-down among the shown widgets and lays out its list;
 * HitDropdownList then works on that layout alone. y grows upwards throughout, so "below" means
 * smaller y.
 */
#include "engine/render/gl/UiDropdownList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/UiTree.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UI.h"

namespace engine {

DropdownListLayout LayOutDropdownList(const Dropdown& dropdown, const ScreenRect& anchor,
                                      float screenHeight) {
    DropdownListLayout out;
    const int n = static_cast<int>(dropdown.options.size());
    // An itemHeight of 0 or less takes the drop-down's own height. The floor of 8 keeps the
    // divisor for `fit` above zero.
    const float rowH = std::max(8.0f, dropdown.itemHeight > 0 ? dropdown.itemHeight : anchor.height);
    out.rowHeight = rowH;
    const float below = std::max(0.0f, anchor.y);
    const float above = std::max(0.0f, screenHeight - (anchor.y + anchor.height));
    const float need = static_cast<float>(n) * rowH;
    // With the anchor at y 100, 30 high, on a 600 screen, there is 100 below and 470 above. Five
    // rows of 30 need 150, so the list opens upwards.
    const bool down = need <= below || (need > above && below >= above);
    const int fit = static_cast<int>(std::floor((down ? below : above) / rowH));

    int rows = n;
    if (need > (down ? below : above)) {
        // Too many: arrows at both ends when there is room for them and an option between.
        out.scrolls = fit >= 3;
        // At least one row, even where not one fits whole.
        rows = std::max(1, fit);
    }
    // Twenty rows of 30 in 470 give fit 15: two arrows and 13 options. With a fit of 2 there are
    // no arrows and both rows hold options.
    out.page = out.scrolls ? rows - 2 : std::min(n, rows);
    // With 20 options and 13 to a page, the first is at most 7, so the last page shows 7 to 19.
    out.first = std::clamp(dropdown.listScroll(), 0, std::max(0, n - out.page));

    const float height = static_cast<float>(rows) * rowH;
    out.box = ScreenRect{anchor.x, down ? anchor.y - height : anchor.y + anchor.height, anchor.width, height};
    auto rowRect = [&](int k) {  // k = 0 is the top row
        return ScreenRect{anchor.x, out.box.y + height - static_cast<float>(k + 1) * rowH, anchor.width,
                          rowH};
    };
    int k = 0;
    if (out.scrolls) out.up = rowRect(k++);
    for (int i = 0; i < out.page; ++i) out.rows.push_back({out.first + i, rowRect(k++)});
    if (out.scrolls) out.down = rowRect(k);
    return out;
}

bool FindOpenList(const std::vector<UiElement>& shown, float screenHeight, Dropdown*& dropdown,
                  ScreenRect& anchor, DropdownListLayout& list) {
    Dropdown* open = UI::expandedDropdown();
    // The registered drop-down may be null or no longer expanded; neither counts as open.
    if (!open || !open->IsExpanded()) return false;
    for (const UiElement& e : shown)
        if (e.selectable == open) {
            dropdown = open;
            anchor = e.rect;
            list = LayOutDropdownList(*open, e.rect, screenHeight);
            return true;
        }
    return false;
}

int HitDropdownList(const DropdownListLayout& list, float x, float y) {
    if (!RectContains(list.box, x, y)) return kListNone;
    if (list.scrolls && RectContains(list.up, x, y)) return kListUp;
    if (list.scrolls && RectContains(list.down, x, y)) return kListDown;
    for (const auto& row : list.rows)
        if (RectContains(row.rect, x, y)) return row.option;
    return kListNone;
}

}  // namespace engine
