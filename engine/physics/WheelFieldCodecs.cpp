// Scene-file readers of the wheel collider's value types.
#include "engine/core/RecordReader.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {
// The quoted names are the keys in the scene data and are separate from the member pointers, so
// renaming a member must leave its string alone. No range is stated here; the wheel solver clamps
// targetPosition to 0..1 itself, so 1.5 acts as 1.
constexpr RecordReader kJointSpring{"JointSpring", RecordField{"spring", &JointSpring::spring},
                                    RecordField{"damper", &JointSpring::damper},
                                    RecordField{"targetPosition", &JointSpring::targetPosition}};
// An extremumSlip of 0 has a meaning: the solver then treats the tyre as rigid up to its cap
// instead of dividing by it. With extremumSlip 0.4, extremumValue 1 and stiffness 2, the rising
// part has slope 2 * 1 / 0.4 = 5.
constexpr RecordReader kFrictionCurve{"WheelFrictionCurve",
                                      RecordField{"extremumSlip", &WheelFrictionCurve::extremumSlip},
                                      RecordField{"extremumValue", &WheelFrictionCurve::extremumValue},
                                      RecordField{"asymptoteSlip", &WheelFrictionCurve::asymptoteSlip},
                                      RecordField{"asymptoteValue", &WheelFrictionCurve::asymptoteValue},
                                      RecordField{"stiffness", &WheelFrictionCurve::stiffness}};
}  // namespace

// Adds no checks of its own: success, err and links are all left to the table.
bool FieldCodec<JointSpring>::Read(const nlohmann::json& v, JointSpring& out, LinkResolver& links,
                                   std::string& err) {
    return kJointSpring.Read(v, out, links, err);
}

bool FieldCodec<WheelFrictionCurve>::Read(const nlohmann::json& v, WheelFrictionCurve& out,
                                          LinkResolver& links, std::string& err) {
    return kFrictionCurve.Read(v, out, links, err);
}

}  // namespace engine
