// Scene-file readers of the car's settings records.
#include "engine/core/RecordReader.h"
#include "game/vehicles/car/GroundMaterial.h"
#include "game/vehicles/car/WheelData.h"

namespace Kelmar {
namespace {

using engine::RecordField;
using engine::RecordReader;

// A null physicMaterial is allowed: the entry then stands for colliders without one.
constexpr RecordReader kGroundMaterial{"GroundMaterial",
                                       RecordField{"physicMaterial", &GroundMaterial::physicMaterial},
                                       RecordField{"grip", &GroundMaterial::grip},
                                       RecordField{"drag", &GroundMaterial::drag},
                                       RecordField{"marksRenderer", &GroundMaterial::marksRenderer},
                                       RecordField{"particleEmitter", &GroundMaterial::particleEmitter},
                                       RecordField{"surfaceType", &GroundMaterial::surfaceType}};

// Both Read and Remap of a wheel walk this table, so a new Wheel field needs a row here before
// scene files can set it.
constexpr RecordReader kWheel{"Wheel",
                              RecordField{"wheelCollider", &Wheel::wheelCollider},
                              RecordField{"wheelTransform", &Wheel::wheelTransform},
                              RecordField{"caliperTransform", &Wheel::caliperTransform},
                              RecordField{"steer", &Wheel::steer},
                              RecordField{"drive", &Wheel::drive},
                              RecordField{"brake", &Wheel::brake},
                              RecordField{"handbrake", &Wheel::handbrake}};

}  // namespace
}  // namespace Kelmar

namespace engine {

using Kelmar::GroundMaterial;
using Kelmar::Wheel;

// Fills a fresh record and hands it over only when everything is valid, so a failed read leaves
// `out` as it was.
bool FieldCodec<std::shared_ptr<GroundMaterial>>::Read(const nlohmann::json& v,
                                                       std::shared_ptr<GroundMaterial>& out,
                                                       LinkResolver& links, std::string& err) {
    auto m = std::make_shared<GroundMaterial>();
    if (!Kelmar::kGroundMaterial.Read(v, *m, links, err)) return false;
    // The enum can hold any int, so a number such as 2 would otherwise pass as a surface that is
    // neither hard nor soft.
    if (m->surfaceType != Kelmar::SurfaceType::Hard && m->surfaceType != Kelmar::SurfaceType::Soft) {
        err = "surfaceType: expected 0 (Hard) or 1 (Soft)";
        return false;
    }
    out = std::move(m);
    return true;
}

// After a manager is copied, both managers' entries point at the same records. Each entry is
// therefore cloned before its links are redirected; remapping in place would also redirect the
// original's links. The clone shares the physicMaterial pointer, so matching by instance still
// works.
void FieldCodec<std::shared_ptr<GroundMaterial>>::Remap(std::shared_ptr<GroundMaterial>& m,
                                                        const RemapFn& remap) {
    // Null entries are legal in the table and stay null.
    if (!m) return;
    m = std::make_shared<GroundMaterial>(*m);
    Kelmar::kGroundMaterial.Remap(*m, remap);
}

bool FieldCodec<Wheel>::Read(const nlohmann::json& v, Wheel& out, LinkResolver& links, std::string& err) {
    // Starts from defaults, so absent keys do not inherit what `out` held before.
    Wheel w;
    if (!Kelmar::kWheel.Read(v, w, links, err)) return false;
    out = w;
    return true;
}

// A wheel is held by value, so it needs no clone first.
void FieldCodec<Wheel>::Remap(Wheel& w, const RemapFn& remap) { Kelmar::kWheel.Remap(w, remap); }

}  // namespace engine
