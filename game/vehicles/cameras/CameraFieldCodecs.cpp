// Scene-file readers of the camera modes' settings records. A bad record leaves the mode as it
// was (the reader hands over its copy only when every key read).
#include "engine/core/RecordReader.h"
#include "game/vehicles/cameras/CameraModes.h"

namespace Kelmar {
namespace {

using engine::RecordField;
using engine::RecordReader;

// Each table pairs a scene-file key with the member it fills. The key is a string of its own, so a
// member can be renamed freely, while a renamed key turns existing records that use the old one
// into load errors. This record holds a reference to another object, not a plain value.
constexpr RecordReader kAttachTo{"CameraAttachTo",
                                 RecordField{"attachTarget", &CameraAttachTo::attachTarget}};

// Only the settings are listed. The follow state (last aim point, smoothed velocity, heading) is
// private to the mode and gets its values in ResetView, so it has no keys here.
constexpr RecordReader kSmoothFollow{"CameraSmoothFollow",
                                     RecordField{"distance", &CameraSmoothFollow::distance},
                                     RecordField{"height", &CameraSmoothFollow::height},
                                     RecordField{"viewHeightRatio", &CameraSmoothFollow::viewHeightRatio},
                                     RecordField{"heightDamping", &CameraSmoothFollow::heightDamping},
                                     RecordField{"rotationDamping", &CameraSmoothFollow::rotationDamping},
                                     RecordField{"followVelocity", &CameraSmoothFollow::followVelocity},
                                     RecordField{"velocityDamping", &CameraSmoothFollow::velocityDamping}};

// The three axis keys take strings, the others numbers. UpdateView clamps pitch and distance
// between the min and max pairs, so each pair is expected in ascending order. A record with only
// "distance": 60 keeps the default maxDistance of 50: the orbit starts at 60 m, then the wanted
// distance is clamped to 50 and the damped one eases in.
constexpr RecordReader kMouseOrbit{"CameraMouseOrbit",
                                   RecordField{"distance", &CameraMouseOrbit::distance},
                                   RecordField{"minVerticalAngle", &CameraMouseOrbit::minVerticalAngle},
                                   RecordField{"maxVerticalAngle", &CameraMouseOrbit::maxVerticalAngle},
                                   RecordField{"horizontalSpeed", &CameraMouseOrbit::horizontalSpeed},
                                   RecordField{"verticalSpeed", &CameraMouseOrbit::verticalSpeed},
                                   RecordField{"orbitDamping", &CameraMouseOrbit::orbitDamping},
                                   RecordField{"minDistance", &CameraMouseOrbit::minDistance},
                                   RecordField{"maxDistance", &CameraMouseOrbit::maxDistance},
                                   RecordField{"distanceSpeed", &CameraMouseOrbit::distanceSpeed},
                                   RecordField{"distanceDamping", &CameraMouseOrbit::distanceDamping},
                                   RecordField{"horizontalAxis", &CameraMouseOrbit::horizontalAxis},
                                   RecordField{"verticalAxis", &CameraMouseOrbit::verticalAxis},
                                   RecordField{"distanceAxis", &CameraMouseOrbit::distanceAxis}};

// "enableMovement": true alone moves nothing, because the three movement axes default to empty
// names and those read 0; a record that wants movement must name its axes as well. The zoom axis
// does have a default, so zooming works without any key.
constexpr RecordReader kLookAt{"CameraLookAt",
                               RecordField{"damping", &CameraLookAt::damping},
                               RecordField{"minFov", &CameraLookAt::minFov},
                               RecordField{"maxFov", &CameraLookAt::maxFov},
                               RecordField{"fovSpeed", &CameraLookAt::fovSpeed},
                               RecordField{"fovDamping", &CameraLookAt::fovDamping},
                               RecordField{"fovAxis", &CameraLookAt::fovAxis},
                               RecordField{"enableMovement", &CameraLookAt::enableMovement},
                               RecordField{"movementSpeed", &CameraLookAt::movementSpeed},
                               RecordField{"movementDamping", &CameraLookAt::movementDamping},
                               RecordField{"forwardAxis", &CameraLookAt::forwardAxis},
                               RecordField{"sidewaysAxis", &CameraLookAt::sidewaysAxis},
                               RecordField{"verticalAxis", &CameraLookAt::verticalAxis}};

}  // namespace
}  // namespace Kelmar

namespace engine {

using Kelmar::CameraAttachTo;
using Kelmar::CameraLookAt;
using Kelmar::CameraMouseOrbit;
using Kelmar::CameraSmoothFollow;

// These members are defined inside namespace engine because a specialisation's members must be
// defined in a namespace that encloses the template.
bool FieldCodec<CameraAttachTo>::Read(const nlohmann::json& v, CameraAttachTo& out, LinkResolver& links,
                                      std::string& err) {
    return Kelmar::kAttachTo.Read(v, out, links, err);
}

// attachTarget is the one reference among the recorded settings of the four modes, so this is the
// one Remap that has work to do; the other three are empty in the header. A reference added to
// another mode's record would need the same treatment there.
void FieldCodec<CameraAttachTo>::Remap(CameraAttachTo& mode, const RemapFn& remap) {
    Kelmar::kAttachTo.Remap(mode, remap);
}

bool FieldCodec<CameraSmoothFollow>::Read(const nlohmann::json& v, CameraSmoothFollow& out,
                                          LinkResolver& links, std::string& err) {
    return Kelmar::kSmoothFollow.Read(v, out, links, err);
}

bool FieldCodec<CameraMouseOrbit>::Read(const nlohmann::json& v, CameraMouseOrbit& out, LinkResolver& links,
                                        std::string& err) {
    return Kelmar::kMouseOrbit.Read(v, out, links, err);
}

// The camera found by Initialize and the saved field of view are run-time state, so reading a
// record does not look for a camera.
bool FieldCodec<CameraLookAt>::Read(const nlohmann::json& v, CameraLookAt& out, LinkResolver& links,
                                    std::string& err) {
    return Kelmar::kLookAt.Read(v, out, links, err);
}

}  // namespace engine
