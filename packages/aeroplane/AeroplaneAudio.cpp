/*
 * Each frame turns the flight controller's throttle and forward speed into engine pitch and wind
 * volume, reading the controller that Awake found beside it.
 */
#include "packages/aeroplane/AeroplaneAudio.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "packages/aeroplane/AeroplaneController.h"

namespace Aeroplane {

void AeroplaneAudio::Awake() {
    aeroplane_ = engine::Ref<AeroplaneController>(GetComponent<AeroplaneController>());
}

void AeroplaneAudio::Update() {
    const AeroplaneController* plane = aeroplane_.get();
    if (!plane) return;
    // Each source is checked on its own, so a missing one doesn't silence the other. With the
    // default pitches, throttle 0.5 gives 0.4 + 1.6 x 0.5 = 1.2.
    if (engine::AudioSource* s = engineSoundSource.get())
        s->setPitch(engine::Mathf::Lerp(engineMinThrottlePitch, engineMaxThrottlePitch, plane->Throttle));
    // With the default maximum, 50 m/s gives volume 0.5.
    if (engine::AudioSource* s = windSoundSource.get())
        s->setVolume(engine::Mathf::InverseLerp(0.0f, windMaxSpeedVolume, plane->ForwardSpeed));
}

void AeroplaneAudio::Reflect(engine::TypeBuilder<AeroplaneAudio>& t) {
    using A = AeroplaneAudio;
    t.Field("engineSoundSource", &A::engineSoundSource)
        .Field("windSoundSource", &A::windSoundSource)
        .Field("engineMinThrottlePitch", &A::engineMinThrottlePitch)
        .Field("engineMaxThrottlePitch", &A::engineMaxThrottlePitch)
        .Field("windMaxSpeedVolume", &A::windMaxSpeedVolume);
}

}  // namespace Aeroplane
