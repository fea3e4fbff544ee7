#pragma once
// Registers the front-end components for scene files: "CarSelection", "SelectedCar",
// "DataImplementer", "DataHandler", "ShowRoom", "LevelSelectionManager", "LevelUnlocker",
// "Music", "Mute", "NextLoad", "DropDownScript" and "MainMenuManager", after what the front-end
// scenes build on: the engine's UI, audio and render types and the advertising components.
namespace engine {
class TypeRegistry;
}

namespace game {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterFrontendTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
