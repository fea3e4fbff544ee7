#pragma once
// Draws the world's live debug lines (engine/core/DebugDraw.h) into a camera's view: one vertex
// buffer refilled per camera, one draw call, depth-tested against what the camera drew. Needs a
// current GL context for every call, construction and destruction included.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class GlDebugLines {
public:
    GlDebugLines() = default;
    ~GlDebugLines();
    GlDebugLines(const GlDebugLines&) = delete;
    GlDebugLines& operator=(const GlDebugLines&) = delete;

    bool Init(std::string& error);
    /// The live lines, seen through `viewProjection`; nothing when there are none.
    void Draw(const Matrix4x4& viewProjection);

private:
    GlProgram program_;
    GLint viewProjection_ = -1;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::vector<float> vertices_;  // x y z r g b a per end, kept to spare allocations
};

}  // namespace engine
