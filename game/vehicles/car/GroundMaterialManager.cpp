/*
 * Finds a ground material by a linear search that compares physics materials by address, so an
 * equal but separate material does not match, and exposes the table to scene files.
 */
#include "game/vehicles/car/GroundMaterialManager.h"

#include "engine/core/TypeRegistry.h"

namespace Kelmar {

std::shared_ptr<GroundMaterial> GroundMaterialManager::GetGroundMaterial(
    const engine::PhysicMaterial* material) const {
    for (const auto& entry : groundMaterials)
        if (entry && entry->physicMaterial.get() == material) return entry;
    return nullptr;
}

void GroundMaterialManager::Reflect(engine::TypeBuilder<GroundMaterialManager>& t) {
    t.Field("groundMaterials", &GroundMaterialManager::groundMaterials);
}

}  // namespace Kelmar
