// Skid marks on a wheel collider's object: laid while enabled and grounded, broken by a disable,
// capped at maxMarks; and the bike switching them with its wheels' ground contact.
#include <gtest/gtest.h>

#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/motorbike/SkidMarks.h"
#include "tests/support/PhysicsFixture.h"

namespace {

using namespace engine;
using Motorbike::SkidMarks;

// A wheeled box pushed along the ground at 5 m/s.
constexpr const char* kCart = R"({"name": "Cart", "position": [0, 0.6, 0], "components": [
    {"type": "Rigidbody", "fields": {"mass": 100}},
    {"type": "BoxCollider", "fields": {"size": [1, 0.2, 2]}}],
  "children": [
    {"name": "W0", "position": [-0.5, -0.2, 0.8], "components": [{"type": "WheelCollider", "fields": {"radius": 0.3}}]},
    {"name": "W1", "position": [0.5, -0.2, 0.8], "components": [{"type": "WheelCollider", "fields": {"radius": 0.3}}]},
    {"name": "W2", "position": [-0.5, -0.2, -0.8], "components": [{"type": "WheelCollider", "fields": {"radius": 0.3}},
                                                                  {"type": "SkidMarks", "fields": {"maxMarks": 5, "minDistance": 0.5}}]},
    {"name": "W3", "position": [0.5, -0.2, -0.8], "components": [{"type": "WheelCollider", "fields": {"radius": 0.3}}]}]})";

class SkidMarksTest : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Motorbike::RegisterMotorbikePackageTypes();
        // The ground comes first, then a comma and the cart, because kCart is a bare object
        // without separators.
        ASSERT_TRUE(LoadScene(std::string(R"({"objects": [)") + GroundJson(100.0f) + "," + kCart + "]}"));
        marks = Find("Cart/W2")->GetComponent<SkidMarks>();
        body = Find("Cart")->GetComponent<Rigidbody>();
    }
    // Sets the forward speed again before each frame, so friction cannot slow the cart, and keeps
    // the vertical speed so that it still falls and rests on its wheels. A leftover part of a
    // frame is dropped.
    void Roll(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frameDt); ++i) {
            body->setVelocity(Vector3(0, body->velocity().y, 5.0f));
            Step(1);
        }
    }
    SkidMarks* marks = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(SkidMarksTest, LaysATrailOnTheGroundWhileEnabledCappedAtMaxMarks) {
    // The cart starts above the ground and needs this time to land, as marks are laid only on
    // contact.
    Simulate(0.5f);
    Roll(0.5f);  // 2.5 m: 0.5 m apart
    ASSERT_GE(marks->segments().size(), 3u);
    for (const auto& s : marks->segments()) {
        // The trail lies just above the ground and under W2, whose local x is -0.5. A segment can
        // end only on a frame, so its length may pass minDistance by what the wheel travels in one
        // frame.
        EXPECT_NEAR(s.start.y, 0.02f, 0.01f);
        EXPECT_NEAR(s.start.x, -0.5f, 0.05f);
        EXPECT_NEAR((s.end - s.start).magnitude(), 0.5f, 0.11f);
    }
    EXPECT_FALSE(DebugDraw::Lines().empty()) << "drawn";
    // Two seconds at 5 m/s are 10 m, room for about 20 segments, so the cap of 5 is surely
    // reached.
    Roll(2.0f);
    EXPECT_EQ(marks->segments().size(), 5u) << "the oldest make way";
}

TEST_F(SkidMarksTest, DisabledLaysNothingAndBreaksTheTrail) {
    Simulate(0.5f);
    marks->setEnabled(false);
    Roll(1.0f);
    EXPECT_TRUE(marks->segments().empty());
    marks->setEnabled(true);
    Step(1);
    // Taken after the cart has rolled some 5 m with marks off. A trail joined to the old place
    // would begin metres behind this.
    const float z = body->transform()->position().z;
    Roll(0.4f);
    ASSERT_FALSE(marks->segments().empty());
    // W2 sits 0.8 behind the cart's centre, and 0.2 is slack.
    EXPECT_GT(marks->segments().front().start.z, z - 0.8f - 0.2f) << "starts where the wheel is now";
}

}  // namespace
