#pragma once
// The scene's table from physics materials to ground materials. One per scene; vehicle
// controllers find it when they are enabled and look entries up only when the material under a
// wheel (or a contact) changes.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/vehicles/car/GroundMaterial.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Kelmar {

class GroundMaterialManager : public engine::Behaviour {
public:
    /// Searched in order; the first match wins. Null entries are skipped.
    std::vector<std::shared_ptr<GroundMaterial>> groundMaterials;

    /// The first entry whose physicMaterial is the same instance as `material` (null matches an
    /// entry whose physicMaterial is null), or null when none matches.
    std::shared_ptr<GroundMaterial> GetGroundMaterial(const engine::PhysicMaterial* material) const;

    static void Reflect(engine::TypeBuilder<GroundMaterialManager>& t);
};

}  // namespace Kelmar
