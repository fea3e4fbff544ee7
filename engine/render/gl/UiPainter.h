#pragma once
// Draws the retained widgets (UiTree.h) over the 3D view through an ImGui draw list, with text
// from ImGui's font atlas.
//
// Image: its rectangle in its colour, cut to its fillAmount (UiFill.h). Sprites and RawImage
// textures are asset names with no loader behind them yet: both draw as plain rectangles in
// their colour. Text: word-wrapped to its rectangle (lines that do not fit run past the bottom)
// and placed by its alignment, with the markup of UiText.h when richText is set. The colour of
// the graphic on a Button's object is tinted: highlighted while hovered, pressed while held,
// disabled when not interactable. An InputField shows its text in textColor at the left of its
// rectangle, with a caret while it has the focus. A Dropdown draws as its own graphic and caption
// (child widgets like any other) plus, while open, its list over every other widget
// (UiDropdownList.h): a box in listColor, the chosen option's row in chosenRowColor, the row under
// the pointer in hoveredRowColor, the option texts in textColor, and arrows when it scrolls.
//
// The immediate-mode GUI (engine/ui/GUI.h) is painted apart, over the widgets, from what its
// last repaint pass drew: boxes as dark translucent rectangles with a light frame and centred
// caption, buttons the same in a lighter grey (darker while held), labels as light text at their
// top-left, textures as rectangles in their colour. Every colour is multiplied by the item's tint.
//
// Fonts: DejaVu Sans (regular and bold, from the system's fonts-dejavu-core) baked at two sizes,
// the nearer one scaled to each text's size; ImGui's built-in font when the files are missing.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/Application.h"
#include "engine/render/gl/UiText.h"
#include "engine/ui/Graphic.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class InputField;
class Texture;
class UiPointer;
struct UiElement;
class World;

class UiPainter {
public:
    Color highlightedTint = Color(0.96f, 0.96f, 0.96f, 1.0f);  ///< multiplies a hovered button's colour
    Color pressedTint = Color(0.78f, 0.78f, 0.78f, 1.0f);      ///< multiplies a held button's colour
    Color disabledTint = Color(0.78f, 0.78f, 0.78f, 0.5f);     ///< multiplies a non-interactable one's
    Color textColor = Color(0.2f, 0.2f, 0.2f, 1.0f);           ///< input field text and caret
    int inputFieldFontSize = 14;                               ///< px
    Color listColor = Color(1.0f, 1.0f, 1.0f, 1.0f);           ///< open drop-down list
    Color chosenRowColor = Color(0.85f, 0.85f, 0.85f, 1.0f);   ///< its row of the chosen option
    Color hoveredRowColor = Color(0.75f, 0.85f, 1.0f, 1.0f);   ///< its row under the pointer
    Color listBorderColor = Color(0.4f, 0.4f, 0.4f, 1.0f);     ///< its outline and arrows

    /// Adds the fonts to ImGui's atlas. Call once after ImGui is set up and before its first frame.
    void LoadFonts();

    /// Draws the widgets shown in `world` into `list`. `pointer` (may be null: no tints) gives
    /// hover and press. `screenHeight` in pixels turns the widgets' bottom-left origin into
    /// ImGui's top-left one.
    void Paint(const World& world, ImDrawList& list, const UiPointer* pointer, float screenHeight) const;
    /// Draws what the running world's last GUI repaint drew into `list`.
    void PaintImmediate(ImDrawList& list) const;
    /// A short note in a dark rounded box at the bottom centre of the screen (a device toast).
    void PaintToast(ImDrawList& list, const std::string& text, float screenWidth, float screenHeight) const;

    /// The GL texture name of a run-time texture (RawImage::textureObject); unset, or a 0 x 0
    /// texture, draws the raw image as a plain rectangle in its colour.
    std::function<unsigned(const std::shared_ptr<Texture>&)> textureName;

    Color guiBoxColor = Color(0.1f, 0.1f, 0.1f, 0.7f);        ///< GUI box fill
    Color guiButtonColor = Color(0.35f, 0.35f, 0.38f, 0.9f);  ///< GUI button fill
    Color guiHeldColor = Color(0.22f, 0.22f, 0.25f, 0.9f);    ///< GUI button fill while held
    Color guiFrameColor = Color(0.85f, 0.85f, 0.85f, 0.9f);   ///< frame of boxes and buttons
    Color guiTextColor = Color(0.95f, 0.95f, 0.95f, 1.0f);    ///< GUI captions and labels
    int guiFontSize = 16;                                     ///< px

private:
    ImFont* FontFor(float size, bool bold) const;
    void DrawText(ImDrawList& list, const std::vector<TextRun>& runs, const ScreenRect& rect,
                  TextAnchor anchor, float screenHeight) const;
    void DrawField(ImDrawList& list, const InputField& field, const ScreenRect& rect,
                   float screenHeight) const;
    void DrawOpenList(const std::vector<UiElement>& shown, ImDrawList& list, float screenHeight) const;

    // [bold][large]; null until LoadFonts, then the built-in font where a file is missing.
    std::array<std::array<ImFont*, 2>, 2> fonts_{};
};

}  // namespace engine
