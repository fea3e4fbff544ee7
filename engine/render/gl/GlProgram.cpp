/*
 * Compiles two shader stages, links them and keeps the result only when every step succeeds. Build
 * first drops the previous program and its cached locations, then reports the first failing step
 * through the error text. Uniform fills the cache on demand, so a name is looked up in the driver
 * at most once per built program.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is kept, so an empty log (length 0) still ends in a terminator and
    // yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* source, std::string& log) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        log = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
    Reset();
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = "shader '" + std::string(name) + "': vertex stage: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader '" + std::string(name) + "': fragment stage: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Linking is over, so the stages are released whether it worked or not; while attached, they
    // are freed by GL only when the program itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "shader '" + std::string(name) + "': link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

void GlProgram::Reset() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // Locations belong to the deleted program; the next one may number them differently.
    uniforms_.clear();
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = program_ ? glGetUniformLocation(program_, name) : -1;
    // A -1 is cached too, so a missing name isn't asked for again.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
