#pragma once
// Every component type the scene files may name, from every library linked into the game.

namespace app {

/// Registers the component types of the engine and game libraries with the TypeRegistry.
/// Call once, before the first scene loads; each library's own registration function is
/// called from here as the library gains components.
void RegisterAllTypes();

}  // namespace app
