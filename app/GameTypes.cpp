#include "app/GameTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/render/RenderTypes.h"

namespace app {

void RegisterAllTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
}

}  // namespace app
