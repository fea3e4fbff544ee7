#pragma once
// Gets preference writes to disk while the game runs: an autosave check at the end of every
// frame (PrefsStore::autoSaveInterval seconds of real time apart) and a save once every scene
// change is done (so the old scene's OnDestroy and the new one's Awake writes are in it) and at
// world shutdown, after the teardown callbacks. Add it to the world before the first scene loads; it
// must outlive the world (shutdown calls it).
#include "engine/core/WorldSystem.h"

namespace app {

class PrefsSaveSystem final : public engine::WorldSystem {
public:
    void OnFrameEnd() override;
    void OnSceneChanged() override;
};

}  // namespace app
