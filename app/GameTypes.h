#pragma once
// Every component type the scene files may name, from every library linked into the game.

namespace app {

/// Registers the component types of the engine and game libraries with the TypeRegistry,
/// before the first scene loads; calling it again is harmless. A library that gains a module of
/// types nothing here registers yet is added here.
void RegisterAllTypes();

}  // namespace app
