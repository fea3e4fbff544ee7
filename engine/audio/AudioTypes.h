#pragma once
namespace engine {

/// Registers the audio components (AudioSource, AudioListener) with their scene fields.
/// Registering twice is harmless.
void RegisterAudioTypes();

}  // namespace engine
