#pragma once
// On-screen controls of the sample scripts that feed the on-screen input layer from touches (the
// mouse counts as a touch, Input.h), and the touch test they share with other packages' controls.
//
//   ButtonHandler: clicking its UI object (a press and release over it, or UI::Click by path)
//     presses and releases the virtual button `Name`, so the layer reports it as gone down for
//     the next frame. A name it had to register for that is unregistered again once the edge
//     has been seen, so the engine's button of that name (a key) works again.
//     Scene fields: Name.
//   TouchPad: while a touch that began inside its rectangle is held, writes the touch's offset
//     from the rectangle's centre, as -1..1 of half its width and height, into the virtual axes
//     `horizontalAxisName` and `verticalAxisName` (an empty name writes nothing); when the touch
//     ends it unregisters both, so the engine's axes of those names (keys) drive them again.
//     Scene fields: horizontalAxisName, verticalAxisName.
// Both read nothing while hidden (object inactive or component disabled).
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSource.h"
#include "engine/platform/Application.h"
#include "engine/ui/PointerClick.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace SampleInput {

/// The screen rectangle of `object`'s RectLayout, or nothing when it has none.
std::optional<engine::ScreenRect> ControlRect(const engine::GameObject& object);
/// Is `p` (pixels) inside `r` (edges included)?
bool Contains(const engine::ScreenRect& r, engine::Vector2 p);

/// Follows one finger that went down inside a rectangle until it lifts.
class TouchTracker {
public:
    /// Updates from this frame's touches; the held finger's position, or nothing.
    std::optional<engine::Vector2> Track(const engine::ScreenRect& rect);
    void Release() { finger_.reset(); }

private:
    std::optional<int> finger_;
};

class ButtonHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    std::string Name = "Jump";

    void OnPointerClick(const engine::PointerEventData& eventData) override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<ButtonHandler>& t);

private:
    int registeredFrame_ = -1;  // frame of a press that registered Name, or -1
};

class TouchPad : public engine::Behaviour {
public:
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    void Update() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<TouchPad>& t);

private:
    void Write(float x, float y) const;
    void Release();
    TouchTracker tracker_;
    bool writing_ = false;
};

/// Registers "SampleInput.ButtonHandler" and "SampleInput.TouchPad", the UI types first. Null
/// `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterSampleInputTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace SampleInput
