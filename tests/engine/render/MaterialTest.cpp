/*
 * Checks how materials are shared, copied, filled and loaded, and with them textures and layer
 * names. A renderer points to a shared material until its own is asked for; from then on it draws
 * with a private copy, while the shader stays common to all materials that use it. Scene text goes
 * through LoadScene, after which the tests look up the objects by name and read their components,
 * or read lastLoadError if loading failed. Bad arguments to textures and layers do not throw: they
 * log errors, which the tests count.
 */
#include "RenderTestSupport.h"
#include "engine/core/Object.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skybox.h"
#include "engine/render/Texture.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

class MaterialTest : public RenderFixture {};

// material() copies the shared material on first use and puts the copy in its place, so
// sharedMaterial() returns the copy from then on. Whoever only wants to read should call
// sharedMaterial(), or the renderer leaves the shared material for good.
TEST_F(MaterialTest, FirstMaterialAccessMakesAnOwnCopyAndLaterOnesReuseIt) {
    auto shared = std::make_shared<Material>("Water");
    shared->name = "Ocean";
    shared->SetFloat("_Alpha", 0.5f);
    MeshRenderer* a = MakeBox("A", Vector3::zero());
    MeshRenderer* b = MakeBox("B", Vector3::zero());
    a->setSharedMaterial(shared);
    b->setSharedMaterial(shared);

    std::shared_ptr<Material> own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(a->material(), own);
    EXPECT_EQ(a->sharedMaterial(), own);  // the renderer now draws with its copy
    EXPECT_EQ(own->name, "Ocean (Instance)");
    // The shader is the same object and not a copy; only the material's own values are duplicated.
    EXPECT_EQ(own->shader, shared->shader);
    EXPECT_FLOAT_EQ(own->GetFloat("_Alpha"), 0.5f);

    // A change to the copy must reach neither the shared material nor the other renderer that uses
    // it.
    own->SetColor("_TintColor", Color::red());
    EXPECT_FALSE(shared->HasProperty("_TintColor"));
    EXPECT_EQ(b->sharedMaterial(), shared);

    // Going back to a shared material drops the copy; the next access copies anew.
    a->setSharedMaterial(shared);
    EXPECT_EQ(a->sharedMaterial(), shared);
    // The test still holds the first copy in own, so the new one cannot land at the same address
    // and pass for it.
    EXPECT_NE(a->material(), own);

    // No material at all: the own one is a fresh default.
    MeshRenderer* c = MakeBox("C", Vector3::zero());
    // Asking for the shared material creates nothing; only material() makes the default one.
    EXPECT_EQ(c->sharedMaterial(), nullptr);
    ASSERT_NE(c->material(), nullptr);
    EXPECT_TRUE(c->material()->color() == Color::white());
}

// Instantiate copies the reference to the material, not the material itself. The split comes when
// the copy asks for its own, and the original keeps the shared one.
TEST_F(MaterialTest, CopiesOfAnObjectShareItsMaterialUntilTheyTakeTheirOwn) {
    auto shared = std::make_shared<Material>();
    MeshRenderer* original = MakeBox("Original", Vector3::zero());
    original->setSharedMaterial(shared);
    GameObject* copy = Object::Instantiate(original->gameObject());
    auto* copied = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copied->sharedMaterial(), shared);
    EXPECT_NE(copied->material(), shared);
    EXPECT_EQ(original->sharedMaterial(), shared);
}

// Reading a name that was never set gives a neutral value: 0, the clear colour, no texture or the
// identity matrix. Such a read does not create the property.
TEST_F(MaterialTest, PropertiesAreNamedPerKindWithQuietDefaults) {
    Material m;
    EXPECT_EQ(m.shader->name(), "Standard");
    EXPECT_TRUE(m.color() == Color::white());
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_TRUE(m.GetColor("_Missing") == Color::clear());
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
    EXPECT_TRUE(m.GetMatrix("_Missing").isIdentity());
    EXPECT_FALSE(m.HasProperty("_Missing"));

    auto tex = std::make_shared<RenderTexture>(256, 256, 16);
    // Scales by a half first and then shifts by a half, which takes coordinates from -1..1 to
    // 0..1: -1 becomes 0 and 1 becomes 1.
    const Matrix4x4 proj =
        Matrix4x4::Translate(Vector3(0.5f, 0.5f, 0.5f)) * Matrix4x4::Scale(Vector3(0.5f, 0.5f, 0.5f));
    m.SetFloat("_Alpha", 0.7f);
    m.SetTexture("_ReflectionTex", tex);
    m.SetMatrix("_ProjMatrix", proj);
    // setColor is a shorthand for the property "_Color", as the read by name below shows.
    m.setColor(Color::blue());
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 0.7f);
    EXPECT_EQ(m.GetTexture("_ReflectionTex"), tex);
    EXPECT_TRUE(m.GetMatrix("_ProjMatrix") == proj);
    EXPECT_TRUE(m.GetColor("_Color") == Color::blue());
    // A float of a name is not a colour of that name.
    EXPECT_TRUE(m.GetColor("_Alpha") == Color::clear());
    EXPECT_TRUE(m.HasProperty("_ProjMatrix"));
}

