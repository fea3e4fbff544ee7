/*
 * Reloads the active scene by its name when the UI element is clicked, and does nothing when no
 * scene is active.
 */
#include "game/frontend/LevelReset.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"

namespace game {

void LevelReset::OnPointerClick(const engine::PointerEventData& eventData) {
    (void)eventData;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene())
        engine::SceneManager::LoadScene(scene->name());
}

void LevelReset::Reflect(engine::TypeBuilder<LevelReset>& t) { (void)t; }

}  // namespace game
