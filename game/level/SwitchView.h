#pragma once
// Three immediate-mode buttons, "Camera01", "Camera02" and "Camera03", each of which makes one of
// three cameras the only enabled one of the three.
//
// Each GUI pass draws the three buttons, all size.x x screen width by size.y x screen height, with
// their top-left corners at (pos.x x screen width + offset, pos.y x screen height) in GUI pixels
// (origin top-left) for the offsets 0, 200 and 400: the left edges lie 200 pixels apart whatever
// the screen size, so wide buttons overlap.
//   offset 0 "Camera01" -> mainCam     offset 200 "Camera02" -> subCam01
//   offset 400 "Camera03" -> subCam02
// A press disables all three (DisableAllCameras), then enables the button's camera.
//
// Content faults: a camera that is not set is skipped, logged once as an error.
//
// Scene fields: mainCam, subCam01, subCam02, pos, size (fractions of the screen).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SwitchView : public engine::Behaviour {
public:
    static constexpr float kButtonSpacing = 200.0f;  ///< px between the buttons' left edges

    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::Camera> subCam01;
    engine::Ref<engine::Camera> subCam02;
    engine::Vector2 pos;   ///< first button's top-left, fractions of the screen width and height
    engine::Vector2 size;  ///< each button's size, fractions of the screen width and height

    void OnGUI() override;
    void DisableAllCameras();

    static void Reflect(engine::TypeBuilder<SwitchView>& t);

private:
    void Use(engine::Ref<engine::Camera>& camera, const char* field);
    bool warnedMissing_ = false;
};

}  // namespace game
