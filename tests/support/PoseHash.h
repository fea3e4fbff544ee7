#pragma once
// One hash of simulation results for determinism tests: FNV-1a (64 bit) over the bits of floats,
// so that any change of any bit shows. Fold poses and velocities in a fixed order.
//
//   PoseHash h;
//   h.Add(t->position()).Add(t->rotation()).Add(body->velocity());
//   EXPECT_EQ(h.value, kRecorded);
#include <cstdint>
#include <cstring>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace testsupport {

struct PoseHash {
    std::uint64_t value = 1469598103934665603ull;

    PoseHash& Add(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int k = 0; k < 4; ++k) {
            value ^= (bits >> (8 * k)) & 0xFFu;
            value *= 1099511628211ull;
        }
        return *this;
    }
    PoseHash& Add(const engine::Vector3& v) { return Add(v.x).Add(v.y).Add(v.z); }
    PoseHash& Add(const engine::Quaternion& q) { return Add(q.x).Add(q.y).Add(q.z).Add(q.w); }
};

}  // namespace testsupport
