/*
 * Enters the effect behaviours in a type registry under string names. One function does all the
 * work: it opens the module, runs the render, UI, audio and traffic registrations on the same
 * registry, then adds its own types. A further behaviour needs both its include and its Register
 * line here.
 */
#include "game/effects/EffectsTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/effects/CameraSwitch.h"
#include "game/effects/CandleLight.h"
#include "game/effects/CycleCookiesTimer.h"
#include "game/effects/FPSDisplay.h"
#include "game/effects/FlareLookAt.h"
#include "game/effects/FrameCount.h"
#include "game/effects/GRCamRotate.h"
#include "game/effects/GUIOptions.h"
#include "game/effects/GizmoObject.h"
#include "game/effects/ManualCameraClipping.h"
#include "game/effects/MirrorReflection.h"
#include "game/effects/RearLookAt.h"
#include "game/effects/ReflectionCameraControl.h"
#include "game/effects/Rotate.h"
#include "game/effects/ShaftVolume.h"
#include "game/effects/SimpleFlare.h"
#include "game/effects/TriggerParticlesTimer.h"
#include "game/effects/TriggerParticlesTouch.h"
#include "game/effects/TriggerSoundTouch.h"
#include "packages/traffic/TrafficSpawner.h"

namespace game {

void RegisterEffectsTypes(engine::TypeRegistry* registry) {
    // The function hands over its own address along with the registry. Everything below uses the
    // returned pointer, because the parameter itself may be null.
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterEffectsTypes);
    // A null result skips the whole body, the four nested registrations included.
    if (!r) return;
    engine::RegisterRenderTypes(r);
    engine::RegisterUiTypes(r);
    engine::RegisterAudioTypes(r);
    Traffic::RegisterTrafficTypes(r);
    // The string and the class are tied together only by this line: renaming the class leaves the
    // string unchanged, and whatever looks the type up by name depends on the string.
    r->Register<FPSDisplay>("FPSDisplay");
    r->Register<GUIOptions>("GUIOptions");
    r->Register<FrameCount>("FrameCount");
    r->Register<MirrorReflection>("MirrorReflection");
    r->Register<ReflectionCameraControl>("ReflectionCameraControl");
    r->Register<SimpleFlare>("SimpleFlare");
    r->Register<FlareLookAt>("FlareLookAt");
    r->Register<ShaftVolume>("ShaftVolume");
    r->Register<CandleLight>("CandleLight");
    r->Register<CycleCookiesTimer>("CycleCookiesTimer");
    r->Register<TriggerParticlesTimer>("TriggerParticlesTimer");
    r->Register<TriggerParticlesTouch>("TriggerParticlesTouch");
    r->Register<TriggerSoundTouch>("TriggerSoundTouch");
    r->Register<Rotate>("Rotate");
    r->Register<GRCamRotate>("GRCamRotate");
    r->Register<RearLookAt>("RearLookAt");
    r->Register<CameraSwitch>("CameraSwitch");
    r->Register<ManualCameraClipping>("ManualCameraClipping");
    r->Register<GizmoObject>("GizmoObject");
}

}  // namespace game
