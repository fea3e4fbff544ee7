/*
 * Owns the GPU copies of the primitive meshes and of the engine's textures. Meshes are uploaded
 * once by the constructor and live as long as the object; texture entries are created on first
 * use, keyed by the texture's address, and watch their owner without keeping it alive. TextureFor
 * and TargetFor both go through EntryFor, and a render texture's colour image is the entry's own
 * texture name. Sweep frees the entries whose owner is gone.
 */
#include "engine/render/gl/GlResources.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/gl/PrimitiveMeshes.h"

namespace engine {
namespace {

static_assert(sizeof(Color32) == 4, "Texture2D pixels are uploaded as tightly packed RGBA8");
static_assert(sizeof(MeshVertex) == 8 * sizeof(float), "vertex layout below assumes packed floats");

GlResources::Mesh Upload(const MeshData& data) {
    GlResources::Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    // Locations 0, 1 and 2 match position, normal and uv in the lit vertex shader. The pointer
    // calls capture the array buffer bound at that moment, so m.vbo has to stay bound until the
    // last one.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Unbound while the index buffer is still attached: the vertex array stores that binding, and
    // a later change would alter this mesh.
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    return m;
}

void SetSampling(GLint wrap) {
    // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would make the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GlResources::GlResources() {
    for (int i = 0; i < static_cast<int>(meshes_.size()); ++i)
        meshes_[static_cast<std::size_t>(i)] = Upload(BuildPrimitiveMesh(static_cast<PrimitiveMesh>(i)));
}

GlResources::~GlResources() {
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, e] : textures_) Free(e);
}

const GlResources::Mesh& GlResources::mesh(PrimitiveMesh which) const {
    const int i = static_cast<int>(which);
    // An out-of-range value falls back to mesh 0 instead of reading past the table.
    return meshes_[static_cast<std::size_t>(i >= 0 && i < static_cast<int>(meshes_.size()) ? i : 0)];
}

void GlResources::Free(Entry& e) {
    if (e.target.fbo) glDeleteFramebuffers(1, &e.target.fbo);
    if (e.target.depth) glDeleteRenderbuffers(1, &e.target.depth);
    if (e.texture) glDeleteTextures(1, &e.texture);
    // Zeroed names can't be deleted twice, and a zero texture makes EntryFor generate a new one.
    // target.color needs no delete of its own, being the same name as texture.
    e = Entry{};
}

GlResources::Entry& GlResources::EntryFor(const std::shared_ptr<Texture>& texture) {
    auto [it, added] = textures_.try_emplace(texture.get());
    Entry& e = it->second;
    // A dead texture's address can be reused by a new one before the next sweep.
    if (!added && e.owner.expired()) Free(e);
    // True for a new entry and for one just freed; in both cases the owner is recorded anew.
    if (!e.texture) {
        e.owner = texture;
        glGenTextures(1, &e.texture);
    }
    return e;
}

GLuint GlResources::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return 0;
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(texture)) return TargetFor(rt).color;
    auto* pixels = dynamic_cast<const Texture2D*>(texture.get());
    if (!pixels) return 0;
    Entry& e = EntryFor(texture);
    // Pixels go up again only when the image version differs from the uploaded one, so an
    // unchanged texture costs just the lookup.
    if (e.version != pixels->imageVersion()) {
        glBindTexture(GL_TEXTURE_2D, e.texture);
        SetSampling(GL_REPEAT);
        // RGBA8 rows are multiples of 4 bytes (3 pixels are 12), so an alignment of 4 adds no
        // padding.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels->width(), pixels->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels->GetPixels32().data());
        e.version = pixels->imageVersion();
    }
    return e.texture;
}

const GlResources::Target& GlResources::TargetFor(const std::shared_ptr<RenderTexture>& texture) {
    Entry& e = EntryFor(texture);
    Target& t = e.target;
    // An incomplete target returns here as well, with complete still false, so its error is logged
    // once and not in each frame.
    if (t.fbo) return t;
    t.color = e.texture;
    t.width = texture->width();
    t.height = texture->height();
    glBindTexture(GL_TEXTURE_2D, t.color);
    SetSampling(GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // A material may meet a new render texture in the middle of another camera's pass.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    // Depth 0 means no depth buffer, and depth tests then pass for every fragment; 16 gives 16
    // bits, another positive value such as 32 gives 24.
    if (texture->depth() > 0) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              texture->depth() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, t.width,
                              t.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    t.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!t.complete)
        Debug::LogError("render texture '" + texture->name +
                        "': the GL framebuffer is incomplete; its camera draws nothing");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    return t;
}

void GlResources::Sweep() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            // erase returns the following element; advancing the erased iterator would be invalid.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
