// Physics settings from scene files that would wrap, turn into inf or allocate without bound.
#include "PhysicsTestSupport.h"

#include "engine/physics/Collider.h"

namespace physicstest {
namespace {

struct LimitCase {
    const char* what;
    const char* component;  // one component of object "A"
    const char* field;      // expected field in the error
    const char* message;    // expected part of the message
};

TEST_F(PhysicsTest, OutOfRangeSettingsAreLoadErrorsNamingTheField) {
    const LimitCase cases[] = {
        // 46341 cells a side asked for about 24 GB; 2147483647 overflowed the vertex count.
        {"grid of 46341 cells", R"({"type": "MeshCollider", "fields": {"gridCells": 46341}})",
         "MeshCollider.gridCells", "1..1024"},
        {"grid of int max cells", R"({"type": "MeshCollider", "fields": {"gridCells": 2147483647}})",
         "MeshCollider.gridCells", "1..1024"},
        {"grid past 32 bits", R"({"type": "MeshCollider", "fields": {"gridCells": 4294967297}})",
         "MeshCollider.gridCells", "1..1024"},
        {"grid of no cells", R"({"type": "MeshCollider", "fields": {"gridCells": 0}})",
         "MeshCollider.gridCells", "1..1024"},
        {"mass past float range", R"({"type": "Rigidbody", "fields": {"mass": 1e39}})", "Rigidbody.mass",
         "float range"},
        {"wheel friction past float range",
         R"({"type": "WheelCollider", "fields": {"forwardFriction": {"stiffness": -1e39}}})",
         "WheelCollider.forwardFriction", "stiffness: number"},
        {"material friction past float range",
         R"({"type": "BoxCollider", "fields": {"material": {"dynamicFriction": 1e39}}})",
         "BoxCollider.material", "float range"},
        {"material combine past 32 bits",
         R"({"type": "BoxCollider", "fields": {"material": {"frictionCombine": 4294967297}}})",
         "BoxCollider.material", "frictionCombine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text =
            std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}";
        EXPECT_FALSE(LoadScene(text, "Bad"));
        ASSERT_TRUE(lastLoadError.has_value());
        EXPECT_EQ(lastLoadError->file, "<Bad>");
        EXPECT_EQ(lastLoadError->objectPath, "A");
        EXPECT_EQ(lastLoadError->field, c.field);
        EXPECT_NE(lastLoadError->message.find(c.message), std::string::npos) << lastLoadError->ToString();
    }
}

}  // namespace
}  // namespace physicstest
