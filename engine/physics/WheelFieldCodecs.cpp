// Scene-file readers of the wheel collider's value types.
#include <algorithm>

#include "engine/physics/WheelCollider.h"

namespace engine {

namespace {
struct NamedFloat {
    const char* key;
    float* value;
};
bool ReadFloatObject(const nlohmann::json& v, const char* type, NamedFloat* fields, int count, std::string& err) {
    if (!v.is_object()) {
        err = std::string("expected ") + type + " (an object)";
        return false;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        NamedFloat* f = std::find_if(fields, fields + count, [&](const NamedFloat& nf) { return it.key() == nf.key; });
        if (f == fields + count) {
            err = std::string(type) + ": unknown key '" + it.key() + "'";
            return false;
        }
        if (!it.value().is_number()) {
            err = std::string(type) + "." + it.key() + ": expected number";
            return false;
        }
        *f->value = it.value().get<float>();
    }
    return true;
}
}  // namespace

bool FieldCodec<JointSpring>::Read(const nlohmann::json& v, JointSpring& out, LinkResolver&, std::string& err) {
    JointSpring s = out;
    NamedFloat fields[] = {{"spring", &s.spring}, {"damper", &s.damper}, {"targetPosition", &s.targetPosition}};
    if (!ReadFloatObject(v, "JointSpring", fields, 3, err)) return false;
    out = s;
    return true;
}

bool FieldCodec<WheelFrictionCurve>::Read(const nlohmann::json& v, WheelFrictionCurve& out, LinkResolver&,
                                          std::string& err) {
    WheelFrictionCurve c = out;
    NamedFloat fields[] = {{"extremumSlip", &c.extremumSlip},
                           {"extremumValue", &c.extremumValue},
                           {"asymptoteSlip", &c.asymptoteSlip},
                           {"asymptoteValue", &c.asymptoteValue},
                           {"stiffness", &c.stiffness}};
    if (!ReadFloatObject(v, "WheelFrictionCurve", fields, 5, err)) return false;
    out = c;
    return true;
}

}  // namespace engine
