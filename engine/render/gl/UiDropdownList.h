#pragma once
// Where the open list of a drop-down goes on screen: the geometry the painter draws and the
// pointer hit-tests, so that both agree. No GL here.
//
// The list hangs below the drop-down, as wide as it, one row per option in option order. When
// the options do not fit below but fit above, it opens upwards. When they fit on neither side,
// it takes the side with more room and scrolls: its first and last rows are the up and down
// arrows, which move the shown options by a page, and the rows between show the options from
// the drop-down's listScroll on (clamped here so that the last page is full).
#include <vector>

#include "engine/platform/Application.h"

namespace engine {

class Dropdown;
struct UiElement;

struct DropdownListLayout {
    struct Row {
        int option = 0;  ///< index into the drop-down's options
        ScreenRect rect;
    };
    ScreenRect box;  ///< the whole list, pixels, origin bottom-left
    std::vector<Row> rows;
    bool scrolls = false;
    ScreenRect up, down;  ///< the arrow rows, when scrolls
    int first = 0;        ///< the first option shown (listScroll clamped)
    int page = 0;         ///< options shown at a time
    float rowHeight = 0;  ///< px
};

/// The list of `dropdown` whose own rectangle is `anchor`, on a screen `screenHeight` pixels high.
DropdownListLayout LayOutDropdownList(const Dropdown& dropdown, const ScreenRect& anchor, float screenHeight);

/// The open list among the shown widgets (UI::expandedDropdown(), when its drop-down is shown
/// and its list counts as open): true with `dropdown`, its rectangle and the list's layout.
bool FindOpenList(const std::vector<UiElement>& shown, float screenHeight, Dropdown*& dropdown,
                  ScreenRect& anchor, DropdownListLayout& list);

/// What a point of the list is: an option index, kListUp, kListDown, or kListNone (outside).
inline constexpr int kListNone = -1;
inline constexpr int kListUp = -2;
inline constexpr int kListDown = -3;
int HitDropdownList(const DropdownListLayout& list, float x, float y);

}  // namespace engine
