/*
 * Runs an immediate-mode GUI in which the same drawing code is called once per input event and
 * once more to repaint. OnGui turns the frame's touches, mouse buttons and queued clicks into
 * events, GuiPassCount asks for one pass each plus the repaint, and OnGuiPassBegin and
 * OnGuiPassEnd frame each pass. In between, controls read the current event from GuiState, mark it
 * used when they take it, and add items that are kept only on repaint. Controls have no identity
 * of their own: a held one is recognised by its call order and text, so drawing code should make
 * the same calls in each pass of a frame.
 */
#include "engine/ui/GUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

constexpr int kLoneMouse = -1;  // the mouse's finger id when it does not count as a touch

struct GuiEvent {
    // Repaint is the default, so a default-made event is the frame's closing pass.
    GuiEventType type = GuiEventType::Repaint;
    Vector2 position;   // GUI pixels
    int finger = 0;     // MouseDown, MouseUp
    std::string label;  // Click
};

// The running world's GUI: this frame's events, the pass being run, the held button and what
// the last repaint drew.
struct GuiState {
    std::vector<std::string> queued;  // labels for the next GUI phase
    std::vector<GuiEvent> events;     // this frame's, one pass each, before the repaint

    bool inPass = false;
    GuiEvent event;  // of the pass being run
    // Set by the control that takes the event; later controls in the pass then ignore it.
    bool used = false;
    Color color = Color::white();
    int controls = 0;  // buttons drawn so far in the pass
    std::vector<GuiItem> items;
    std::vector<GuiItem> drawn;  // the last finished repaint

    bool holding = false;  // a button is held down
    int holdFinger = 0;
    // Value of `controls` when the held control was drawn; together with holdText it finds that
    // control again in later passes.
    int holdIndex = 0;
    std::string holdText;

    Vector2 origin;       // of the window whose contents are being drawn; zero outside
    int windowId = -1;    // that window, -1 outside
    Rect windowRect;      // and its rectangle
    int dragWindow = -1;  // window being dragged, -1 none
    int dragFinger = 0;
    Vector2 dragGrab;      // pointer minus the window's corner at the press
    float layoutY = 4.0f;  // GUILayout's next row
};

// Sliders have no label, so this tag fills holdText; the control character keeps it apart from
// ordinary button texts.
constexpr const char* kSliderTag = "\x01slider";  // held-control text of sliders and scrollbars

// The pointer as this pass sees it: the event's position, else where the finger holding a
// control (or a dragged window) is now, else the mouse.
Vector2 Pointer(const GuiState& s, int finger) {
    if (s.event.type == GuiEventType::MouseDown || s.event.type == GuiEventType::MouseUp)
        return s.event.position;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (const Touch t = Input::GetTouch(i); t.fingerId == finger) return GUI::ScreenToGui(t.position);
    const Vector3 m = Input::mousePosition();
    return GUI::ScreenToGui(Vector2(m.x, m.y));
}

GuiState* S() { return World::CurrentService<GuiState>(); }

// Gives null outside a pass, which lets GUI calls made elsewhere do nothing or hand back their
// input.
GuiState* InPass() {
    GuiState* s = S();
    return s && s->inPass ? s : nullptr;
}

// Shifts a rectangle from window coordinates to GUI pixels; outside a window the origin is zero
// and nothing moves.
Rect OnScreen(const GuiState& s, const Rect& r) {
    return Rect(r.x + s.origin.x, r.y + s.origin.y, r.width, r.height);
}

void Add(GuiState& s, GuiItem::Kind kind, const Rect& rect, const std::string& text, bool held = false,
         const GUIStyle* style = nullptr) {
    if (s.event.type != GuiEventType::Repaint) return;  // only the repaint's drawing is kept
    // Takes the tint as it is now, so a later setColor affects only items added after it.
    GuiItem item{kind, OnScreen(s, rect), text, s.color, held, std::nullopt};
    if (style) item.style = *style;
    s.items.push_back(std::move(item));
}

}  // namespace

