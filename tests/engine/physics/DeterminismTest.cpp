#include <cstring>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

class Determinism : public PhysicsTest {
protected:
    /// A pile of 12 boxes and spheres dropped on the ground; FNV-1a over the final poses.
    std::uint64_t RunPile() {
        std::string objects = Ground();
        for (int i = 0; i < 12; ++i) {
            const float x = static_cast<float>(i % 3) * 0.6f - 0.6f;
            const float y = 1.0f + static_cast<float>(i) * 0.8f;
            const float z = static_cast<float>(i % 2) * 0.3f;
            objects += R"(, { "name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) + "," +
                       std::to_string(y) + "," + std::to_string(z) + R"(], "rotation": [0, )" + std::to_string(i * 17) +
                       R"(, 10], "components": [ { "type": "Rigidbody" }, { "type": ")" +
                       (i % 2 ? "SphereCollider" : "BoxCollider") + R"(" } ] })";
        }
        EXPECT_TRUE(LoadScene(R"({"objects": [ )" + objects + "]}"));
        Simulate(3.0f);
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](float f) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            for (int k = 0; k < 4; ++k) {
                h ^= (bits >> (8 * k)) & 0xFFu;
                h *= 1099511628211ull;
            }
        };
        for (int i = 0; i < 12; ++i) {
            Transform* t = Find("P" + std::to_string(i))->transform();
            const Vector3 p = t->position();
            const Quaternion q = t->rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
        }
        return h;
    }
};

TEST_F(Determinism, SamePileSamePosesAcrossFreshWorlds) {
    const std::uint64_t first = RunPile();
    // A fresh world and physics system, as a new run of the program would have.
    RestartWorld();
    const std::uint64_t second = RunPile();
    EXPECT_EQ(first, second);
    // The pile did settle on the ground rather than fall through it.
    EXPECT_GT(Find("P0")->transform()->position().y, 0.0f);
}

}  // namespace
