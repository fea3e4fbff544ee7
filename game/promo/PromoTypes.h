#pragma once
// Registers the cross-promotion components for scene files: "Ads", "Call" and "LoadJarClass",
// with the UI widgets the tiles draw with; installs the installed-apps plug-in stand-in on the
// Android bridge.
namespace engine {
class TypeRegistry;
}

namespace game {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterPromoTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