Vector2 GUI::ScreenToGui(const Vector2& screen) {
    // Screen y grows upward and GUI y downward: on a screen 600 high, y 100 becomes 500.
    return Vector2(screen.x, static_cast<float>(Screen::height()) - screen.y);
}

void GUI::Box(const Rect& rect, const std::string& text) {
    if (GuiState* s = InPass()) Add(*s, GuiItem::Kind::Box, rect, text);
}

void GUI::Label(const Rect& rect, const std::string& text) {
    if (GuiState* s = InPass()) Add(*s, GuiItem::Kind::Label, rect, text);
}

void GUI::Box(const Rect& rect, const std::string& text, const GUIStyle& style) {
    if (GuiState* s = InPass()) Add(*s, GuiItem::Kind::Box, rect, text, false, &style);
}

void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
    if (GuiState* s = InPass()) Add(*s, GuiItem::Kind::Label, rect, text, false, &style);
}

void GUI::DrawTexture(const Rect& rect, const std::string& texture) {
    if (GuiState* s = InPass()) Add(*s, GuiItem::Kind::Texture, rect, texture);
}

namespace {

// The press-and-release logic of buttons and toggles: true in the pass that clicks.
bool Pressed(GuiState* s, const Rect& local, const std::string& text, GuiItem::Kind kind, bool on) {
    // Counted before any early return, also when the event is already used; otherwise the controls
    // that follow would get different indices from pass to pass.
    const int index = s->controls++;
    // The text is compared too, so if the set of controls changes during a hold, another button at
    // the same index is not taken for the held one.
    const bool held = s->holding && s->holdIndex == index && s->holdText == text;
    Add(*s, kind, local, text, kind == GuiItem::Kind::Toggle ? on : held);
    if (s->used) return false;
    const Rect rect = OnScreen(*s, local);

    switch (s->event.type) {
        case GuiEventType::MouseDown:
            // While one finger holds a control, a press by another is ignored.
            if (s->holding || !rect.Contains(s->event.position)) return false;
            s->holding = true;
            s->holdFinger = s->event.finger;
            s->holdIndex = index;
            s->holdText = text;
            s->used = true;
            return false;
        case GuiEventType::MouseUp:
            // Only the finger that pressed can release.
            if (!held || s->event.finger != s->holdFinger) return false;
            s->holding = false;
            s->used = true;
            // Letting go outside the button uses up the event but does not click, so a press can
            // be abandoned by sliding off.
            if (!rect.Contains(s->event.position)) return false;
            break;
        case GuiEventType::Click:
            // Queued clicks match by text alone, wherever the control is; the first one drawn with
            // that label takes the click.
            if (text != s->event.label) return false;
            s->used = true;
            break;
        default: return false;
    }
    return true;
}

// Slider and scrollbar: the held thumb follows the pointer. Returns the value under the pointer
// while held, else `value`; t runs 0..1 over the track.
float Drag(GuiState* s, const Rect& local, float value, float leftValue, float rightValue, float thumb) {
    const int index = s->controls++;
    const Rect rect = OnScreen(*s, local);
    bool held = s->holding && s->holdIndex == index && s->holdText == kSliderTag;
    if (!s->used) {
        if (s->event.type == GuiEventType::MouseDown && !s->holding && rect.Contains(s->event.position)) {
            s->holding = true;
            s->holdFinger = s->event.finger;
            s->holdIndex = index;
            s->holdText = kSliderTag;
            s->used = true;
            held = true;
        } else if (s->event.type == GuiEventType::MouseUp && held && s->event.finger == s->holdFinger) {
            s->holding = false;
            s->used = true;
        }
    }
    if (held && rect.width > 0) {
        // The thumb's centre can travel only the track less one thumb width. On a track 100 wide
        // at x 0 with thumb 0.2, span is 80; a pointer at 50 gives t = (50 - 0 - 10) / 80 = 0.5. A
        // thumb that fills the track leaves no span, and t stays 0.
        const float span = rect.width * (1.0f - thumb);
        const float t =
            span > 0 ? (Pointer(*s, s->holdFinger).x - rect.x - rect.width * thumb / 2) / span : 0.0f;
        value = leftValue + std::clamp(t, 0.0f, 1.0f) * (rightValue - leftValue);
    }
    return value;
}

void DrawTrack(GuiState* s, const Rect& r, float t, float thumb) {
    Add(*s, GuiItem::Kind::Box, r, "");
    // At least 8 pixels wide, so a slider with thumb 0 still shows a handle. On a track 100 wide
    // with t 0.5 it starts at (100 - 8) * 0.5 = 46.
    const float w = std::max(8.0f, r.width * thumb);
    const float x = r.x + std::clamp(t, 0.0f, 1.0f) * (r.width - w);
    Add(*s, GuiItem::Kind::Texture, Rect(x, r.y, w, r.height), "");
}

}  // namespace

