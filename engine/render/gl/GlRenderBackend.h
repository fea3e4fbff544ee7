#pragma once
// Draws the scene with OpenGL 3.3 core: the render system hands it each camera (in depth order)
// and the renderers that camera sees.
//
// Per camera: its target (the screen, or the framebuffer of its targetTexture) over the whole
// of the target's pixels; the clear of its clearFlags (Skybox: the sky gradient of the Skybox on
// the camera's object, else the default sky; SolidColor: backgroundColor; Depth: depth only;
// Nothing: nothing); its projectionMatrix() * worldToCameraMatrix() as given.
// Per renderer: a MeshRenderer's primitive with the material's "_Color" (its "_TintColor" when
// it has one; white without a material) times its "_MainTex" texture when set, lit by one directional light
// plus ambient. The light is the first enabled Light on an active object (it shines along its transform's
// forward, colour x intensity); with none, a fixed sun. The draws are gathered and made at
// EndCamera: opaque ones near to far, then materials with colour alpha below 1 far to near,
// blended and without depth writes.
// Faces wound clockwise (in the left-handed world, seen from outside) are front faces; mirrored
// objects (negative scale) and GL::invertCulling() swap that.
//
// Water: a material of the shader "Water" mixes in its "_ReflectionTex", sampled at
// "_ProjMatrix" x (world position scaled by the surface's scale), by "_ReflectionIntensity"
// (0.5 when unset) while the shader's level-of-detail limit is 200 or more (or unset), and its
// colour alpha is multiplied by "_Alpha" at the translucent levels 150 and 250 (and unset).
// Particles: each living particle is an unlit square of the system's startSize and startColor
// facing the camera, sorted in with the other draws.
// The camera draws into its pixelRect() of the target (viewport and the scissor of its clears).
//
// Traps: every call needs the window's GL context current. A texture sampled by the camera that
// renders into it is left out of that camera's pass (GL cannot read and write it at once).
// Renderers other than MeshRenderer are not drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlDebugLines.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

class Material;
class Texture;
class Transform;

class GlRenderBackend final : public RenderBackend {
public:
    /// Compiles the shaders and uploads the meshes into the current context. Null with `error`
    /// set when the driver refuses a shader.
    static std::unique_ptr<GlRenderBackend> Create(std::string& error);
    ~GlRenderBackend() override;

    /// The GL texture holding `texture`'s pixels now (uploaded on first use and after Apply()),
    /// for the UI drawing; needs the context current.
    unsigned UiTextureName(const std::shared_ptr<Texture>& texture) {
        return resources_->TextureFor(texture);
    }

    Color ambientLight = Color(0.38f, 0.40f, 0.45f, 1.0f);  ///< added to every lit surface, linear 0..1
    Vector3 fallbackSunAngles =
        Vector3(50.0f, -30.0f, 0.0f);  ///< degrees (Euler) of the sun used without a Light
    Color fallbackSunColor = Color(1.0f, 0.96f, 0.88f, 1.0f);  ///< its colour x intensity
    Color skyZenith = Color(0.30f, 0.50f, 0.82f, 1.0f);        ///< default sky straight up
    Color skyHorizon = Color(0.78f, 0.86f, 0.95f, 1.0f);       ///< default sky at the horizon
    Color skyGround = Color(0.36f, 0.34f, 0.32f, 1.0f);        ///< default sky below the horizon

    /// Before the world's step each frame: the screen's size in pixels (what Screen reports).
    /// Binds and clears the screen to black, so a frame without cameras shows black, and frees
    /// the GPU copies of dead textures.
    void BeginFrame(int screenWidth, int screenHeight);

    void BeginCamera(const Camera& camera) override;
    void DrawRenderer(const Camera& camera, const Renderer& renderer) override;
    void DrawParticles(const Camera& camera, const ParticleSystem& particles) override;
    void EndCamera(const Camera& camera) override;

    /// Meshes drawn since BeginFrame.
    int drawCalls() const { return drawCalls_; }

private:
    struct Item {
        const GlResources::Mesh* mesh = nullptr;
        Matrix4x4 model;
        Color color;
        std::shared_ptr<Texture> texture;
        bool frontCounterClockwise = false;
        bool unlit = false;
        bool twoSided = false;
        float distance = 0;                   // m from the camera, for the blended pass
        std::shared_ptr<Texture> reflection;  // water only
        Matrix4x4 projMatrix;
        Vector3 objectScale = Vector3(1, 1, 1);
        float reflectionIntensity = 0;
    };
    struct LitUniforms {
        GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, mainTex = -1, useTexture = -1;
        GLint toLight = -1, lightColor = -1, ambient = -1;
        GLint projMatrix = -1, objectScale = -1, reflectionTex = -1, reflectionIntensity = -1, unlit = -1;
    };
    struct SkyUniforms {
        GLint inverseViewProjection = -1, zenith = -1, horizon = -1, ground = -1;
    };

    GlRenderBackend() = default;
    bool Init(std::string& error);
    void FindLight();
    void DrawSky(const Camera& camera);
    void Draw(const Item& item);
    void SetUpWater(const Material& material, const Transform& surface, Item& item) const;

    std::unique_ptr<GlResources> resources_;
    GlProgram lit_;
    GlProgram sky_;
    GlDebugLines debugLines_;
    Matrix4x4 viewProjection_;  // of the camera being drawn
    LitUniforms litU_;
    SkyUniforms skyU_;
    GLuint emptyVao_ = 0;  // the sky's full-screen triangle needs no vertex data

    int screenWidth_ = 1;
    int screenHeight_ = 1;
    bool lightFound_ = false;  // looked up at the first camera of each frame
    Vector3 toLight_;
    Color lightColor_;
    bool skipPass_ = false;  // this camera's target cannot be drawn into
    const Texture* passTarget_ = nullptr;
    Vector3 cameraPosition_;
    Quaternion cameraRotation_;
    std::vector<Item> opaque_;   // this camera's draws, drawn near to far at EndCamera
    std::vector<Item> blended_;  // drawn far to near after them
    int drawCalls_ = 0;
};

}  // namespace engine
