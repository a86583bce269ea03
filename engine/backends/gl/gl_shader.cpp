// Shader compile and link; see gl_shader.h.
#include "engine/backends/gl/gl_shader.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/log.h"

namespace rr {

namespace {

// Returns 0 on failure, after logging and deleting the shader object, so the caller has only
// nonzero names to clean up.
GLuint Compile(std::string_view name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the text is terminated even when the driver reports an empty
    // log.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    log::Warn("GlShader " + std::string(name) + ": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              " stage failed:\n" + log.data());
    glDeleteShader(shader);
    return 0;
}

// The order matters: GLSL ES wants `#version` on the first line, the defines must come before the
// parts that test them, and fragment shaders have no default float precision, so it is declared
// ahead of the parts.
std::string Join(std::string_view defines, std::initializer_list<std::string_view> parts) {
    std::string source = "#version 300 es\n";
    source += defines;
    source += "\nprecision highp float;\n";
    for (std::string_view part : parts) source += part;
    return source;
}

}  // namespace

GlShader::~GlShader() {
    if (program_ != 0) glDeleteProgram(program_);
}

bool GlShader::Build(std::string_view name, std::initializer_list<std::string_view> vertexParts,
                     std::initializer_list<std::string_view> fragmentParts, std::string_view defines) {
    // Both stages are compiled before either result is checked, so one call logs the errors of
    // both.
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, Join(defines, vertexParts));
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, Join(defines, fragmentParts));
    if (vs == 0 || fs == 0) {
        if (vs != 0) glDeleteShader(vs);
        if (fs != 0) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader still attached is only marked for deletion; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        log::Warn("GlShader " + std::string(name) + ": link failed:\n" + log);
        glDeleteProgram(program);
        return false;
    }
    // The old program is replaced only once the new one has linked, so a failed rebuild leaves the
    // shader usable as it was.
    if (program_ != 0) glDeleteProgram(program_);
    program_ = program;
    // Locations belong to one linked program, so those cached for the old one must go.
    uniforms_.clear();
    return true;
}

void GlShader::Use() const { glUseProgram(program_); }

// Asks GL once per name and caches the answer, -1 included, so a uniform the program lacks costs
// no repeated query. The cache is mutable so that this can stay const.
int GlShader::Uniform(const char* name) const {
    const auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int location = program_ != 0 ? glGetUniformLocation(program_, name) : -1;
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace rr
