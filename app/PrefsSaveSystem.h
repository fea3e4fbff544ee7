#pragma once
// Gets preference writes to disk while the game runs: an autosave check at the end of every
// frame (PrefsStore::autoSaveInterval seconds of real time apart) and a save before every
// scene change and at world shutdown. Add it to the world before the first scene loads; it
// must outlive the world (shutdown calls it).
#include "engine/core/WorldSystem.h"

namespace app {

class PrefsSaveSystem final : public engine::WorldSystem {
public:
    void OnFrameEnd() override;
    void OnSceneChanging() override;
};

}  // namespace app
