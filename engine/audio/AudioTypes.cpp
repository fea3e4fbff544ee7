/*
 * Registers both audio components as one module; when BeginModule returns null, the function ends
 * before anything is registered.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry* registry) {
    TypeRegistry* r = TypeRegistry::BeginModule(registry, &RegisterAudioTypes);
    if (!r) return;
    r->Register<AudioSource>("AudioSource");
    r->Register<AudioListener>("AudioListener");
}

}  // namespace engine
