/*
 * Mixes the surface values of two touching colliders, keeps a per-world table of named materials,
 * and reads materials from JSON. A null material is valid throughout and stands for the shared
 * defaults when values are combined. The JSON reader resolves strings through Find, so a material
 * must be registered in the current world before data naming it is read.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/World.h"

namespace engine {

namespace {
// The named materials of a world (World service).
struct NamedMaterials {
    std::unordered_map<std::string, std::shared_ptr<PhysicMaterial>> byName;
};
// Built on first use and const, so all null materials share one set of values that callers cannot
// change.
const PhysicMaterial& Defaults() {
    static const PhysicMaterial defaults("Default");
    return defaults;
}
}  // namespace

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // The greater enumerator of the two decides, so the order of the enum is its priority. Each
    // formula is symmetric, so swapping the colliders gives the same result. For 0.4 and 0.8,
    // Average gives 0.6 and Multiply 0.32.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

float PhysicMaterial::CombinedFriction(const PhysicMaterial* a, const PhysicMaterial* b) {
    const PhysicMaterial& ma = a ? *a : Defaults();
    const PhysicMaterial& mb = b ? *b : Defaults();
    // Only the dynamic coefficient enters the result. A null side with default friction 0.6
    // against 1.0, both Average, gives 0.8.
    return Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
}

float PhysicMaterial::CombinedBounciness(const PhysicMaterial* a, const PhysicMaterial* b) {
    const PhysicMaterial& ma = a ? *a : Defaults();
    const PhysicMaterial& mb = b ? *b : Defaults();
    return Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
}

void PhysicMaterial::Register(const std::shared_ptr<PhysicMaterial>& material) {
    NamedMaterials* named = World::CurrentService<NamedMaterials>();
    // A second material of the same name replaces the first in the table; holders of the old
    // pointer keep the old one. The key is the name at this moment, so a later rename does not
    // move the entry.
    if (material && named) named->byName[material->name] = material;
}

// Returns the registered object itself, so users of one name share it. Null covers no world, no
// table and an unknown name alike.
std::shared_ptr<PhysicMaterial> PhysicMaterial::Find(const std::string& name) {
    const World* w = World::current();
    const NamedMaterials* named = w ? w->FindService<NamedMaterials>() : nullptr;
    if (!named) return nullptr;
    auto it = named->byName.find(name);
    return it == named->byName.end() ? nullptr : it->second;
}

bool FieldCodec<std::shared_ptr<PhysicMaterial>>::Read(const nlohmann::json& v,
                                                       std::shared_ptr<PhysicMaterial>& out, LinkResolver&,
                                                       std::string& err) {
    // An explicit null succeeds and selects the default surface.
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (v.is_string()) {
        out = PhysicMaterial::Find(v.get<std::string>());
        if (!out) err = "no physics material named '" + v.get<std::string>() + "'";
        return out != nullptr;
    }
    if (!v.is_object()) {
        err = "expected a physics material name or object";
        return false;
    }
    // An inline object makes a material of its own that is not entered in the table. Absent fields
    // keep their constructed values, and out is assigned only after the whole object has been
    // read, so a bad field leaves it untouched.
    auto m = std::make_shared<PhysicMaterial>();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& f = it.value();
        std::string numberError;
        auto number = [&](float& target) { return detail::ReadFloat(f, target, numberError); };
        auto combine = [&](PhysicMaterialCombine& target) {
            // The range check comes before the cast, so no value without an enumerator reaches
            // Combine from here.
            if (!detail::IsIntegerIn(f, 0, 3)) return false;
            target = static_cast<PhysicMaterialCombine>(f.get<int>());
            return true;
        };
        bool ok;
        // The comma expression assigns the name and then yields true; with a non-string the
        // assignment is skipped and ok is false.
        if (key == "name") ok = f.is_string() && (m->name = f.get<std::string>(), true);
        else if (key == "dynamicFriction") ok = number(m->dynamicFriction);
        else if (key == "staticFriction") ok = number(m->staticFriction);
        else if (key == "bounciness") ok = number(m->bounciness);
        else if (key == "frictionCombine") ok = combine(m->frictionCombine);
        else if (key == "bounceCombine") ok = combine(m->bounceCombine);
        else {
            // Unknown keys are an error, so a misspelled field is reported instead of silently
            // leaving a default.
            err = "unknown physics material field '" + key + "'";
            return false;
        }
        if (!ok) {
            err = "bad value for physics material field '" + key + "'" +
                  (numberError.empty() ? "" : ": " + numberError);
            return false;
        }
    }
    out = std::move(m);
    return true;
}

}  // namespace engine
