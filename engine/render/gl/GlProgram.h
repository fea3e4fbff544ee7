#pragma once
// A linked GLSL program with its uniform locations looked up once. Needs a current GL context
// for every call, construction and destruction included.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram() { Reset(); }
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; on failure `error` holds the driver's log (naming `name`) and the
    /// program stays empty.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void Reset();

    GLuint id() const { return program_; }
    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }
    /// -1 for a name the linker dropped (GL ignores uploads to -1).
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
