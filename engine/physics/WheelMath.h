#pragma once
// Private to engine/physics: the wheel step's small math.
#include <btBulletDynamicsCommon.h>

#include "engine/math/Vector.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine::wheelmath {

constexpr float kMinSlipSpeed = 1.0f;  // m/s: slip ratios and angles never divide by less

// The solver's small math, on the engine's plain vectors (Bullet's carry a fourth component).
using V3 = Vector3;
constexpr float Dot(const V3& a, const V3& b) { return V3::Dot(a, b); }
constexpr V3 Cross(const V3& a, const V3& b) { return V3::Cross(a, b); }
constexpr V3 Mul(const V3& a, const V3& b) { return V3::Scale(a, b); }
struct Mat3 {
    V3 r0, r1, r2;  // rows
    constexpr V3 operator*(const V3& v) const { return {Dot(r0, v), Dot(r1, v), Dot(r2, v)}; }
};
inline Mat3 ToMat3(const btMatrix3x3& m) {
    return {FromBt(m.getRow(0)), FromBt(m.getRow(1)), FromBt(m.getRow(2))};
}

}  // namespace engine::wheelmath
