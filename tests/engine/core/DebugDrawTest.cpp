/*
 * Checks that debug lines leave the shared list when their game time is up, or with the frame if
 * no duration was given, and that the list has a cap.
 */
#include <gtest/gtest.h>

#include "engine/core/DebugDraw.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using namespace engine;
using DebugDrawTest = testsupport::HeadlessFixture;

TEST_F(DebugDrawTest, LinesLiveForTheirDurationOfGameTime) {
    Debug::DrawLine(Vector3::zero(), Vector3::up(), Color::red(), 1.0f);
    Debug::DrawRay(Vector3::zero(), Vector3::right());  // this frame only
    EXPECT_EQ(DebugDraw::Lines().size(), 2u);
    Step();
    ASSERT_EQ(DebugDraw::Lines().size(), 1u);
    EXPECT_TRUE(DebugDraw::Lines()[0].end == Vector3::up());
    Simulate(1.1f);
    EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST_F(DebugDrawTest, ALongLivedFloodIsCapped) {
    // With 60 s to live and no frame stepped, none can expire, so only the cap limits the count.
    for (std::size_t i = 0; i < DebugDraw::kMaxLines + 100; ++i)
        Debug::DrawLine(Vector3::zero(), Vector3::one(), Color::white(), 60.0f);
    EXPECT_LE(DebugDraw::Lines().size(), DebugDraw::kMaxLines);
    DebugDraw::Clear();
    EXPECT_TRUE(DebugDraw::Lines().empty());
}

}  // namespace
