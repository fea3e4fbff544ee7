/*
 * Turns touches and clicks into the virtual axes and buttons of OnScreenInput. TouchPad asks its
 * TouchTracker for the held finger each frame, scales the position and writes the axes, then
 * unregisters them once the finger is gone. ButtonHandler presses and releases within one click,
 * and its Update later removes the name if the click had to register it.
 */
#include "packages/sample_input/OnScreenControls.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTypes.h"
#include "packages/sample_input/OnScreenInput.h"

namespace SampleInput {

using engine::Input;
using engine::TouchPhase;

std::optional<engine::ScreenRect> ControlRect(const engine::GameObject& object) {
    const auto* layout = object.GetComponent<engine::RectLayout>();
    if (!layout) return std::nullopt;
    return layout->rect();
}

bool Contains(const engine::ScreenRect& r, engine::Vector2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// The rectangle is tested only when a finger goes down, so a held finger may slide out and still
// count, while one that slides in from outside is not taken.
std::optional<engine::Vector2> TouchTracker::Track(const engine::ScreenRect& rect) {
    const int n = Input::touchCount();
    if (finger_) {
        for (int i = 0; i < n; ++i) {
            const engine::Touch t = Input::GetTouch(i);
            if (t.fingerId != *finger_) continue;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
            return t.position;
        }
        // Reached when the finger lifted or is missing from the touch list. The search below can
        // then take a new finger in the same frame.
        finger_.reset();
    }
    for (int i = 0; i < n; ++i) {
        const engine::Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began && Contains(rect, t.position)) {
            finger_ = t.fingerId;
            return t.position;
        }
    }
    return std::nullopt;
}

void ButtonHandler::OnPointerClick(const engine::PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    // Has to be asked before SetButtonDown, which registers the name itself. A name that another
    // control registered is therefore not marked for removal.
    if (!OnScreenInput::ButtonExists(Name)) registeredFrame_ = engine::Time::frameCount();
    // Both calls fall in one frame, so GetButton reads false afterwards, but the down and up edges
    // both show in the next frame.
    OnScreenInput::SetButtonDown(Name);
    OnScreenInput::SetButtonUp(Name);
}

void ButtonHandler::Update() {
    // The press reads as down during the frame after it; drop the name after that frame.
    if (registeredFrame_ >= 0 && engine::Time::frameCount() > registeredFrame_ + 1) {
        // For a click in frame 10 the edge is read in frame 11, and the name goes in frame 12.
        OnScreenInput::UnregisterButton(Name);
        registeredFrame_ = -1;
    }
}

void ButtonHandler::Reflect(engine::TypeBuilder<ButtonHandler>& t) { t.Field("Name", &ButtonHandler::Name); }

void TouchPad::Write(float x, float y) const {
    if (!horizontalAxisName.empty()) OnScreenInput::SetAxis(horizontalAxisName, x);
    if (!verticalAxisName.empty()) OnScreenInput::SetAxis(verticalAxisName, y);
}

void TouchPad::Update() {
    const auto rect = ControlRect(*gameObject());
    if (!rect) return;
    const auto held = tracker_.Track(*rect);
    if (!held) {
        Release();
        return;
    }
    writing_ = true;
    // At least one pixel, so a rectangle without width or height does not divide by zero.
    const float hw = std::max(1.0f, rect->width * 0.5f), hh = std::max(1.0f, rect->height * 0.5f);
    // For x 100 and width 200 the centre is 200: a touch at 250 gives 0.5, and one at 350 is
    // clamped from 1.5 to 1.
    Write(std::clamp((held->x - (rect->x + hw)) / hw, -1.0f, 1.0f),
          std::clamp((held->y - (rect->y + hh)) / hh, -1.0f, 1.0f));
}

void TouchPad::Release() {
    // An idle pad must not unregister axes that another control may be writing under the same
    // names.
    if (!writing_) return;
    writing_ = false;
    if (!horizontalAxisName.empty()) OnScreenInput::UnregisterAxis(horizontalAxisName);
    if (!verticalAxisName.empty()) OnScreenInput::UnregisterAxis(verticalAxisName);
}

// Drops finger and axes here because Update no longer runs to do it. A finger still down when the
// pad is enabled again has to be lifted and put down anew.
void TouchPad::OnDisable() {
    tracker_.Release();
    Release();
}

void TouchPad::Reflect(engine::TypeBuilder<TouchPad>& t) {
    t.Field("horizontalAxisName", &TouchPad::horizontalAxisName)
        .Field("verticalAxisName", &TouchPad::verticalAxisName);
}

void RegisterSampleInputTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterSampleInputTypes);
    if (!r) return;
    engine::RegisterUiTypes(r);
    r->Register<ButtonHandler>("SampleInput.ButtonHandler");
    r->Register<TouchPad>("SampleInput.TouchPad");
}

}  // namespace SampleInput
