#pragma once
namespace engine {

class TypeRegistry;

/// Registers the audio components (AudioSource, AudioListener) with their scene fields. Null
/// `registry`: TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterAudioTypes(TypeRegistry* registry = nullptr);

}  // namespace engine
