#pragma once
// Registers the fuel gauge and the repair station for scene files: "RefillFuel" and "Repairing",
// after what they build on: the level types and the advertising types (the gauge calls the ad
// managers, which in turn know the level's continue carrier, so these two sit in a library of
// their own above both).
namespace engine {
class TypeRegistry;
}

namespace game {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterFuelTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
