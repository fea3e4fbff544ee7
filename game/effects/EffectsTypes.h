#pragma once
// Registers the diagnostics overlays ("FPSDisplay", "GUIOptions", "FrameCount"), the mirror water
// ("MirrorReflection", "ReflectionCameraControl") and the scene effect scripts ("SimpleFlare",
// "FlareLookAt", "ShaftVolume", "CandleLight", "CycleCookiesTimer", "TriggerParticlesTimer",
// "TriggerParticlesTouch", "TriggerSoundTouch", "Rotate", "GRCamRotate", "RearLookAt",
// "CameraSwitch", "ManualCameraClipping", "GizmoObject"), after the render, UI and audio types
// and the traffic package's.
namespace engine {
class TypeRegistry;
}

namespace game {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterEffectsTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
