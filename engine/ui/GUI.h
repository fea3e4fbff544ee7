#pragma once
// The immediate-mode GUI: components draw boxes, labels, textures and buttons from OnGUI, at
// rectangles in screen pixels, and a button's call answers at once whether it was clicked.
// Nothing is kept between frames but what the last repaint drew (the window layer paints it over
// the retained widgets) and the button being held down.
//
//   void OnGUI() override {
//       if (GUI::Button(Rect(10, 10, 160, 40), "Camera01")) UseFirstCamera();
//   }
//
// Passes. The GuiSystem runs the behaviours' OnGUI several times per frame, after the cameras
// render: once for each pointer event of the frame (a press or a release, in the order they
// came) and each click queued by label, then once to repaint. Every pass draws everything again
// and reads back what its event did, so OnGUI must draw the same controls in the same order in
// every pass of a frame. Only the repaint pass's drawing is kept (drawn()).
//
// Buttons. A press inside a button makes it the held control (the first button drawn under the
// point takes the press); its release inside the same button, in this frame or a later one, is
// the click: that pass's Button call returns true. A button is known from frame to frame by its
// place in the drawing order and its text. A click queued with QueueClick(label) is taken by the
// first button drawn with exactly that text in the next GUI phase; with none drawn it is an
// error log and is dropped. Pointer presses also reach retained buttons under the same point
// (UiPointer): the two layers do not hide each other.
//
// Coordinates: pixels of the screen (Screen::width() x Screen::height()), origin TOP-left, y down
// (unlike the retained widgets and Input::mousePosition(), whose origin is bottom-left).
// Main thread only. Outside a pass of the GuiSystem (no GuiSystem in the world, or a call from
// another callback) the calls draw nothing and return false.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A rectangle in GUI pixels: top-left corner (x, y), y down.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    /// Edges included; a rectangle with a negative size holds nothing.
    bool Contains(const Vector2& point) const {
        return width >= 0 && height >= 0 && point.x >= x && point.x <= x + width && point.y >= y &&
               point.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Weight and slant of GUI text (scene files give the integer).
enum class FontStyle : int { Normal = 0, Bold, Italic, BoldAndItalic };

/// The look of a styled Box or Label: a background picture under the content and how the text
/// is set. A styled control draws only what its style gives (no frame, no default fill).
struct GUIStyle {
    std::string background;  ///< texture name stretched over the rectangle; empty: none
    Color textColor = Color::black();
    int fontSize = 0;  ///< px; 0 or less: the GUI's default size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  ///< font name; empty: the default font
    friend bool operator==(const GUIStyle&, const GUIStyle&) = default;
};

/// One thing drawn in a pass, in drawing order.
struct GuiItem {
    enum class Kind { Box, Label, Button, Texture, Toggle };
    Kind kind = Kind::Box;
    Rect rect;
    std::string text;               ///< caption (Box, Label, Button) or texture name (Texture)
    Color color;                    ///< GUI::color() when it was drawn
    bool held = false;              ///< Button: held down by the pointer; Toggle: on
    std::optional<GUIStyle> style;  ///< Box, Label: drawn with this style instead of the plain look
};

/// What the pass at hand answers to.
enum class GuiEventType {
    Repaint,    ///< draw; nothing is clicked
    MouseDown,  ///< a press at mousePosition()
    MouseUp,    ///< a release at mousePosition()
    Click,      ///< a click queued by label
    Used,       ///< the pass's event was taken by an earlier control
};

class GUI {
public:
    GUI() = delete;

    /// A framed, filled rectangle with `text` centred in it.
    static void Box(const Rect& rect, const std::string& text = "");
    /// `text` in the top-left of `rect`, no background.
    static void Label(const Rect& rect, const std::string& text);
    /// The same two drawn with `style` (GUIStyle).
    static void Box(const Rect& rect, const std::string& text, const GUIStyle& style);
    static void Label(const Rect& rect, const std::string& text, const GUIStyle& style);
    /// The texture named `texture` stretched over `rect` (with no loader behind texture names
    /// yet: a rectangle in color()). An empty name draws the plain rectangle as well.
    static void DrawTexture(const Rect& rect, const std::string& texture);
    /// A button with `text` centred in it; true in the pass that clicks it.
    static bool Button(const Rect& rect, const std::string& text);

    /// A framed box at `rect` titled `title` whose contents `draw(id)` places in coordinates
    /// relative to the window's top-left corner. Returns the window's rectangle after this
    /// pass: moved when DragWindow inside it is being dragged, else `rect`.
    static Rect Window(int id, const Rect& rect, const std::function<void(int)>& draw,
                       const std::string& title);
    /// Inside a window's contents: a press within `area` (window coordinates) and within the
    /// window grabs the window,
    /// which then follows the pointer until the release.
    static void DragWindow(const Rect& area);
    /// A track with a thumb: a press on it sets the value under the pointer (left end at x,
    /// right end at x + width) and the thumb follows the pointer while it is held. The result is
    /// clamped to the ends (either may be the larger).
    static float HorizontalSlider(const Rect& rect, float value, float leftValue, float rightValue);
    /// As HorizontalSlider with a thumb that shows `size` of the range: the value stays within
    /// the ends minus the thumb (value + size never passes the higher end).
    static float HorizontalScrollbar(const Rect& rect, float value, float size, float leftValue,
                                     float rightValue);
    /// A switch captioned `text` (drawn like a button, held-looking while on: a Toggle item); a
    /// click, or a queued click on `text`, flips it. Returns the value after this pass.
    static bool Toggle(const Rect& rect, bool value, const std::string& text);

    /// Tint of what is drawn next; white at the start of every pass.
    static Color color();
    static void setColor(const Color& tint);

    /// The event of the pass being run (Repaint outside a pass).
    static GuiEventType eventType();
    /// Pointer of the pass's event, GUI pixels.
    static Vector2 mousePosition();

    /// Queues a click on the button labelled `label` for the next GUI phase: this frame's when
    /// queued before it, else the next frame's (see the top of this file). Empty labels are
    /// refused with an error log; with no world the click is dropped.
    static void QueueClick(const std::string& label);
    /// Did the last finished repaint pass draw a button (or toggle) labelled `label`?
    static bool DrewButton(const std::string& label);
    /// What the last finished repaint pass drew, in order (empty with no world).
    static const std::vector<GuiItem>& drawn();

    /// Screen pixels with the origin bottom-left (Input) to GUI pixels, and back.
    static Vector2 ScreenToGui(const Vector2& screen);
};

/// Controls placed one below the other from the top-left corner of the screen (4, 4), in the
/// order they are called; the column starts again at every pass. Labels are a line high (the
/// style's font size + 6, else 22) and kLabelWidth wide.
class GUILayout {
public:
    GUILayout() = delete;
    static constexpr float kLabelWidth = 400.0f;
    static constexpr float kBarHeight = 16.0f;
    static constexpr float kToggleHeight = 24.0f;
    static void Label(const std::string& text);
    static void Label(const std::string& text, const GUIStyle& style);
    static float HorizontalScrollbar(float value, float size, float leftValue, float rightValue, float width);
    static bool Toggle(bool value, const std::string& text);
    /// The rectangle the next control of that height and width would take (and takes it).
    static Rect Next(float width, float height);
};

/// Runs the frame's GUI passes (see the top of this file). Add it after the InputSystem: it
/// reads the pointer of the frame the input system has just polled.
class GuiSystem final : public WorldSystem {
public:
    void OnGui() override;
    int GuiPassCount() const override;
    void OnGuiPassBegin(int pass) override;
    void OnGuiPassEnd(int pass) override;
    void OnSceneChanged() override;
};

}  // namespace engine