// Materials made with the same shader name get the same shader object, so a limit set through one
// shows in the others and in copies. -1 means that no limit was set. The names are used by this
// test alone because the limit sits on the shared shader and not on a material.
TEST_F(MaterialTest, LevelOfDetailLimitBelongsToTheShaderOfEveryMaterialUsingIt) {
    Material a("OceanShaderForLodTest");
    Material b("OceanShaderForLodTest");
    Material other("OtherShaderForLodTest");
    EXPECT_EQ(a.shader->maximumLOD(), -1);
    a.shader->setMaximumLOD(250);
    EXPECT_EQ(b.shader->maximumLOD(), 250);
    EXPECT_EQ(Material(a).shader->maximumLOD(), 250);
    EXPECT_EQ(other.shader->maximumLOD(), -1);
}

// Materials are written inside the component that uses them, and enumerations and masks as plain
// numbers: mesh 4 is the plane and clearFlags 2 the solid colour. Fields left out keep their
// defaults.
TEST_F(MaterialTest, SceneFilesDescribeMaterialsAndRenderSettingsInline) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
      {"name": "Sea", "components": [{"type": "MeshRenderer", "fields": {"mesh": 4, "material":
          {"name": "Ocean", "shader": "Water", "color": [0, 0.3, 0.6, 0.8],
           "floats": {"_ReflectionIntensity": 0.5}, "colors": {"_TintColor": "#ffffff80"}}}}]},
      {"name": "Cam", "tag": "MainCamera", "components": [
          {"type": "Camera", "fields": {"depth": -1, "fieldOfView": 45, "nearClipPlane": 0.5, "farClipPlane": 300,
                                        "clearFlags": 2, "backgroundColor": "#102030", "cullingMask": -17}},
          {"type": "Skybox", "fields": {"material": {"name": "Sky"}}}]},
      {"name": "Sun", "components": [{"type": "Light", "fields": {"color": [1, 0.9, 0.8], "intensity": 1.2}}]},
      {"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {
          "emission": {"rateOverTime": 25}, "startColor": [0.5, 0.5, 0.5], "startLifetime": 2, "startSize": 0.3,
          "playOnAwake": false}}]}
    ]})"))
        << lastLoadError->ToString();

    auto* sea = Find("Sea")->GetComponent<MeshRenderer>();
    EXPECT_EQ(sea->mesh, PrimitiveMesh::Plane);
    ASSERT_NE(sea->sharedMaterial(), nullptr);
    const Material& m = *sea->sharedMaterial();
    EXPECT_EQ(m.name, "Ocean");
    EXPECT_EQ(m.shader->name(), "Water");
    // Colours can be given as a list of numbers or as a hex string; this one is a list with its
    // alpha as the fourth number.
    EXPECT_TRUE(m.color() == Color(0, 0.3f, 0.6f, 0.8f));
    EXPECT_FLOAT_EQ(m.GetFloat("_ReflectionIntensity"), 0.5f);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(m.GetColor("_TintColor").a, 128.0f / 255.0f, 1e-6f);

    auto* cam = Find("Cam")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->depth, -1);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_FLOAT_EQ(cam->farClipPlane, 300);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    // -17 in the scene is ~16, every bit set except bit 4, so the camera draws all layers but
    // Water.
    EXPECT_EQ(cam->cullingMask, ~(1 << 4));
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(Find("Cam")->GetComponent<Skybox>()->material->name, "Sky");
    EXPECT_FLOAT_EQ(Find("Sun")->GetComponent<Light>()->intensity, 1.2f);

    auto* smoke = Find("Smoke")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(smoke->emission.enabled);  // not named: keeps its default
    EXPECT_FLOAT_EQ(smoke->emission.rateOverTime, 25);
    // playOnAwake is false in the scene, so loading alone must not start the system.
    EXPECT_FALSE(smoke->isPlaying());
}

