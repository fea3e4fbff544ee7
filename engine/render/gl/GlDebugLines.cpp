/*
 * Turns the lines held by DebugDraw into GL_LINES vertices and draws them with a small colour-only
 * shader. Init builds the program and records the vertex layout in a vertex array; Draw refills
 * the buffer from scratch and does nothing until the program is valid. Draw leaves its own program
 * in use, so the caller has to select its own again afterwards.
 */
#include "engine/render/gl/GlDebugLines.h"

#include "engine/core/DebugDraw.h"

namespace engine {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Three position floats and four colour floats: the stride is 28 bytes and the colour starts at
// byte 12.
constexpr int kFloatsPerVertex = 7;

}  // namespace

GlDebugLines::~GlDebugLines() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GlDebugLines::Init(std::string& error) {
    if (!program_.Build("debug lines", kVertex, kFragment, error)) return false;
    viewProjection_ = program_.Uniform("uViewProjection");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    // The pointer calls record the buffer bound at this moment, so vbo_ must be bound before them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void GlDebugLines::Draw(const Matrix4x4& viewProjection) {
    const std::vector<DebugLine>& lines = DebugDraw::Lines();
    if (lines.empty() || !program_.valid()) return;
    vertices_.clear();
    // Two lines need 2 * 2 * 7 = 28 floats, which is 112 bytes uploaded and 4 vertices drawn.
    vertices_.reserve(lines.size() * 2 * kFloatsPerVertex);
    for (const DebugLine& l : lines) {
        for (const Vector3& p : {l.start, l.end})
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
    }
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Blending is on for this draw only; depth testing stays as the caller set it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

}  // namespace engine
