#pragma once
// The sample aeroplane's sound: every frame, while enabled, the engine source's pitch follows
// the aeroplane controller's throttle (engineMinThrottlePitch at 0 .. engineMaxThrottlePitch at
// full) and the wind source's volume its forward speed (silent at rest, full at
// windMaxSpeedVolume). Either source may be missing; without a controller on the object nothing
// changes.
//
// Scene fields: engineSoundSource, windSoundSource, engineMinThrottlePitch,
// engineMaxThrottlePitch, windMaxSpeedVolume.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Aeroplane {

class AeroplaneController;

class AeroplaneAudio : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> engineSoundSource;
    engine::Ref<engine::AudioSource> windSoundSource;
    float engineMinThrottlePitch = 0.4f;
    float engineMaxThrottlePitch = 2.0f;
    float windMaxSpeedVolume = 100.0f;  ///< m/s of forward speed for full wind volume

    void Awake() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<AeroplaneAudio>& t);

private:
    engine::Ref<AeroplaneController> aeroplane_;
};

}  // namespace Aeroplane
