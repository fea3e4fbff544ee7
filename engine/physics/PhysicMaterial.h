#pragma once
// Surface properties of a collider: friction and bounciness, with the rule that decides the
// value of a pair of surfaces. A material is known by its instance, never by its values: two
// materials with equal values are different materials (ground-material tables rely on that),
// so colliders share one through std::shared_ptr and code compares the pointers.
//
// Scene files name a material registered with PhysicMaterial::Register ("material": "Asphalt")
// or describe one inline ("material": {"name": "Ice", "dynamicFriction": 0.05, ...}; every inline
// description makes a new material). An unknown name is a load error.
#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"

namespace engine {

/// How the two values of a contact pair combine. When the two colliders ask for different
/// modes, the one listed later wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine : int { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

class PhysicMaterial {
public:
    explicit PhysicMaterial(std::string materialName = "New Material") : name(std::move(materialName)) {}
    PhysicMaterial(const PhysicMaterial&) = delete;  // identity is the instance: no copies
    PhysicMaterial& operator=(const PhysicMaterial&) = delete;

    std::string name;
    float dynamicFriction = 0.6f;  ///< 0..1 (more allowed), friction while sliding
    float staticFriction = 0.6f;   ///< 0..1 (more allowed), friction at rest
    float bounciness = 0.0f;       ///< 0 no bounce .. 1 no energy lost
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    /// Combines the values of two surfaces by the winning mode of the two.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
    /// Friction and bounciness of a pair; a null material counts as the default values
    /// (0.6 / 0.6 / 0, Average).
    static float CombinedFriction(const PhysicMaterial* a, const PhysicMaterial* b);
    static float CombinedBounciness(const PhysicMaterial* a, const PhysicMaterial* b);

    // Named materials for scene files, kept by the current world (a new world knows none; with no
    // world running Register does nothing). Registering a name again replaces the entry (the old
    // material lives on in the colliders that hold it).
    static void Register(const std::shared_ptr<PhysicMaterial>& material);
    /// The current world's material of that name, or null.
    static std::shared_ptr<PhysicMaterial> Find(const std::string& name);
};

template <>
struct FieldCodec<std::shared_ptr<PhysicMaterial>> {
    static std::string Name() { return "physics material (registered name or inline object)"; }
    static bool Read(const nlohmann::json& v, std::shared_ptr<PhysicMaterial>& out, LinkResolver&,
                     std::string& err);
    static void Remap(std::shared_ptr<PhysicMaterial>&, const RemapFn&) {}  // copies share the material
};

}  // namespace engine
