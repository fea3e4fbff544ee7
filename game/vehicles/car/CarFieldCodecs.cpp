// Scene-file readers of the car's settings records.
#include "game/vehicles/car/GroundMaterial.h"
#include "game/vehicles/car/RecordCodec.h"
#include "game/vehicles/car/WheelData.h"

namespace engine {

using Kelmar::detail::CheckRecordKeys;
using Kelmar::detail::ReadRecordKey;

bool FieldCodec<std::shared_ptr<Kelmar::GroundMaterial>>::Read(const nlohmann::json& v,
                                                               std::shared_ptr<Kelmar::GroundMaterial>& out,
                                                               LinkResolver& links, std::string& err) {
    if (!CheckRecordKeys(v, {"physicMaterial", "grip", "drag", "marksRenderer", "particleEmitter", "surfaceType"},
                         "GroundMaterial", err))
        return false;
    auto m = std::make_shared<Kelmar::GroundMaterial>();
    if (!ReadRecordKey(v, "physicMaterial", m->physicMaterial, links, err)) return false;
    // A null material is allowed: the entry then stands for colliders without one.
    if (!ReadRecordKey(v, "grip", m->grip, links, err)) return false;
    if (!ReadRecordKey(v, "drag", m->drag, links, err)) return false;
    if (!ReadRecordKey(v, "marksRenderer", m->marksRenderer, links, err)) return false;
    if (!ReadRecordKey(v, "particleEmitter", m->particleEmitter, links, err)) return false;
    if (!ReadRecordKey(v, "surfaceType", m->surfaceType, links, err)) return false;
    if (m->surfaceType != Kelmar::SurfaceType::Hard && m->surfaceType != Kelmar::SurfaceType::Soft) {
        err = "surfaceType: expected 0 (Hard) or 1 (Soft)";
        return false;
    }
    out = std::move(m);
    return true;
}

void FieldCodec<std::shared_ptr<Kelmar::GroundMaterial>>::Remap(std::shared_ptr<Kelmar::GroundMaterial>& m,
                                                                const RemapFn& remap) {
    if (!m) return;
    m = std::make_shared<Kelmar::GroundMaterial>(*m);
    FieldCodec<Ref<Behaviour>>::Remap(m->marksRenderer, remap);
    FieldCodec<Ref<Behaviour>>::Remap(m->particleEmitter, remap);
}

bool FieldCodec<Kelmar::Wheel>::Read(const nlohmann::json& v, Kelmar::Wheel& out, LinkResolver& links,
                                     std::string& err) {
    if (!CheckRecordKeys(v,
                         {"wheelCollider", "wheelTransform", "caliperTransform", "steer", "drive", "brake", "handbrake"},
                         "Wheel", err))
        return false;
    Kelmar::Wheel w;
    if (!ReadRecordKey(v, "wheelCollider", w.wheelCollider, links, err)) return false;
    if (!ReadRecordKey(v, "wheelTransform", w.wheelTransform, links, err)) return false;
    if (!ReadRecordKey(v, "caliperTransform", w.caliperTransform, links, err)) return false;
    if (!ReadRecordKey(v, "steer", w.steer, links, err)) return false;
    if (!ReadRecordKey(v, "drive", w.drive, links, err)) return false;
    if (!ReadRecordKey(v, "brake", w.brake, links, err)) return false;
    if (!ReadRecordKey(v, "handbrake", w.handbrake, links, err)) return false;
    out = w;
    return true;
}

}  // namespace engine
