#pragma once
// A tuning panel at the top left: the frame rate (frames counted over each second of game time),
// two lines of key help, scrollbars for the red, green and blue of a light, the ocean's shore-line
// intensity and opacity, the mirror-reflection switch and, while it is on, the reflection
// intensity. Every frame it writes the light colour and the two ocean intensities back; the
// opacity goes to the MirrorReflection at the end of each GUI pass.
//
// Mended: a missing link is logged once (naming it) and its row's effect is skipped instead of
// failing every frame; with no ocean material set, the mirror's ocean material is used.
//
// Scene fields: directLight, mirrorReflection, oceanMat.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/GUI.h"
#include "game/effects/MirrorReflection.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class FrameCount : public engine::Behaviour {
public:
    engine::Ref<engine::Light> directLight;
    engine::Ref<MirrorReflection> mirrorReflection;
    std::shared_ptr<engine::Material> oceanMat;

    float frameRate = 0.0f;
    int lastFrameCount = 0;
    float updateInterval = 1.0f;
    engine::Color lightColour = engine::Color::white();
    float reflectionIntensity = 0.3f;
    float shoreLineIntensity = 4.8f;
    float alpha = 0.7f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void UpdateFrameRate();
    engine::Routine FrameRateRoutine();

    static void Reflect(engine::TypeBuilder<FrameCount>& t);

private:
    engine::GUIStyle labelStyle_;
    bool lightLogged_ = false;
    bool materialLogged_ = false;
    bool mirrorLogged_ = false;
};

}  // namespace game
