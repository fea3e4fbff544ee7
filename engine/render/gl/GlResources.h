#pragma once
// GPU copies of what the scene side holds: the primitive meshes (built once), textures (uploaded
// on first use and again whenever Texture2D::imageVersion changes) and the framebuffers of
// render textures. Needs a current GL context for every call, destruction included.
//
// Textures are known by instance: the cache keeps a weak reference to each, and Sweep() frees
// the GPU copy of every texture that has died since, so a texture made and dropped every frame
// does not leak GPU memory for longer than a frame.
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <unordered_map>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

class GlResources {
public:
    struct Mesh {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
    };
    /// A render texture's framebuffer, with its colour texture (sampled by materials) and its
    /// depth buffer (none for depth 0).
    struct Target {
        GLuint fbo = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
        bool complete = false;  ///< false: the driver refused it (logged once); draw nothing into it
    };

    GlResources();
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    /// A value that names no primitive gives the box.
    const Mesh& mesh(PrimitiveMesh which) const;

    /// The GL texture to sample for `texture` (a Texture2D's pixels, a RenderTexture's colour);
    /// 0 for null.
    GLuint TextureFor(const std::shared_ptr<Texture>& texture);
    /// The framebuffer a camera with this target draws into (made on first use).
    const Target& TargetFor(const std::shared_ptr<RenderTexture>& texture);

    /// Frees the GPU copies of textures that no longer exist.
    void Sweep();

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        GLuint texture = 0;
        int version = -1;  // Texture2D::imageVersion uploaded
        Target target;     // render textures only
    };

    Entry& EntryFor(const std::shared_ptr<Texture>& texture);
    static void Free(Entry& e);

    std::array<Mesh, 6> meshes_{};
    std::unordered_map<const Texture*, Entry> textures_;
};

}  // namespace engine
