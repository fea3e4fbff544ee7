#pragma once
// What a kind of ground does to a tire: grip, rolling drag and whether it is hard or soft.
// A plain settings record; the scene's GroundMaterialManager owns the records.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicMaterial.h"

namespace Kelmar {

enum class SurfaceType : int { Hard = 0, Soft = 1 };

struct GroundMaterial {
    /// The collider material this entry stands for, compared by instance. Null stands for
    /// colliders without a material.
    std::shared_ptr<engine::PhysicMaterial> physicMaterial;
    float grip = 1.0f;  ///< multiplies the tire force limit
    float drag = 0.1f;  ///< rolling drag factor
    /// Tire-marks renderer and tire-particle emitter of the vehicle package (read only by its
    /// tire effects); may be null.
    engine::Ref<engine::Behaviour> marksRenderer;
    engine::Ref<engine::Behaviour> particleEmitter;
    SurfaceType surfaceType = SurfaceType::Hard;
};

}  // namespace Kelmar

namespace engine {

/// Scene form of one record: {"physicMaterial": "Asphalt" | {inline} | null, "grip": 1,
/// "drag": 0.1, "marksRenderer": link | null, "particleEmitter": link | null, "surfaceType": 0 | 1}.
/// Absent keys keep their defaults; unknown keys are errors. Records are shared by reference
/// (controllers' caches hold them); a copied manager gets copies of its own.
template <>
struct FieldCodec<std::shared_ptr<Kelmar::GroundMaterial>> {
    static std::string Name() { return "GroundMaterial"; }
    static bool Read(const nlohmann::json& v, std::shared_ptr<Kelmar::GroundMaterial>& out,
                     LinkResolver& links, std::string& err);
    static void Remap(std::shared_ptr<Kelmar::GroundMaterial>& m, const RemapFn& remap);
};

}  // namespace engine
