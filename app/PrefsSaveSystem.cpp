/*
 * Forwards two world hooks to PlayerPrefs: a timed autosave check and an immediate save.
 */
#include "app/PrefsSaveSystem.h"

#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

namespace app {

void PrefsSaveSystem::OnFrameEnd() { engine::PlayerPrefs::AutoSave(engine::Time::realtimeSinceStartup()); }

void PrefsSaveSystem::OnSceneChanged() { engine::PlayerPrefs::Save(); }

}  // namespace app