bool GUI::Button(const Rect& rect, const std::string& text) {
    GuiState* s = InPass();
    if (!s || !Pressed(s, rect, text, GuiItem::Kind::Button, false)) return false;
    // Emitted only in the pass that clicks, so one click leaves one trace entry.
    Trace::Emit("gui_button_clicked", {{"text", text}});
    return true;
}

bool GUI::Toggle(const Rect& rect, bool value, const std::string& text) {
    GuiState* s = InPass();
    if (!s) return value;
    // Returns the new state and stores nothing; the caller passes it back in the next pass.
    return Pressed(s, rect, text, GuiItem::Kind::Toggle, value) ? !value : value;
}

float GUI::HorizontalSlider(const Rect& rect, float value, float leftValue, float rightValue) {
    GuiState* s = InPass();
    if (!s) return value;
    // The ends may be given in falling order, while std::clamp needs its lower bound first.
    const float lo = std::min(leftValue, rightValue), hi = std::max(leftValue, rightValue);
    value = std::clamp(Drag(s, rect, value, leftValue, rightValue, 0.0f), lo, hi);
    // Both differences change sign together on a reversed slider: from 10 to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    const float t = rightValue != leftValue ? (value - leftValue) / (rightValue - leftValue) : 0.0f;
    DrawTrack(s, rect, t, 0.0f);
    return value;
}

float GUI::HorizontalScrollbar(const Rect& rect, float value, float size, float leftValue, float rightValue) {
    GuiState* s = InPass();
    const float lo = std::min(leftValue, rightValue), hi = std::max(leftValue, rightValue);
    // The value is the low end of the visible part, so it stops at `top`. For 0 to 10 with size 2,
    // top is 8 and thumb is 0.2, and the middle of the track gives 4. Holding the size within the
    // range keeps the thumb no wider than the track.
    size = std::clamp(std::fabs(size), 0.0f, hi - lo);
    const float top = hi - size;
    if (!s) return std::clamp(value, lo, top);
    // An empty range gets a full-width thumb, which also avoids dividing by zero.
    const float thumb = hi > lo ? size / (hi - lo) : 1.0f;
    // The pointer picks the thumb's low end over lo..top.
    const float from = leftValue <= rightValue ? lo : top, to = leftValue <= rightValue ? top : lo;
    value = std::clamp(Drag(s, rect, value, from, to, thumb), lo, top);
    const float t = to != from ? (value - from) / (to - from) : 0.0f;
    DrawTrack(s, rect, t, thumb);
    return value;
}

