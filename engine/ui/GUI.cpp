#include "engine/ui/GUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

constexpr int kLoneMouse = -1;  // the mouse's finger id when it does not count as a touch

struct GuiEvent {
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
    bool used = false;
    Color color = Color::white();
    int controls = 0;  // buttons drawn so far in the pass
    std::vector<GuiItem> items;
    std::vector<GuiItem> drawn;  // the last finished repaint

    bool holding = false;  // a button is held down
    int holdFinger = 0;
    int holdIndex = 0;
    std::string holdText;
};

GuiState* S() { return World::CurrentService<GuiState>(); }

GuiState* InPass() {
    GuiState* s = S();
    return s && s->inPass ? s : nullptr;
}

void Add(GuiState& s, GuiItem::Kind kind, const Rect& rect, const std::string& text, bool held = false,
         const GUIStyle* style = nullptr) {
    if (s.event.type != GuiEventType::Repaint) return;  // only the repaint's drawing is kept
    GuiItem item{kind, rect, text, s.color, held, std::nullopt};
    if (style) item.style = *style;
    s.items.push_back(std::move(item));
}

}  // namespace

Vector2 GUI::ScreenToGui(const Vector2& screen) {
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

bool GUI::Button(const Rect& rect, const std::string& text) {
    GuiState* s = InPass();
    if (!s) return false;
    const int index = s->controls++;
    const bool held = s->holding && s->holdIndex == index && s->holdText == text;
    Add(*s, GuiItem::Kind::Button, rect, text, held);
    if (s->used) return false;

    switch (s->event.type) {
        case GuiEventType::MouseDown:
            if (s->holding || !rect.Contains(s->event.position)) return false;
            s->holding = true;
            s->holdFinger = s->event.finger;
            s->holdIndex = index;
            s->holdText = text;
            s->used = true;
            return false;
        case GuiEventType::MouseUp:
            if (!held || s->event.finger != s->holdFinger) return false;
            s->holding = false;
            s->used = true;
            if (!rect.Contains(s->event.position)) return false;
            break;
        case GuiEventType::Click:
            if (text != s->event.label) return false;
            s->used = true;
            break;
        default: return false;
    }
    Trace::Emit("gui_button_clicked", {{"text", text}});
    return true;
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
    if (GuiState* s = S()) s->queued.push_back(label);
}

const std::vector<GuiItem>& GUI::drawn() {
    static const std::vector<GuiItem> kNone;
    GuiState* s = S();
    return s ? s->drawn : kNone;
}

bool GUI::DrewButton(const std::string& label) {
    for (const GuiItem& item : drawn())
        if (item.kind == GuiItem::Kind::Button && item.text == label) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------

void GuiSystem::OnGui() {
    GuiState* s = S();
    if (!s) return;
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
                if (s->holding && s->holdFinger == t.fingerId) s->holding = false;
                break;
            default: break;
        }
    }
    if (!Input::mouseAsTouch()) {
        const Vector3 m = Input::mousePosition();
        if (Input::GetMouseButtonDown(0)) press(kLoneMouse, Vector2(m.x, m.y), GuiEventType::MouseDown);
        if (Input::GetMouseButtonUp(0)) press(kLoneMouse, Vector2(m.x, m.y), GuiEventType::MouseUp);
    }
    for (std::string& label : s->queued)
        s->events.push_back(GuiEvent{GuiEventType::Click, {}, 0, std::move(label)});
    s->queued.clear();
}

int GuiSystem::GuiPassCount() const {
    GuiState* s = S();
    return s ? static_cast<int>(s->events.size()) + 1 : 1;
}

void GuiSystem::OnGuiPassBegin(int pass) {
    GuiState* s = S();
    if (!s) return;
    s->inPass = true;
    s->event =
        pass < static_cast<int>(s->events.size()) ? s->events[static_cast<std::size_t>(pass)] : GuiEvent{};
    s->used = false;
    s->color = Color::white();
    s->controls = 0;
    s->items.clear();
}

void GuiSystem::OnGuiPassEnd(int pass) {
    (void)pass;
    GuiState* s = S();
    if (!s || !s->inPass) return;
    s->inPass = false;
    switch (s->event.type) {
        case GuiEventType::Repaint: s->drawn.swap(s->items); break;
        case GuiEventType::MouseUp:  // released off every button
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
    if (GuiState* s = S()) s->holding = false;
}

}  // namespace engine
