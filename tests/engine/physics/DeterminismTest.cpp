#include "PhysicsTestSupport.h"
#include "tests/support/PoseHash.h"

using namespace engine;
using namespace physicstest;

namespace {

class Determinism : public PhysicsTest {
protected:
    /// A pile of 12 boxes and spheres dropped on the ground; the hash of the final poses.
    std::uint64_t RunPile() {
        std::string objects = Ground();
        for (int i = 0; i < 12; ++i) {
            const float x = static_cast<float>(i % 3) * 0.6f - 0.6f;
            const float y = 1.0f + static_cast<float>(i) * 0.8f;
            const float z = static_cast<float>(i % 2) * 0.3f;
            objects += R"(, { "name": "P)" + std::to_string(i) + R"(", "position": [)" + std::to_string(x) +
                       "," + std::to_string(y) + "," + std::to_string(z) + R"(], "rotation": [0, )" +
                       std::to_string(i * 17) +
                       R"(, 10], "components": [ { "type": "Rigidbody" }, { "type": ")" +
                       (i % 2 ? "SphereCollider" : "BoxCollider") + R"(" } ] })";
        }
        EXPECT_TRUE(LoadScene(R"({"objects": [ )" + objects + "]}"));
        Simulate(3.0f);
        testsupport::PoseHash h;
        for (int i = 0; i < 12; ++i) {
            Transform* t = Find("P" + std::to_string(i))->transform();
            h.Add(t->position()).Add(t->rotation());
        }
        return h.value;
    }
};

TEST_F(Determinism, SamePileSamePosesAcrossFreshWorlds) {
    const std::uint64_t first = RunPile();
    // A fresh world and physics system, as a new run of the program would have.
    RestartWorld();
    const std::uint64_t second = RunPile();
    EXPECT_EQ(first, second);
#if defined(NDEBUG)
    // Pinned in the optimised build only (debug builds round differently). After a change that
    // is meant to move the pile, re-record: run this test, take the hash it prints, paste it here.
    constexpr std::uint64_t kRecorded = 0x2451a5ba96a428adull;
    EXPECT_EQ(first, kRecorded) << "pile hash 0x" << std::hex << first;
#endif
    // The pile did settle on the ground rather than fall through it.
    EXPECT_GT(Find("P0")->transform()->position().y, 0.0f);
}

}  // namespace