// Draws the frame, then runs `draw` with the origin moved to the window's corner. The returned
// rectangle includes any drag; the caller must pass it in again next time, or the window jumps
// back when released.
Rect GUI::Window(int id, const Rect& rect, const std::function<void(int)>& draw, const std::string& title) {
    GuiState* s = InPass();
    if (!s) return rect;
    Rect at = rect;
    if (s->dragWindow == id) {
        if (s->event.type == GuiEventType::MouseUp && s->event.finger == s->dragFinger && !s->used) {
            // The drag ends here, yet the position is still computed below, so the window stays
            // where the finger let go.
            s->dragWindow = -1;
            s->used = true;
        }
        const Vector2 p = Pointer(*s, s->dragFinger);
        // Keeps the grabbed point under the pointer: a window at x 100 pressed at 110 has a grab
        // of 10, and with the pointer at 200 it moves to 190.
        at.x = p.x - s->dragGrab.x;
        at.y = p.y - s->dragGrab.y;
    }
    Add(*s, GuiItem::Kind::Box, at, title);
    // Saved and restored around the callback, so a window drawn inside another returns to the
    // outer one's coordinates.
    const Vector2 savedOrigin = s->origin;
    const int savedId = s->windowId;
    const Rect savedRect = s->windowRect;
    s->origin = Vector2(at.x, at.y);
    s->windowId = id;
    s->windowRect = at;
    if (draw) draw(id);
    s->origin = savedOrigin;
    s->windowId = savedId;
    s->windowRect = savedRect;
    return at;
}

void GUI::DragWindow(const Rect& area) {
    GuiState* s = InPass();
    // Meant to be called from a window's draw callback. A control called before it that took the
    // press has set `used`, so pressing a button does not drag the window.
    if (!s || s->windowId < 0 || s->used || s->event.type != GuiEventType::MouseDown) return;
    // The window clips its contents: only the part of `area` inside it is a handle.
    if (!OnScreen(*s, area).Contains(s->event.position) || !s->windowRect.Contains(s->event.position)) return;
    s->dragWindow = s->windowId;
    s->dragFinger = s->event.finger;
    s->dragGrab = s->event.position - s->origin;
    s->used = true;
}

// ---------------------------------------------------------------------------------------------

Rect GUILayout::Next(float width, float height) {
    GuiState* s = InPass();
    if (!s) return Rect(4, 4, width, height);
    const Rect r(4, s->layoutY, width, height);
    // Rows are 2 pixels apart: the first starts at y 4, and after a row 22 high the next starts at
    // 28.
    s->layoutY += height + 2;
    return r;
}

void GUILayout::Label(const std::string& text) { GUI::Label(Next(kLabelWidth, 22), text); }

void GUILayout::Label(const std::string& text, const GUIStyle& style) {
    // The row grows with the font: size 20 gives 26 pixels, and a size of 0 keeps the plain
    // label's 22.
    const float h = style.fontSize > 0 ? static_cast<float>(style.fontSize) + 6 : 22.0f;
    GUI::Label(Next(kLabelWidth, h), text, style);
}

float GUILayout::HorizontalScrollbar(float value, float size, float leftValue, float rightValue,
                                     float width) {
    return GUI::HorizontalScrollbar(Next(width, kBarHeight), value, size, leftValue, rightValue);
}

bool GUILayout::Toggle(bool value, const std::string& text) {
    return GUI::Toggle(Next(kLabelWidth / 2, kToggleHeight), value, text);
}

Color GUI::color() {
    GuiState* s = InPass();
    return s ? s->color : Color::white();
}

void GUI::setColor(const Color& tint) {
    if (GuiState* s = InPass()) s->color = tint;
}

GuiEventType GUI::eventType() {
    GuiState* s = InPass();
    if (!s) return GuiEventType::Repaint;
    return s->used ? GuiEventType::Used : s->event.type;
}

Vector2 GUI::mousePosition() {
    GuiState* s = InPass();
    // In pointer passes this is where the press or release happened, which may differ from where
    // the mouse is now.
    if (s && s->event.type != GuiEventType::Repaint && s->event.type != GuiEventType::Click)
        return s->event.position;
    const Vector3 m = Input::mousePosition();
    return ScreenToGui(Vector2(m.x, m.y));
}

void GUI::QueueClick(const std::string& label) {
    if (label.empty()) {
        Debug::LogError("GUI.QueueClick: the label is empty");
        return;
    }
    // The label waits for the next OnGui, so a click queued while passes are running is not
    // handled in the current frame.
    if (GuiState* s = S()) s->queued.push_back(label);
}

const std::vector<GuiItem>& GUI::drawn() {
    static const std::vector<GuiItem> kNone;
    GuiState* s = S();
    return s ? s->drawn : kNone;
}

