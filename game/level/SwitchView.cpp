/*
 * Draws a row of three camera buttons and handles a press within the same GUI pass. A press
 * switches off the set cameras of the three and then hands the chosen one to Use, which enables it
 * or logs that its field is empty.
 */
#include "game/level/SwitchView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/GUI.h"

namespace game {

void SwitchView::OnGUI() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    struct Choice {
        const char* caption;
        engine::Ref<engine::Camera>* camera;
        const char* field;
    };
    // The rows point at the Ref fields themselves, so a press acts on the camera set at that
    // moment; the last column is the name the error log prints.
    const Choice choices[] = {{"Camera01", &mainCam, "mainCam"},
                              {"Camera02", &subCam01, "subCam01"},
                              {"Camera03", &subCam02, "subCam02"}};
    for (int i = 0; i < 3; ++i) {
        // With pos.x 0.1 on a screen 1000 pixels wide the left edges lie at 100, 300 and 500; only
        // the first term scales with the width.
        const engine::Rect r(pos.x * w + kButtonSpacing * static_cast<float>(i), pos.y * h, size.x * w,
                             size.y * h);
        if (engine::GUI::Button(r, choices[i].caption)) {
            // Must come before Use, or the chosen camera would be switched off again.
            DisableAllCameras();
            Use(*choices[i].camera, choices[i].field);
        }
    }
}

void SwitchView::DisableAllCameras() {
    for (engine::Ref<engine::Camera>* c : {&mainCam, &subCam01, &subCam02})
        if (*c) (*c)->setEnabled(false);
}

void SwitchView::Use(engine::Ref<engine::Camera>& camera, const char* field) {
    if (camera) {
        camera->setEnabled(true);
        return;
    }
    // One flag serves the three fields, so only the first press that meets an empty one is logged.
    if (!warnedMissing_)
        engine::Debug::LogError("SwitchView on '" + gameObject()->path() + "': " + field + " is not set");
    warnedMissing_ = true;
}

void SwitchView::Reflect(engine::TypeBuilder<SwitchView>& t) {
    using S = SwitchView;
    t.Field("mainCam", &S::mainCam)
        .Field("subCam01", &S::subCam01)
        .Field("subCam02", &S::subCam02)
        .Field("pos", &S::pos)
        .Field("size", &S::size)
        .Op("DisableAllCameras", &S::DisableAllCameras);
}

}  // namespace game
