// Scene-file readers of the camera modes' settings records.
#include "game/vehicles/cameras/CameraModes.h"
#include "game/vehicles/car/RecordCodec.h"

namespace engine {

using Kelmar::detail::CheckRecordKeys;
using Kelmar::detail::ReadRecordKey;

// Each reader fills a copy and hands it over only when every key read, so that a bad record
// leaves the mode as it was.

bool FieldCodec<Kelmar::CameraAttachTo>::Read(const nlohmann::json& v, Kelmar::CameraAttachTo& out,
                                              LinkResolver& links, std::string& err) {
    if (!CheckRecordKeys(v, {"attachTarget"}, "CameraAttachTo", err)) return false;
    Kelmar::CameraAttachTo m = out;
    if (!ReadRecordKey(v, "attachTarget", m.attachTarget, links, err)) return false;
    out = m;
    return true;
}

void FieldCodec<Kelmar::CameraAttachTo>::Remap(Kelmar::CameraAttachTo& mode, const RemapFn& remap) {
    FieldCodec<Ref<Transform>>::Remap(mode.attachTarget, remap);
}

bool FieldCodec<Kelmar::CameraSmoothFollow>::Read(const nlohmann::json& v, Kelmar::CameraSmoothFollow& out,
                                                  LinkResolver& links, std::string& err) {
    if (!CheckRecordKeys(v,
                         {"distance", "height", "viewHeightRatio", "heightDamping", "rotationDamping",
                          "followVelocity", "velocityDamping"},
                         "CameraSmoothFollow", err))
        return false;
    Kelmar::CameraSmoothFollow m = out;
    if (!ReadRecordKey(v, "distance", m.distance, links, err)) return false;
    if (!ReadRecordKey(v, "height", m.height, links, err)) return false;
    if (!ReadRecordKey(v, "viewHeightRatio", m.viewHeightRatio, links, err)) return false;
    if (!ReadRecordKey(v, "heightDamping", m.heightDamping, links, err)) return false;
    if (!ReadRecordKey(v, "rotationDamping", m.rotationDamping, links, err)) return false;
    if (!ReadRecordKey(v, "followVelocity", m.followVelocity, links, err)) return false;
    if (!ReadRecordKey(v, "velocityDamping", m.velocityDamping, links, err)) return false;
    out = m;
    return true;
}

bool FieldCodec<Kelmar::CameraMouseOrbit>::Read(const nlohmann::json& v, Kelmar::CameraMouseOrbit& out,
                                                LinkResolver& links, std::string& err) {
    if (!CheckRecordKeys(v,
                         {"distance", "minVerticalAngle", "maxVerticalAngle", "horizontalSpeed",
                          "verticalSpeed", "orbitDamping", "minDistance", "maxDistance", "distanceSpeed",
                          "distanceDamping", "horizontalAxis", "verticalAxis", "distanceAxis"},
                         "CameraMouseOrbit", err))
        return false;
    Kelmar::CameraMouseOrbit m = out;
    if (!ReadRecordKey(v, "distance", m.distance, links, err)) return false;
    if (!ReadRecordKey(v, "minVerticalAngle", m.minVerticalAngle, links, err)) return false;
    if (!ReadRecordKey(v, "maxVerticalAngle", m.maxVerticalAngle, links, err)) return false;
    if (!ReadRecordKey(v, "horizontalSpeed", m.horizontalSpeed, links, err)) return false;
    if (!ReadRecordKey(v, "verticalSpeed", m.verticalSpeed, links, err)) return false;
    if (!ReadRecordKey(v, "orbitDamping", m.orbitDamping, links, err)) return false;
    if (!ReadRecordKey(v, "minDistance", m.minDistance, links, err)) return false;
    if (!ReadRecordKey(v, "maxDistance", m.maxDistance, links, err)) return false;
    if (!ReadRecordKey(v, "distanceSpeed", m.distanceSpeed, links, err)) return false;
    if (!ReadRecordKey(v, "distanceDamping", m.distanceDamping, links, err)) return false;
    if (!ReadRecordKey(v, "horizontalAxis", m.horizontalAxis, links, err)) return false;
    if (!ReadRecordKey(v, "verticalAxis", m.verticalAxis, links, err)) return false;
    if (!ReadRecordKey(v, "distanceAxis", m.distanceAxis, links, err)) return false;
    out = m;
    return true;
}

bool FieldCodec<Kelmar::CameraLookAt>::Read(const nlohmann::json& v, Kelmar::CameraLookAt& out,
                                            LinkResolver& links, std::string& err) {
    if (!CheckRecordKeys(
            v,
            {"damping", "minFov", "maxFov", "fovSpeed", "fovDamping", "fovAxis", "enableMovement",
             "movementSpeed", "movementDamping", "forwardAxis", "sidewaysAxis", "verticalAxis"},
            "CameraLookAt", err))
        return false;
    Kelmar::CameraLookAt m = out;
    if (!ReadRecordKey(v, "damping", m.damping, links, err)) return false;
    if (!ReadRecordKey(v, "minFov", m.minFov, links, err)) return false;
    if (!ReadRecordKey(v, "maxFov", m.maxFov, links, err)) return false;
    if (!ReadRecordKey(v, "fovSpeed", m.fovSpeed, links, err)) return false;
    if (!ReadRecordKey(v, "fovDamping", m.fovDamping, links, err)) return false;
    if (!ReadRecordKey(v, "fovAxis", m.fovAxis, links, err)) return false;
    if (!ReadRecordKey(v, "enableMovement", m.enableMovement, links, err)) return false;
    if (!ReadRecordKey(v, "movementSpeed", m.movementSpeed, links, err)) return false;
    if (!ReadRecordKey(v, "movementDamping", m.movementDamping, links, err)) return false;
    if (!ReadRecordKey(v, "forwardAxis", m.forwardAxis, links, err)) return false;
    if (!ReadRecordKey(v, "sidewaysAxis", m.sidewaysAxis, links, err)) return false;
    if (!ReadRecordKey(v, "verticalAxis", m.verticalAxis, links, err)) return false;
    out = m;
    return true;
}

}  // namespace engine