bool GUI::DrewButton(const std::string& label) {
    // Reads the last finished repaint, so a button that appeared since then is not found yet.
    for (const GuiItem& item : drawn())
        if ((item.kind == GuiItem::Kind::Button || item.kind == GuiItem::Kind::Toggle) && item.text == label)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------

void GuiSystem::OnGui() {
    GuiState* s = S();
    if (!s) return;
    // Rebuilt from the input state each time; events do not carry over to the next frame.
    s->events.clear();

    // Pointer transitions of this frame, in order; one finger (or the lone mouse) holds a
    // button at a time.
    auto press = [&](int finger, const Vector2& at, GuiEventType type) {
        s->events.push_back(GuiEvent{type, GUI::ScreenToGui(at), finger, {}});
    };
    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began: press(t.fingerId, t.position, GuiEventType::MouseDown); break;
            case TouchPhase::Ended: press(t.fingerId, t.position, GuiEventType::MouseUp); break;
            case TouchPhase::Canceled:
                // A cancelled touch drops the hold without a MouseUp event, so the button does not
                // click.
                if (s->holding && s->holdFinger == t.fingerId) s->holding = false;
                break;
            default: break;
        }
    }
    // When the mouse counts as a touch, the loop above has already covered it; adding it here
    // would press twice.
    if (!Input::mouseAsTouch()) {
        const Vector3 m = Input::mousePosition();
        if (Input::GetMouseButtonDown(0)) press(kLoneMouse, Vector2(m.x, m.y), GuiEventType::MouseDown);
        if (Input::GetMouseButtonUp(0)) press(kLoneMouse, Vector2(m.x, m.y), GuiEventType::MouseUp);
    }
    // Queued clicks come after the pointer events, each in a pass of its own, so two clicks on one
    // label are both delivered.
    for (std::string& label : s->queued)
        s->events.push_back(GuiEvent{GuiEventType::Click, {}, 0, std::move(label)});
    s->queued.clear();
}

int GuiSystem::GuiPassCount() const {
    GuiState* s = S();
    // The extra pass is the repaint: two events make three passes.
    return s ? static_cast<int>(s->events.size()) + 1 : 1;
}

void GuiSystem::OnGuiPassBegin(int pass) {
    GuiState* s = S();
    if (!s) return;
    s->inPass = true;
    // The pass after the last event gets a default GuiEvent, which is the repaint.
    s->event =
        pass < static_cast<int>(s->events.size()) ? s->events[static_cast<std::size_t>(pass)] : GuiEvent{};
    s->used = false;
    s->color = Color::white();
    // Restarting the count gives a control the same index in each pass, which holding relies on.
    // `holding` and `dragWindow` are left alone because they span passes and frames.
    s->controls = 0;
    s->items.clear();
    s->origin = Vector2();
    s->windowId = -1;
    s->layoutY = 4.0f;
}

void GuiSystem::OnGuiPassEnd(int pass) {
    (void)pass;
    GuiState* s = S();
    if (!s || !s->inPass) return;
    s->inPass = false;
    switch (s->event.type) {
        // Swapped in only when the repaint is complete, so drawn() does not expose a half-built
        // list. OnGuiPassBegin clears the old items left in `items`.
        case GuiEventType::Repaint: s->drawn.swap(s->items); break;
        case GuiEventType::MouseUp:  // released off every button
            // Covers a held control that was not drawn in this pass and so could not release
            // itself.
            if (s->holding && s->holdFinger == s->event.finger) s->holding = false;
            break;
        case GuiEventType::Click:
            if (!s->used)
                Debug::LogError("GUI: no button \"" + s->event.label +
                                "\" was drawn to take the queued click");
            break;
        default: break;
    }
}

void GuiSystem::OnSceneChanged() {
    if (GuiState* s = S()) {
        // The new scene's GUI may have a control with the same index and text, or a window with
        // the same id, which would otherwise inherit the hold or drag.
        s->holding = false;
        s->dragWindow = -1;
    }
}

}  // namespace engine
