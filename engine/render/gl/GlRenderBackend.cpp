/*
 * Collects the draws of one camera into two lists and issues them when the camera ends, so that
 * they can be sorted by distance. The order is BeginFrame once, then for a camera BeginCamera, its
 * DrawRenderer and DrawParticles calls, and EndCamera. BeginCamera fixes the target, the clear and
 * the per-camera uniforms; the calls in between only queue Items; EndCamera sorts, draws and puts
 * the screen framebuffer back. skipPass_ and passTarget_ carry the state of the camera's target
 * between these calls.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skybox.h"

namespace engine {
namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uProjMatrix;
uniform vec3 uObjectScale;
out vec3 vNormal;
out vec2 vUv;
out vec4 vReflection;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vec4 world = uModel * vec4(aPosition, 1.0);
    // The water's "_ProjMatrix" divides by the surface's scale; undo it here.
    vReflection = uProjMatrix * vec4(world.xyz * uObjectScale, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// The normal is divided by its length by hand, because a flattened object can yield a zero normal
// and normalize would divide by zero; such a surface gets ambient light only. The reflection is
// skipped for w at or below 0, where the projective division has no meaning. Mirroring changes the
// colour but leaves alpha alone.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vReflection;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform int uUseTexture;
uniform sampler2D uReflectionTex;
uniform float uReflectionIntensity;  // 0: no reflection
uniform int uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 albedo = uColor;
    if (uUseTexture != 0) albedo *= texture(uMainTex, vUv);
    float len = length(vNormal);
    float diffuse = len > 0.0 ? max(dot(vNormal / len, uToLight), 0.0) : 0.0;
    vec3 lit = uUnlit != 0 ? albedo.rgb : albedo.rgb * (uAmbient + uLightColor * diffuse);
    if (uReflectionIntensity > 0.0 && vReflection.w > 0.0) {
        vec3 mirrored = texture(uReflectionTex, vReflection.xy / vReflection.w).rgb;
        lit = mix(lit, mirrored, clamp(uReflectionIntensity, 0.0, 1.0));
    }
    fragColor = vec4(lit, albedo.a);
}
)";

// One triangle that covers the whole viewport; the view ray under each pixel picks the colour.
const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects the pixel at the far plane (z = 1) into a direction and blends by its height d.y.
// Both branches give exactly uHorizon at d.y = 0, so no seam shows. The exponents below 1 leave
// the horizon colour quickly: at d.y = 0.5 the zenith already has a share of 0.5^0.6, about 0.66.
const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 p = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(p.xyz / p.w);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uGround, pow(-d.y, 0.4));
    fragColor = vec4(c, 1.0);
}
)";

void SetColor3(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

// Cofactors of the upper 3x3, signed so normals keep pointing out of mirrored objects: the
// inverse transpose up to a positive scale, which the shader's normalize removes. Column-major.
void NormalMatrix(const Matrix4x4& m, float out[9], float& determinant) {
    auto a = [&](int r, int c) { return m(r, c); };
    float cof[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Cyclic indices bring the alternating signs of the cofactors with them, so no
            // separate factor is needed. For a scale of (2, 1, 1) the diagonal becomes 1, 2, 2,
            // which is the inverse transpose (0.5, 1, 1) times the determinant 2. Nothing is
            // divided, so a zero scale axis is handled as well.
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    }
    determinant = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    const float sign = determinant < 0 ? -1.0f : 1.0f;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = sign * cof[r][c];
}

}  // namespace

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error) {
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    if (!backend->Init(error)) return nullptr;
    return backend;
}

GlRenderBackend::~GlRenderBackend() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

bool GlRenderBackend::Init(std::string& error) {
    if (!lit_.Build("lit", kLitVertex, kLitFragment, error)) return false;
    if (!sky_.Build("sky", kSkyVertex, kSkyFragment, error)) return false;
    if (!debugLines_.Init(error)) return false;
    // The initialisers are matched by position: their order must be that of the LitUniforms
    // members. All are GLint, so a swap would still compile.
    litU_ = {lit_.Uniform("uModel"),
             lit_.Uniform("uViewProjection"),
             lit_.Uniform("uNormalMatrix"),
             lit_.Uniform("uColor"),
             lit_.Uniform("uMainTex"),
             lit_.Uniform("uUseTexture"),
             lit_.Uniform("uToLight"),
             lit_.Uniform("uLightColor"),
             lit_.Uniform("uAmbient"),
             lit_.Uniform("uProjMatrix"),
             lit_.Uniform("uObjectScale"),
             lit_.Uniform("uReflectionTex"),
             lit_.Uniform("uReflectionIntensity"),
             lit_.Uniform("uUnlit")};
    skyU_ = {sky_.Uniform("uInverseViewProjection"), sky_.Uniform("uZenith"), sky_.Uniform("uHorizon"),
             sky_.Uniform("uGround")};
    // The core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVao_);
    resources_ = std::make_unique<GlResources>();
    return true;
}

void GlRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    screenWidth_ = std::max(1, screenWidth);
    screenHeight_ = std::max(1, screenHeight);
    lightFound_ = false;
    drawCalls_ = 0;
    resources_->Sweep();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth_, screenHeight_);
    // glClear obeys both the scissor and the depth mask; either one left over from earlier drawing
    // could leave part of the screen uncleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::FindLight() {
    // Set before the search, so the fallback sun also counts as found and the objects are walked
    // at most once a frame.
    lightFound_ = true;
    if (World* world = World::current()) {
        for (GameObject* go : world->objects()) {
            if (!go || !go->activeInHierarchy()) continue;
            const Light* light = go->GetComponent<Light>();
            if (!light || !light->isActiveAndEnabled()) continue;
            // Negated because the shader wants the direction towards the light, not the way it
            // shines.
            toLight_ = -light->transform()->forward().normalized();
            lightColor_ = light->color * light->intensity;
            return;
        }
    }
    toLight_ = -(Quaternion::Euler(fallbackSunAngles) * Vector3::forward()).normalized();
    lightColor_ = fallbackSunColor;
}

void GlRenderBackend::BeginCamera(const Camera& camera) {
    if (!lightFound_) FindLight();
    skipPass_ = false;
    passTarget_ = camera.targetTexture.get();
    opaque_.clear();
    blended_.clear();
    cameraPosition_ = camera.transform()->position();

    if (camera.targetTexture) {
        const GlResources::Target& target = resources_->TargetFor(camera.targetTexture);
        // An incomplete framebuffer can't be drawn into. The pass is skipped as a whole: the draw
        // calls return at once, and EndCamera still restores the screen state.
        if (!target.complete) {
            skipPass_ = true;
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The camera's part of its target; the scissor keeps its clears inside it.
    const Vector4 r = camera.pixelRect();
    const auto px = [](float v) { return static_cast<GLint>(v); };
    glViewport(px(r.x), px(r.y), px(r.z), px(r.w));
    glScissor(px(r.x), px(r.y), px(r.z), px(r.w));
    glEnable(GL_SCISSOR_TEST);

    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour needs no clear, as the sky triangle paints each pixel of the viewport.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera);
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    // Set after the clear step because DrawSky turns depth testing, culling and blending off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    // Has to follow DrawSky, which selects its own program: glUniform calls write to the program
    // in use. The values stay stored in lit_, so one upload serves all draws of this camera.
    lit_.Use();
    viewProjection_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
    glUniformMatrix4fv(litU_.viewProjection, 1, GL_FALSE, viewProjection_.m);
    glUniform3f(litU_.toLight, toLight_.x, toLight_.y, toLight_.z);
    SetColor3(litU_.lightColor, lightColor_);
    SetColor3(litU_.ambient, ambientLight);
    glUniform1i(litU_.mainTex, 0);
    glUniform1i(litU_.reflectionTex, 1);
    cameraRotation_ = camera.transform()->rotation();
}

void GlRenderBackend::DrawSky(const Camera& camera) {
    Color zenith = skyZenith, horizon = skyHorizon, ground = skyGround;
    if (const Skybox* sky = camera.gameObject()->GetComponent<Skybox>();
        sky && sky->isActiveAndEnabled() && sky->material) {
        const Material& m = *sky->material;
        // Each colour is replaced on its own; a material that lacks one keeps the backend's
        // default for it.
        if (m.HasProperty("_SkyTint")) zenith = m.GetColor("_SkyTint");
        if (m.HasProperty("_HorizonColor")) horizon = m.GetColor("_HorizonColor");
        if (m.HasProperty("_GroundColor")) ground = m.GetColor("_GroundColor");
    }
    // The view's rotation only: the sky sits at infinity.
    Matrix4x4 view = camera.worldToCameraMatrix();
    // With the translation gone, the inverse gives points around the origin, so a point on the far
    // plane is also the view direction, and moving the camera doesn't shift the sky.
    view.SetColumn(3, Vector4(0, 0, 0, 1));
    const Matrix4x4 inverse = (camera.projectionMatrix() * view).inverse();

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    sky_.Use();
    glUniformMatrix4fv(skyU_.inverseViewProjection, 1, GL_FALSE, inverse.m);
    SetColor3(skyU_.zenith, zenith);
    SetColor3(skyU_.horizon, horizon);
    SetColor3(skyU_.ground, ground);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::DrawRenderer(const Camera&, const Renderer& renderer) {
    if (skipPass_) return;
    const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(&renderer);
    if (!meshRenderer) return;

    Item item;
    item.mesh = &resources_->mesh(meshRenderer->mesh);
    item.model = renderer.transform()->localToWorldMatrix();
    if (const auto& material = renderer.sharedMaterial()) {
        // Effect materials (shafts, glows) are tinted by "_TintColor" instead of "_Color".
        item.color =
            material->HasProperty("_TintColor") ? material->GetColor("_TintColor") : material->color();
        item.texture = material->GetTexture("_MainTex");
    } else {
        item.color = Color::white();
    }
    if (item.texture.get() == passTarget_) item.texture = nullptr;
    // Read now because the draw happens at EndCamera, when the global switch may have changed.
    item.frontCounterClockwise = GL::invertCulling();
    // Runs after the colour is set and before the list is chosen: it can scale the alpha, and
    // alpha decides between opaque_ and blended_. An "_Alpha" of 0.6 moves water with an opaque
    // colour to blended_.
    if (const auto& material = renderer.sharedMaterial(); material && material->shader->name() == "Water")
        SetUpWater(*material, *renderer.transform(), item);

    // Sorting goes by the object's origin, not its nearest point; the size of the mesh has no
    // influence.
    const Vector3 centre = item.model.MultiplyPoint3x4(Vector3::zero());
    item.distance = Vector3::Distance(centre, cameraPosition_);
    (item.color.a < 1.0f ? blended_ : opaque_).push_back(std::move(item));
}

void GlRenderBackend::SetUpWater(const Material& material, const Transform& surface, Item& item) const {
    // Variants by the shader's level-of-detail limit: 200 and up reflect, 150 and 250 are
    // translucent by "_Alpha"; no limit draws the richest (250).
    const int limit = material.shader->maximumLOD();
    // A limit of 150 gives alpha without reflection, 200 reflection without alpha, 300 both and
    // 100 neither; -1 counts as 250.
    const int lod = limit < 0 ? 250 : limit;
    if (lod == 150 || lod >= 250)
        item.color.a *= material.HasProperty("_Alpha") ? material.GetFloat("_Alpha") : 1.0f;
    const std::shared_ptr<Texture> reflection = material.GetTexture("_ReflectionTex");
    // The alpha is already applied here, so water without a usable reflection keeps its
    // translucency. The Item defaults, no reflection texture and intensity 0, then leave the
    // mirroring off.
    if (lod < 200 || !reflection || reflection.get() == passTarget_) return;
    item.reflection = reflection;
    item.projMatrix = material.GetMatrix("_ProjMatrix");
    // The matrix leaves a zero (or broken) scale axis unscaled; so does the shader.
    const Vector3 scale = surface.lossyScale();
    // A scale of (2, 0, 1) becomes (2, 1, 1). A factor of 0 would collapse the axis, and a NaN
    // would spread through the projected position.
    auto usable = [](float v) { return v != 0.0f && std::isfinite(v) ? v : 1.0f; };
    item.objectScale = Vector3(usable(scale.x), usable(scale.y), usable(scale.z));
    item.reflectionIntensity =
        material.HasProperty("_ReflectionIntensity") ? material.GetFloat("_ReflectionIntensity") : 0.5f;
}

void GlRenderBackend::DrawParticles(const Camera&, const ParticleSystem& particles) {
    if (skipPass_) return;
    const GlResources::Mesh* quad = &resources_->mesh(PrimitiveMesh::Quad);
    const float size = particles.startSize;
    for (const Vector3& p : particles.particlePositions()) {
        // An Item of its own for each particle lets it sort among the scene's objects, at the
        // price of one draw call each.
        Item item;
        item.mesh = quad;
        item.model = Matrix4x4::TRS(p, cameraRotation_, Vector3(size, size, size));
        item.color = particles.startColor;
        item.unlit = true;
        item.twoSided = true;
        item.distance = Vector3::Distance(p, cameraPosition_);
        (item.color.a < 1.0f ? blended_ : opaque_).push_back(std::move(item));
    }
}

void GlRenderBackend::Draw(const Item& item) {
    float normal[9];
    float determinant = 0;
    NormalMatrix(item.model, normal, determinant);
    // A mirrored object turns its faces inside out; so does GL::invertCulling(); both cancel out.
    const bool ccw = item.frontCounterClockwise != (determinant < 0);
    glFrontFace(ccw ? GL_CCW : GL_CW);

    glUniformMatrix4fv(litU_.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(litU_.normalMatrix, 1, GL_FALSE, normal);
    glUniform4f(litU_.color, item.color.r, item.color.g, item.color.b, item.color.a);
    const GLuint texture = resources_->TextureFor(item.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // TextureFor gives 0 for no texture and for a type that is neither RenderTexture nor
    // Texture2D; both draw the plain colour.
    glUniform1i(litU_.useTexture, texture != 0 ? 1 : 0);
    glUniform1i(litU_.unlit, item.unlit ? 1 : 0);
    if (item.twoSided) glDisable(GL_CULL_FACE);
    const GLuint reflection = item.reflection ? resources_->TextureFor(item.reflection) : 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, reflection);
    glActiveTexture(GL_TEXTURE0);
    // Intensity 0 closes the reflection branch in the shader, so the matrix and scale left from an
    // earlier water item have no effect and needn't be reset.
    glUniform1f(litU_.reflectionIntensity, reflection != 0 ? item.reflectionIntensity : 0.0f);
    if (reflection != 0) {
        glUniformMatrix4fv(litU_.projMatrix, 1, GL_FALSE, item.projMatrix.m);
        glUniform3f(litU_.objectScale, item.objectScale.x, item.objectScale.y, item.objectScale.z);
    }

    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    // Culling is on for the rest of the pass, so the next item must find it on again.
    if (item.twoSided) glEnable(GL_CULL_FACE);
    ++drawCalls_;
}

void GlRenderBackend::EndCamera(const Camera&) {
    // Near to far: the software rasteriser then skips the shading of most hidden pixels.
    if (!skipPass_) {
        // Items at equal distance keep the order in which they were queued. Distances 5, 2, 9 draw
        // as 2, 5, 9 here and as 9, 5, 2 in the blended pass.
        std::stable_sort(opaque_.begin(), opaque_.end(),
                         [](const Item& a, const Item& b) { return a.distance < b.distance; });
        for (const Item& item : opaque_) Draw(item);
    }
    opaque_.clear();
    // The world's debug lines (skid marks, gizmos) in the views on screen, not in reflections.
    if (!skipPass_ && !passTarget_) {
        // Placed between the passes: opaque depth can hide the lines, and translucent surfaces
        // drawn later blend over them.
        debugLines_.Draw(viewProjection_);
        // The lines use another program; lit_ still holds this camera's uniforms and only has to
        // be selected again.
        lit_.Use();
    }
    if (!skipPass_ && !blended_.empty()) {
        std::stable_sort(blended_.begin(), blended_.end(),
                         [](const Item& a, const Item& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested against the opaque scene but not written, so one translucent item
        // can't block another.
        glDepthMask(GL_FALSE);
        for (const Item& item : blended_) Draw(item);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    blended_.clear();
    glBindVertexArray(0);
    glFrontFace(GL_CW);
    // Runs for a skipped pass too, so later screen drawing isn't caught in a camera's target or
    // rectangle.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screenWidth_, screenHeight_);
    passTarget_ = nullptr;
}

}  // namespace engine