// Each fragment becomes the only component of an object named "A". Loading has to fail, with an
// error that gives the object's path and names the faulty key or value.
TEST_F(MaterialTest, BadMaterialAndEmissionDataAreLoadErrors) {
    struct Case {
        const char* component;
        const char* message;
    };
    // The messages are parts to search for, not whole texts, so the wording around them may
    // change.
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "fields": {"material": "Ocean"}})", "expected a material object"},
        {R"({"type": "MeshRenderer", "fields": {"material": {"colour": [1, 1, 1]}}})",
         "unknown material key 'colour'"},
        {R"({"type": "MeshRenderer", "fields": {"material": {"color": "red"}}})", "material \"color\""},
        {R"({"type": "MeshRenderer", "fields": {"material": {"floats": {"_Alpha": "x"}}}})", "_Alpha"},
        {R"({"type": "MeshRenderer", "fields": {"material": {"shader": 3}}})", "\"shader\""},
        {R"({"type": "ParticleSystem", "fields": {"emission": {"rate": 5}}})", "unknown emission key 'rate'"},
        {R"({"type": "ParticleSystem", "fields": {"emission": 5}})", "expected emission"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_FALSE(
            LoadScene(std::string(R"({"objects": [{"name": "A", "components": [)") + c.component + "]}]}"));
        // This must be an ASSERT, since the lines below read the optional's value.
        ASSERT_TRUE(lastLoadError.has_value());
        EXPECT_EQ(lastLoadError->objectPath, "A");
        EXPECT_NE(lastLoadError->message.find(c.message), std::string::npos) << lastLoadError->ToString();
    }
}

// Writing and reading treat outside coordinates differently: a write is dropped, a read is clamped
// to the nearest edge. (9, 9) would clamp to (3, 1), so the check right after that write shows it
// did not land in the corner.
TEST_F(MaterialTest, TexturesKeepSizeDepthAndPixels) {
    Texture2D t(4, 2);
    // A new texture is opaque black and not transparent.
    EXPECT_TRUE(t.GetPixel(3, 1) == Color32(0, 0, 0, 255));
    t.SetPixel(3, 1, Color32(10, 20, 30, 40));
    t.SetPixel(9, 9, Color32(1, 1, 1, 1));  // outside: ignored
    EXPECT_TRUE(t.GetPixel(3, 1) == Color32(10, 20, 30, 40));
    EXPECT_TRUE(t.GetPixel(50, 7) == Color32(10, 20, 30, 40));  // clamped to the corner
    EXPECT_EQ(t.GetPixels32().size(), 8u);
    // Three pixels do not fit a 4 by 2 texture, which needs eight. The call logs an error and
    // changes no pixel, not even the first three.
    t.SetPixels32(std::vector<Color32>(3));
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_TRUE(t.GetPixel(3, 1) == Color32(10, 20, 30, 40));

    struct DepthCase {
        int asked, kept;
        int errors;
    };
    // 0, 16 and 32 are kept as asked. 15 is not a supported depth: it becomes 24 and logs one
    // error.
    for (DepthCase c :
         {DepthCase{0, 0, 0}, DepthCase{16, 16, 0}, DepthCase{32, 32, 0}, DepthCase{15, 24, 1}}) {
        ClearLogs();
        RenderTexture rt(512, 512, c.asked);
        EXPECT_EQ(rt.depth(), c.kept) << c.asked;
        EXPECT_EQ(CountLogs(LogType::Error), c.errors) << c.asked;
    }
    ClearLogs();
    // Both sides are out of range, and each is clamped with an error of its own: 0 goes up to 1,
    // and 1 << 20 comes down to kMaxSize.
    RenderTexture huge(0, 1 << 20, 16);
    EXPECT_EQ(huge.width(), 1);
    EXPECT_EQ(huge.height(), Texture::kMaxSize);
    EXPECT_EQ(CountLogs(LogType::Error), 2);
}

TEST_F(MaterialTest, LayerNamesAndMasks) {
    struct Case {
        const char* name;
        int layer;
    };
    // Layer 3 is left out because it has no name, as the empty answer further down confirms.
    const Case builtIn[] = {
        {"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
    for (const Case& c : builtIn) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("water"), -1);  // exact names only
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);       // unnamed layers are not found by ""
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // Layers run from 0 to 31; asking for one beyond that gives an empty name.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::GetMask("Water", "UI"), (1 << 4) | (1 << 5));
    // An unknown name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(LayerMask::GetMask("Water", "Nope"), 1 << 4);
    EXPECT_EQ(LayerMask::GetMask(), 0);

    LayerMask::SetLayerName(31, "Vehicles");
    EXPECT_EQ(LayerMask::NameToLayer("Vehicles"), 31);
    // The shift is done on an unsigned value because bit 31 is the sign bit of an int; the
    // finished mask is a negative number.
    EXPECT_EQ(LayerMask::GetMask("Vehicles"), static_cast<int>(1u << 31));
    // The built-in name of layer 4 cannot be replaced, and layer 32 does not exist. Each call logs
    // an error and changes nothing.
    LayerMask::SetLayerName(4, "Sea");
    LayerMask::SetLayerName(32, "Out");
    EXPECT_EQ(CountLogs(LogType::Error), 2);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    // An empty name frees the layer again. The names are static, so this also keeps "Vehicles"
    // from staying behind for later tests.
    LayerMask::SetLayerName(31, "");
    EXPECT_EQ(LayerMask::NameToLayer("Vehicles"), -1);
}

}  // namespace
