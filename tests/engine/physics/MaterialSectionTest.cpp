/*
 * Loads scene text with a top-level list of material declarations and checks that a collider
 * naming one ends up with the very object the lookup returns, then feeds malformed lists and
 * expects a load error that names the section.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"

namespace physicstest {
namespace {

TEST_F(PhysicsTest, SceneFilesDeclareTheNamedMaterialsTheirCollidersUse) {
    Load(R"({ "physicMaterials": [ { "name": "Ice", "dynamicFriction": 0.05, "staticFriction": 0.1 } ],
              "objects": [ { "name": "Rink", "components": [ { "type": "BoxCollider",
                             "fields": { "size": [10, 1, 10], "material": "Ice" } } ] } ] })");
    auto ice = PhysicMaterial::Find("Ice");
    ASSERT_NE(ice, nullptr);
    EXPECT_FLOAT_EQ(ice->dynamicFriction, 0.05f);
    // Compares addresses, since a copy with equal friction values would not be the declared
    // material.
    EXPECT_EQ(Get<BoxCollider>("Rink")->sharedMaterial().get(), ice.get());
}

TEST_F(PhysicsTest, ABadMaterialDeclarationIsALoadErrorOfThatSection) {
    // Each pair is a scene text and a fragment its error must contain; a bad value inside an entry
    // is located by index, hence [0].
    const std::pair<const char*, const char*> cases[] = {
        {R"({"physicMaterials": {"name": "Ice"}})", "array"},
        {R"({"physicMaterials": [{"dynamicFriction": 0.1}]})", "needs a \"name\""},
        {R"({"physicMaterials": [{"name": "Ice", "dynamicFriction": "slippery"}]})", "[0]"},
    };
    for (auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LoadScene(text, "Bad"));
        ASSERT_TRUE(lastLoadError.has_value());
        EXPECT_EQ(lastLoadError->field, "physicMaterials");
        EXPECT_NE(lastLoadError->message.find(message), std::string::npos) << lastLoadError->ToString();
    }
}

}  // namespace
}  // namespace physicstest
